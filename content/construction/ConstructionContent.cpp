#include "content/construction/ConstructionContent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/vehicle/PhysicsWheels.h"
#include "missions/construction/CaneController.h"
#include "missions/construction/ConstructionControlls.h"
#include "missions/construction/ControllerChain.h"
#include "missions/construction/MiniBusController.h"
#include "missions/construction/TractorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

using host::Color;
using host::SceneObject;
using host::Vector2;

namespace content {
namespace construction {

namespace {
using K = ConstructionKind;
const Vector2 kBody{7.0f, 3.5f};
const Vector2 kBigBody{8.0f, 4.0f};
// Its wheels are the smallest drawn: at this size they still roll it along at 3 units a second.
const Vector2 kTrackedBody{10.5f, 5.25f};
} // namespace

const std::vector<ConstructionRow>& Rows() {
    // Motors only on a row's biggest wheels: two radii at one angular speed would fight.
    static const std::vector<ConstructionRow> rows = {
        {19,
         "Tractor",
         K::Tractor,
         GameName::Tractor,
         {true, false},
         kBody,
         10,
         {0.85f, 0.3f, 0.25f, 1},
         false,
         false},
        {20,
         "Toy Crane",
         K::Tractor,
         GameName::Toy_Crane,
         {true, true},
         kBody,
         10,
         {0.95f, 0.75f, 0.2f, 1},
         false,
         true},
        {21,
         "Spy Machine",
         K::MiniBus,
         GameName::Spy_Machine,
         {},
         kBody,
         10,
         {0.3f, 0.3f, 0.4f, 1},
         false,
         false},
        {22,
         "Mining Truck",
         K::Tractor,
         GameName::MiningTruck,
         {true, true},
         kBigBody,
         11,
         {0.6f, 0.45f, 0.3f, 1},
         false,
         false},
        {23,
         "Dump Truck Red",
         K::Tractor,
         GameName::Dump_Truck,
         {true, true},
         kBody,
         10,
         {0.9f, 0.25f, 0.3f, 1},
         false,
         false},
        {24, "MiniBus", K::MiniBus, GameName::MiniBus, {}, kBody, 10, {0.3f, 0.65f, 0.9f, 1}, false, false},
        {25,
         "Manipulator",
         K::Tractor,
         GameName::Manipulator,
         {true, true, true, true},
         kTrackedBody,
         15, // the long tracked body stays whole in the view
         {0.95f, 0.6f, 0.15f, 1},
         true,
         false},
        {26,
         "Loader",
         K::Tractor,
         GameName::Loader,
         {true, true},
         kBigBody,
         11,
         {0.95f, 0.8f, 0.1f, 1},
         false,
         false},
        {27,
         "Dump Truck Green",
         K::Tractor,
         GameName::Dump_Truck_2,
         {true, true, true},
         kBody,
         10,
         {0.35f, 0.75f, 0.35f, 1},
         false,
         false},
        {28,
         "Dump Truck Purpule",
         K::Tractor,
         GameName::mining_truck_2,
         {true, true},
         kBody,
         10,
         {0.6f, 0.35f, 0.8f, 1},
         false,
         false},
        {29,
         "Crane",
         K::Tractor,
         GameName::Crane,
         {true, true, true},
         kBigBody,
         11,
         {0.95f, 0.55f, 0.1f, 1},
         false,
         true},
        {30,
         "Compact Tractor",
         K::Tractor,
         GameName::Compact_Tractor,
         {true, false},
         kBody,
         10,
         {0.3f, 0.7f, 0.6f, 1},
         false,
         false},
    };
    return rows;
}

const ConstructionRow* RowOf(int scene) {
    for (const ConstructionRow& row : Rows())
        if (row.scene == scene) return &row;
    return nullptr;
}

namespace {

const Color kSky{0.62f, 0.82f, 0.96f, 1};
const Color kHornBlue{0.3f, 0.5f, 0.95f, 1};
const char* const kTrackTile = "Construction/TrackTile";

std::string DrawingOf(const ConstructionRow& row) {
    return std::string(art::Vehicle(row.scene).drawing);
}

// A tracked vehicle's body is drawn without its band: the tiles draw the track.
host::Sprite BodySprite(const ConstructionRow& row) {
    const std::string drawing = DrawingOf(row);
    return art::Drawn(drawing + " body", row.chain ? drawing + "_body" : drawing, row.size);
}

// The whole drawing, for the map and the progress bar.
host::Sprite Picture(const ConstructionRow& row) {
    if (!row.chain) return BodySprite(row);
    const std::string drawing = DrawingOf(row);
    return art::Drawn(drawing, drawing, row.size);
}

// How high "Body" stands: the lowest drawn wheel's foot on the origin.
float BodyY(const ConstructionRow& row) {
    float foot = 0;
    for (const art::WheelSpot& w : art::Vehicle(row.scene).wheels)
        foot = std::max(foot, w.at.y + w.radius);
    return (foot / 100 - 0.5f) * row.size.y;
}

// The drawing's units in world units (the drawings keep 2:1, as the bodies do).
float Unit(const ConstructionRow& row) {
    return row.size.x / 200;
}

CarLook LookOf(const ConstructionRow& row) {
    CarLook look;
    const art::VehicleLook& drawn = art::Vehicle(row.scene);
    look.engine = std::string(row.name) + " engine";
    look.picture = [&row] { return Picture(row); };
    look.bodyY = BodyY(row);
    const float top = look.bodyY + row.size.y / 2;
    if (row.kind == K::Tractor) {
        look.jointWheels = drawn.wheels;
        look.motors = row.motors;
        look.bodyMass = 10;
        look.wheelMass = 1;
        // Above the highest axle, so only the wheels meet the road.
        float axle = 100;
        for (const art::WheelSpot& w : drawn.wheels)
            axle = std::min(axle, w.at.y);
        const float bottom = look.bodyY + (0.5f - axle / 100) * row.size.y;
        look.colliderSize = {row.size.x * 0.85f, top - bottom};
        look.colliderY = (top + bottom) / 2;
    } else {
        // Sprite wheels under the drawn ones, at the tyre tab's size so a new tyre fits.
        float x = 0;
        for (const art::WheelSpot& w : drawn.wheels)
            x += std::fabs(art::OnDrawing(w.at, row.size).x);
        look.wheelX = x / float(std::max<std::size_t>(drawn.wheels.size(), 1));
        constexpr float kBottom = 0.4f;
        look.colliderSize = {row.size.x * 0.95f, top - kBottom};
        look.colliderY = (top + kBottom) / 2;
    }
    look.lightAt = {row.size.x * 0.45f, look.bodyY - row.size.y * 0.1f};
    look.tuningName = DrawingOf(row);
    return look;
}

// The manipulator's drawn band: a rounded box from (4, 80) to (134, 112). The tiles run along
// its middle line, two straights and two half circles, over the top forward and under the
// bottom back, as a track turns on a car driving right.
constexpr float kBandLeft = 4, kBandRight = 134, kBandTop = 80, kBandBottom = 112;
constexpr int kTrackStates = 16;
constexpr float kTileThickness = 7; // drawing units

struct TrackState {
    Vector2 at;  // in drawing units
    float angle; // degrees, along the path
};

std::vector<TrackState> TrackStates() {
    const float inset = kTileThickness / 2;
    const float radius = (kBandBottom - kBandTop) / 2 - inset;
    const float midY = (kBandTop + kBandBottom) / 2;
    const float back = kBandLeft + inset + radius, front = kBandRight - inset - radius;
    const float straight = front - back, bend = std::numbers::pi_v<float> * radius;
    const float length = 2 * straight + 2 * bend;
    std::vector<TrackState> states;
    for (int i = 0; i < kTrackStates; ++i) {
        float s = length * float(i) / kTrackStates;
        if (s < straight) {
            states.push_back({{back + s, midY - radius}, 0});
            continue;
        }
        s -= straight;
        if (s < bend) {
            // Down round the front; in the drawing y runs down.
            const float a = s / radius;
            states.push_back({{front + radius * std::sin(a), midY - radius * std::cos(a)},
                              -a * 180 / std::numbers::pi_v<float>});
            continue;
        }
        s -= bend;
        if (s < straight) {
            states.push_back({{front - s, midY + radius}, -180});
            continue;
        }
        s -= straight;
        const float a = s / radius;
        states.push_back({{back - radius * std::sin(a), midY + radius * std::cos(a)},
                          -180 - a * 180 / std::numbers::pi_v<float>});
    }
    return states;
}

// The track tiles' path length between two states, in world units.
float TrackSpacing(const ConstructionRow& row) {
    const float inset = kTileThickness / 2;
    const float radius = (kBandBottom - kBandTop) / 2 - inset;
    const float straight = (kBandRight - kBandLeft) - 2 * (inset + radius);
    return (2 * straight + 2 * std::numbers::pi_v<float> * radius) * Unit(row) / kTrackStates;
}

void BuildTrackTile(SceneObject& root) {
    // Nearly as long as the spacing, so the straights read as one band.
    auto& tile = root.AddComponent<host::SpriteRenderer>();
    for (const ConstructionRow& row : Rows())
        if (row.chain) {
            tile.sprite = art::Drawn("track tile", "track_tile",
                                     {TrackSpacing(row) * 0.92f, kTileThickness * Unit(row)});
            break;
        }
    tile.sortingOrder = 6;
}

// "Track", beside "Body" rather than under it, so a garage that hides the body leaves it.
void AddTrack(SceneObject& root, const ConstructionRow& row, const CarLook& look, CarBaseController& car,
              const CarParts& parts) {
    SceneObject& track = Child(root, "Track", {0, look.bodyY, 0});
    SceneObject& tiles = Child(track, "Tiles");
    SceneObject& states = Child(track, "States");
    auto& chain = root.AddComponent<ControllerChain>();
    int k = 0;
    for (const TrackState& s : TrackStates()) {
        Vector2 at = art::OnDrawing(s.at, row.size);
        SceneObject& state = Child(states, "State " + std::to_string(k++), {at.x, at.y, 0});
        state.transform().SetLocalRotation(host::Quaternion::Euler(0, 0, s.angle));
        chain.chainStates.emplace_back(state.transform());
    }
    chain.chainParent = tiles.transform();
    if (SceneObject* tile = host::assets().LoadTemplate(kTrackTile)) chain.chainTile = tile->transform();
    chain.carBaseController = car;
    // The car's speed reading is its squared move a frame over the frame time (about v² / 60 at
    // 60 frames a second), so the tiles keep the ground's pace of v / spacing states a second
    // near the manipulator's cruise.
    constexpr float kCruise = 3, kFrame = 1.0f / 60;
    chain.speed = 1 / (TrackSpacing(row) * kCruise * kFrame);
    // The sprockets turn with the end wheels.
    for (const auto& joint : parts.joints) {
        if (!joint) continue;
        host::Transform& wheel = joint->transform();
        if (wheel.object().name != "WheelBack" && wheel.object().name != "WheelFront") continue;
        SceneObject& sprocket = Child(wheel.object(), "Sprocket");
        auto& picture = sprocket.AddComponent<host::SpriteRenderer>();
        picture.sprite = art::Drawn("track sprocket", "track_sprocket", {1.1f, 1.1f});
        picture.sortingOrder = 8;
    }
}

// One builder for every construction car: its row says which class drives it and what it carries.
void BuildConstructionCar(SceneObject& root, const ConstructionRow& row) {
    const CarLook& look = Spec(row.scene).car;
    CarParts parts = BeginCar(root, look);
    parts.shellSprite->sprite = BodySprite(row);
    FinishCar(root, look, parts);
    CarBaseController* car = nullptr;
    if (row.kind == K::Tractor) {
        // Low in the middle of the drawing, so a tilted tractor rights itself.
        parts.middle->transform().SetLocalPosition({0, look.bodyY - row.size.y * 0.25f, 0});
        car = &AddPhysicsCar<TractorController>(root, parts, look);
    } else {
        car = &AddCar<MiniBusController>(root, parts);
    }
    if (row.cane) root.AddComponent<CaneController>();
    if (row.chain) AddTrack(root, row, look, *car, parts);
}

// Speed, horn, tuning and night; no wash (Wash is unsupported) and no dance (the minibus's does
// nothing, and no shown button does nothing).
template <class P> const PanelSpec<P>& PanelOf(const char* canvas) {
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        canvas,
        {
            SpeedButton<P>([](P& p, bool on) { p.Turn(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            {T::Horn, "Horn", {0.22f, 0.14f}, kHornBlue, [](P& p) { p.Signal(); }},
            TuningButton<P>(),
            NightButton<P>(),
        }};
    return panel;
}

void AddConstructionPanel(SceneObject& main, const ConstructionRow& row) {
    if (row.kind == K::Tractor)
        AddVehiclePanel(main, PanelOf<TractorControlls>("TractorCanvas"));
    else
        AddVehiclePanel(main, PanelOf<MiniBusControls>("MiniBusCanvas"));
}

VehicleSceneSpec SpecOf(const ConstructionRow& row) {
    VehicleSceneSpec s;
    s.game = row.name;
    s.map = row.map;
    s.car = LookOf(row);
    s.buildCar = [&row](SceneObject& root) { BuildConstructionCar(root, row); };
    s.carName = row.name;
    s.addPanel = [&row](SceneObject& main) { AddConstructionPanel(main, row); };
    s.sky = kSky;
    s.viewSize = row.viewSize;
    s.puzzle = row.tint;
    return s;
}

} // namespace

const VehicleSceneSpec& Spec(int scene) {
    // InstallVehicle keeps pointers into the specs, so they live as long as the program.
    static const std::vector<VehicleSceneSpec> specs = [] {
        std::vector<VehicleSceneSpec> made;
        for (const ConstructionRow& row : Rows())
            made.push_back(SpecOf(row));
        return made;
    }();
    for (std::size_t i = 0; i < Rows().size(); ++i)
        if (Rows()[i].scene == scene) return specs[i];
    throw std::out_of_range("no construction game in scene " + std::to_string(scene));
}

void InstallConstruction(host::Host& host) {
    host.assets().RegisterTemplate(kTrackTile, BuildTrackTile);
    for (const ConstructionRow& row : Rows())
        InstallVehicle(host, Spec(row.scene));
}

} // namespace construction
} // namespace content
