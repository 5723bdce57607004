#include "content/vehicle/TuningParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/vehicle/VehicleScene.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "workshop/CarTuning.h"
#include "workshop/tuning/CarObject.h"

using host::Color;
using host::SceneObject;
using host::Vector2;

namespace content {

namespace {

// One mask pixel per drawing unit: the windows are given in those units.
constexpr int kDrawingW = 200, kDrawingH = 100;

// Whether a drawing point lies in a box with rounded corners.
bool InRoundBox(float x, float y, const host::Rect& r) {
    const float radius = 0.3f * std::min(r.width, r.height);
    const float cx = std::clamp(x, r.x + radius, r.x + r.width - radius);
    const float cy = std::clamp(y, r.y + radius, r.y + r.height - radius);
    if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height) return false;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// White round boxes over the drawing's windows, clear elsewhere.
host::Texture WindowsTexture(const std::vector<host::Rect>& windows) {
    host::Texture t = host::MakeTexture(kDrawingW, kDrawingH, host::Color32{255, 255, 255, 0});
    for (int py = 0; py < kDrawingH; ++py)
        for (int px = 0; px < kDrawingW; ++px) {
            // Rows run bottom to top; the drawing's y runs down.
            const float x = float(px) + 0.5f, y = float(kDrawingH - 1 - py) + 0.5f;
            for (const host::Rect& w : windows)
                if (InRoundBox(x, y, w)) {
                    t->SetPixel(px, py, host::Color32{255, 255, 255, 255});
                    break;
                }
        }
    t->Apply();
    return t;
}

// What one car family offers in the garage. Its body drawing and size are the car's own, so the
// first colour brings the stock look back.
struct Paint {
    const char* name;
    Color tint;
};
struct TuningRow {
    const char* tuningName;
    CarName name;
    const char* drawing;    // assets/art/<drawing>.svg, and <drawing>_paint_<paint>.svg
    const char* bodySprite; // the body sprite's name on the car
    Vector2 bodySize;
    Color stock; // the button of the car's own colour
    std::vector<Paint> paints;
};

// The construction bodies' sizes, as their rows in content/construction give them.
const Vector2 kBody{7.0f, 3.5f};
const Vector2 kBigBody{8.0f, 4.0f};

Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255, float((rgb >> 8) & 0xff) / 255, float(rgb & 0xff) / 255, 1};
}

const std::vector<TuningRow>& Rows() {
    static const std::vector<TuningRow> rows = {
        {"Taxi",
         CarName::Taxi,
         "taxi",
         "taxi body",
         {6.2f, 3.0f},
         Hex(0xffc91a),
         {{"blue", Hex(0x2f7bff)},
          {"green", Hex(0x5cc46a)},
          {"purple", Hex(0x9b79e6)},
          {"pink", Hex(0xff7eb6)},
          {"orange", Hex(0xff8a2b)}}},
        {"Ambulance",
         CarName::Ambulance,
         "ambulance",
         "ambulance body",
         {6.4f, 3.2f},
         Hex(0xffffff),
         {{"yellow", Hex(0xffc91a)},
          {"green", Hex(0x5cc46a)},
          {"orange", Hex(0xff8a2b)},
          {"sky", Hex(0x6cc6f5)},
          {"pink", Hex(0xff7eb6)}}},
        {"Police",
         CarName::Police,
         "police",
         "police body",
         {6.0f, 2.8f},
         Hex(0x1f4fb8),
         {{"green", Hex(0x5cc46a)},
          {"orange", Hex(0xff8a2b)},
          {"purple", Hex(0x9b79e6)},
          {"pink", Hex(0xff7eb6)},
          {"yellow", Hex(0xffc91a)}}},
        {"Icecream",
         CarName::Icecream,
         "ice_cream",
         "ice cream body",
         {6.4f, 3.2f},
         Hex(0xffb6d5),
         {{"yellow", Hex(0xffc91a)},
          {"sky", Hex(0x6cc6f5)},
          {"green", Hex(0x5cc46a)},
          {"purple", Hex(0x9b79e6)},
          {"orange", Hex(0xff8a2b)}}},
        {"Bus",
         CarName::Bus,
         "school_bus",
         "school bus body",
         {7.0f, 3.4f},
         Hex(0xffb20f),
         {{"blue", Hex(0x2f7bff)},
          {"green", Hex(0x5cc46a)},
          {"red", Hex(0xe8332b)},
          {"purple", Hex(0x9b79e6)},
          {"pink", Hex(0xff7eb6)}}},
        {"Fire",
         CarName::Fire,
         "fire_engine",
         "fire body",
         {7.0f, 3.5f},
         Hex(0xd9231d),
         {{"blue", Hex(0x2f6fd6)},
          {"green", Hex(0x2fa84f)},
          {"yellow", Hex(0xf2c21b)},
          {"purple", Hex(0x8a4fd1)},
          {"orange", Hex(0xf57c1f)}}},
        // The construction vehicles, by their drawing's name; CarName has no member for them and
        // nothing reads it. Their paints are the fills scripts/make-paint-art swaps.
        {"tractor",
         CarName::Taxi,
         "tractor",
         "tractor body",
         kBody,
         Hex(0x2f9a48),
         {{"red", Hex(0xe5262b)}, {"blue", Hex(0x2f7bff)}, {"orange", Hex(0xff8a1a)}}},
        {"toy_crane",
         CarName::Taxi,
         "toy_crane",
         "toy_crane body",
         kBody,
         Hex(0xff4438),
         {{"green", Hex(0x3fb54a)}, {"purple", Hex(0x8a3fc8)}, {"orange", Hex(0xff8a1a)}}},
        {"spy_machine",
         CarName::Taxi,
         "spy_machine",
         "spy_machine body",
         kBody,
         Hex(0x2b2e3a),
         {{"blue", Hex(0x1f3f8a)}, {"green", Hex(0x1f5a3a)}, {"silver", Hex(0x8a93a0)}}},
        {"mining_truck",
         CarName::Taxi,
         "mining_truck",
         "mining_truck body",
         kBigBody,
         Hex(0xffb20f),
         {{"red", Hex(0xe5262b)}, {"green", Hex(0x3fb54a)}, {"blue", Hex(0x2f7bff)}}},
        {"dump_truck_red",
         CarName::Taxi,
         "dump_truck_red",
         "dump_truck_red body",
         kBody,
         Hex(0xe5262b),
         {{"blue", Hex(0x2f7bff)}, {"green", Hex(0x3fb54a)}, {"orange", Hex(0xff8a1a)}}},
        {"minibus",
         CarName::Taxi,
         "minibus",
         "minibus body",
         kBody,
         Hex(0x5cc3f2),
         {{"yellow", Hex(0xffcc1a)}, {"pink", Hex(0xff8cc6)}, {"green", Hex(0x6fd46a)}}},
        {"manipulator",
         CarName::Taxi,
         "manipulator_body",
         "manipulator body",
         {10.5f, 5.25f},
         Hex(0xff8a1a),
         {{"yellow", Hex(0xffcc1a)}, {"green", Hex(0x3fb54a)}, {"blue", Hex(0x2f7bff)}}},
        {"loader",
         CarName::Taxi,
         "loader",
         "loader body",
         kBigBody,
         Hex(0xffc91a),
         {{"red", Hex(0xe5262b)}, {"green", Hex(0x3fb54a)}, {"blue", Hex(0x2f7bff)}}},
        {"dump_truck_green",
         CarName::Taxi,
         "dump_truck_green",
         "dump_truck_green body",
         kBody,
         Hex(0x2f9a48),
         {{"red", Hex(0xe5262b)}, {"blue", Hex(0x2f7bff)}, {"orange", Hex(0xff8a1a)}}},
        {"dump_truck_purple",
         CarName::Taxi,
         "dump_truck_purple",
         "dump_truck_purple body",
         kBody,
         Hex(0x8a3fc8),
         {{"yellow", Hex(0xffcc1a)}, {"blue", Hex(0x2f7bff)}, {"green", Hex(0x3fb54a)}}},
        {"crane",
         CarName::Taxi,
         "crane",
         "crane body",
         kBigBody,
         Hex(0xffc91a),
         {{"red", Hex(0xe5262b)}, {"blue", Hex(0x2f7bff)}, {"green", Hex(0x3fb54a)}}},
        {"compact_tractor",
         CarName::Taxi,
         "compact_tractor",
         "compact_tractor body",
         kBody,
         Hex(0xe5262b),
         {{"green", Hex(0x3fb54a)}, {"blue", Hex(0x2f7bff)}, {"purple", Hex(0x8a3fc8)}}},
    };
    return rows;
}

const char* const kTyres[] = {"sport", "star", "flower", "chunky"};
const char* const kStickers[] = {"star", "heart", "flame", "bolt", "flower", "smile", "paw", "rainbow"};
const Vector2 kWheelSize{1.2f, 1.2f}; // as FinishCar fits them

std::shared_ptr<const Wheels> MakeWheels() {
    auto wheels = std::make_shared<Wheels>();
    // The stock tyre first, equal to the sprite the car is built with, so the fitted check knows it.
    wheels->wheels.push_back({art::Pictured("wheel button", "wheel", kWheelSize, Color::white()),
                              art::Pictured("wheel", "wheel", kWheelSize, Color::white())});
    for (const char* tyre : kTyres) {
        const std::string drawing = std::string("tyre_") + tyre;
        wheels->wheels.push_back({art::Drawn(std::string(tyre) + " button", drawing, kWheelSize),
                                  art::Drawn(std::string(tyre) + " tyre", drawing, kWheelSize)});
    }
    return wheels;
}

std::shared_ptr<const Stikers> MakeStikers() {
    auto stikers = std::make_shared<Stikers>();
    for (const char* sticker : kStickers) {
        const std::string drawing = std::string("sticker_") + sticker;
        stikers->stikers.push_back(
            {art::Drawn(std::string(sticker) + " sticker button", drawing, {1.2f, 1.2f}),
             art::Drawn(std::string(sticker) + " sticker", drawing, {1.0f, 1.0f}), nullptr});
    }
    return stikers;
}

std::shared_ptr<const CarObject> MakeCarObject(const TuningRow& row, std::shared_ptr<const Wheels> wheels,
                                               std::shared_ptr<const Stikers> stikers) {
    auto object = std::make_shared<CarObject>();
    object->name = row.name;
    // The stock colour: the car's own drawing under the body sprite's name.
    object->carColors.push_back({art::Drawn("paint stock", "tuning_paint", {1, 1}, row.stock),
                                 art::Drawn(row.bodySprite, row.drawing, row.bodySize)});
    for (const Paint& p : row.paints) {
        const std::string paint = std::string("paint ") + p.name;
        object->carColors.push_back(
            {art::Drawn(paint, "tuning_paint", {1, 1}, p.tint),
             art::Drawn(std::string(row.drawing) + " " + paint, std::string(row.drawing) + "_paint_" + p.name,
                        row.bodySize)});
    }
    object->wheelsObject = std::move(wheels);
    object->stikerObject = std::move(stikers);
    return object;
}

// Shared while some scene holds them: a car's paint variants, tyres and stickers are many big
// pictures, so they go with the last scene that used them and are drawn anew on the next visit.
struct TuningDataCache {
    std::map<std::string, std::weak_ptr<const CarObject>, std::less<>> made;
    std::weak_ptr<const Wheels> wheels;
    std::weak_ptr<const Stikers> stikers;
};

} // namespace

void AddTuningParts(SceneObject&, const CarLook& look, CarParts& parts) {
    // Only a car with a tuning entry ever reaches the garage.
    if (!parts.tuning) return;
    parts.tuning->height = 0; // the car's origin stands on the garage floor
    parts.tuning->scale = 1;
    if (!parts.shell || !parts.shellSprite || !parts.shellSprite->sprite) return;
    // Over the windows, acting only on the stickers, so a sticker laid across a window is hidden
    // where it overlaps the glass.
    auto& mask = Child(*parts.shell, "ElementsMask").AddComponent<host::SpriteMask>();
    mask.sprite = host::MakeSprite("elements mask", parts.shellSprite->sprite->size, Color::white(),
                                   WindowsTexture(look.windows));
    mask.isCustomRangeActive = true;
    mask.backSortingLayerName = "stikers";
    mask.backSortingOrder = -1000;
    mask.frontSortingLayerName = "stikers";
    mask.frontSortingOrder = 100;
    parts.elementsMask = &mask;
    parts.tuning->elementsMask = mask;
}

std::shared_ptr<const CarObject> TuningData(std::string_view name) {
    auto& cache = host::Host::Current().State<TuningDataCache>();
    auto it = cache.made.find(name);
    if (it != cache.made.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<const CarObject> object;
    for (const TuningRow& row : Rows())
        if (name == row.tuningName) {
            auto wheels = cache.wheels.lock();
            if (!wheels) cache.wheels = wheels = MakeWheels();
            auto stikers = cache.stikers.lock();
            if (!stikers) cache.stikers = stikers = MakeStikers();
            object = MakeCarObject(row, std::move(wheels), std::move(stikers));
        }
    if (!object) object = std::make_shared<const CarObject>();
    if (it != cache.made.end())
        it->second = object;
    else
        cache.made.emplace(std::string(name), object);
    return object;
}

} // namespace content
