// The tuning garage's pictures and each car's tuning data: every drawing loads as a real
// picture (a missing or broken one would show as a round box), each paint drawing is its car's
// drawing with only the paint changed, every button of a car's table finds its record, and the
// shipped cars carry an elements mask over their windows that acts on stickers only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ambulance/AmbulanceContent.h"
#include "content/art/Art.h"
#include "content/fire/FireContent.h"
#include "content/icecream/IceCreamContent.h"
#include "content/police/PoliceContent.h"
#include "content/schoolbus/SchoolContent.h"
#include "content/taxi/TaxiContent.h"
#include "content/vehicle/TuningParts.h"
#include "driving/car/CarBaseController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/tuning/CarObject.h"

using host::Vector2;

namespace {

// Loads the tuning drawings through the host's assets, counts their pixels and compares their SVG
// text, then looks up the records of a car's table and tries the window mask on a car built from
// its template. The rows of kCars feed the paint comparison and both parameterised suites, so a
// car added there goes through them too. The small helpers keep no state. The mask tests install
// the content and open an empty scene before they build a car; the picture and table tests need
// just the host fixture.
class TuningArtTest : public vroomtest::HostTest {};

// The coloured pixels are a subset of the opaque ones, so coloured cannot exceed opaque and the
// two can be compared as a share.
struct Coverage {
    int opaque = 0, coloured = 0;
};
// Visits the texture pixel by pixel and reads it without a null check, so callers assert that it
// loaded first.
Coverage Measure(const host::Texture& t) {
    Coverage c;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            host::Color32 p = t->GetPixel(x, y);
            // Soft edges and clear ground count for nothing: alpha 200 is skipped, 201 is the
            // first value that counts.
            if (p.a <= 200) continue;
            ++c.opaque;
            // Small differences between channels still pass as grey. For example (200, 200, 188)
            // has a green to blue gap of 12 and is grey, while (200, 200, 187) is coloured.
            if (std::abs(p.r - p.g) > 8 || std::abs(p.g - p.b) > 12) ++c.coloured;
        }
    return c;
}

TEST_F(TuningArtTest, EveryTuningDrawingLoadsAsAColourfulPicture) {
    std::vector<std::string> names = {"tuning_floor",      "tuning_lights", "tuning_side_left",
                                      "tuning_side_right", "tuning_color",  "tuning_tires",
                                      "tuning_stickers"};
    // Kept apart from the other names because tyres and stickers must also be as wide as they are
    // high; the garage pieces have just their height checked.
    std::vector<std::string> square;
    for (const char* t : {"sport", "star", "flower", "chunky"})
        square.push_back(std::string("tyre_") + t);
    for (const char* s : {"star", "heart", "flame", "bolt", "flower", "smile", "paw", "rainbow"})
        square.push_back(std::string("sticker_") + s);
    names.insert(names.end(), square.begin(), square.end());
    for (const std::string& name : names) {
        host::Texture t = host::assets().LoadTexture("art/" + name, 0, 128);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->height(), 128) << name;
        Coverage c = Measure(t);
        // Integer shares of the real size: a 128 by 128 picture has 16384 pixels, so it needs at
        // least 3277 opaque ones, and more than a tenth of those coloured.
        EXPECT_GT(c.opaque, t->width() * t->height() / 5) << name;
        EXPECT_GT(c.coloured, c.opaque / 10) << name;
    }
    // The loaded texture is used without a check here because the loop above has already asserted
    // that these same names load.
    for (const std::string& name : square)
        EXPECT_EQ(host::assets().LoadTexture("art/" + name, 0, 128)->width(), 128) << name;
}

TEST_F(TuningArtTest, ThePaintButtonIsGreyOnClearSoItsTintIsThePaint) {
    host::Texture t = host::assets().LoadTexture("art/tuning_paint", 0, 96);
    ASSERT_TRUE(t);
    Coverage c = Measure(t);
    // Of the 9216 pixels more than 2304 and fewer than 6912 must be opaque, which rules out both a
    // nearly empty picture and a filled box.
    EXPECT_GT(c.opaque, 96 * 96 / 4);
    EXPECT_LT(c.opaque, 96 * 96 * 3 / 4); // a splash, not a square
    // A single coloured pixel fails, since a colour of the drawing's own would mix with the tint
    // that shows the paint.
    EXPECT_EQ(c.coloured, 0);
}

// Splits at line feeds and drops them. A line feed at the very end adds no empty line, and empty
// text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The spec is kept as a function pointer, so building the static table calls nothing and the spec
// is fetched when a test runs. The tuning name also ends the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct Car {
    const char* tuningName;
    const char* drawing;
    const char* paint; // the stock paint's fill in the drawing
    const content::VehicleSceneSpec& (*spec)();
};
// The paint is searched for as plain text in the drawing, so it must match the file's spelling,
// lower case letters included.
const Car kCars[] = {
    {"Taxi", "taxi", "#ffc91a", content::taxi::Spec},
    {"Ambulance", "ambulance", "#ffffff", content::ambulance::Spec},
    {"Police", "police", "#1f4fb8", content::police::Spec},
    {"Icecream", "ice_cream", "#ffb6d5", content::icecream::Spec},
    {"Bus", "school_bus", "#ffb20f", content::school::Spec},
    {"Fire", "fire_engine", "#d9231d", content::fire::Spec},
};
// The cars whose windows are given, for their elements mask; the bus's come with its scene.

// "#rrggbb" as the colour a sprite tint holds.
host::Color FromHex(const std::string& hex) {
    // The leading # is dropped and the rest read in base 16. "#ffc91a" gives red 255/255 = 1,
    // green 201/255 = 0.788 and blue 26/255 = 0.102.
    unsigned v = unsigned(std::stoul(hex.substr(1), nullptr, 16));
    return {float((v >> 16) & 0xff) / 255, float((v >> 8) & 0xff) / 255, float(v & 0xff) / 255, 1};
}

// A paint drawing is its car's drawing with every paint fill, and nothing else, changed; its
// button is tinted with the new paint.
TEST_F(TuningArtTest, EachPaintDrawingIsItsCarsDrawingWithOnlyThePaintChanged) {
    for (const Car& car : kCars) {
        SCOPED_TRACE(car.tuningName);
        auto data = content::TuningData(car.tuningName);
        ASSERT_EQ(data->carColors.size(), 6u);
        // With the .svg ending this reads the drawing's source text, not a rendered texture, so
        // the comparison is exact and does not depend on rasterising.
        auto stock = host::assets().LoadText(std::string("art/") + car.drawing + ".svg");
        ASSERT_TRUE(stock);
        const std::vector<std::string> original = Lines(*stock);
        // The whole attribute is matched, 14 characters such as fill="#ffc91a", so the same colour
        // used in a stroke is not taken for paint.
        const std::string own = std::string("fill=\"") + car.paint + "\"";
        // Counts lines, not occurrences, to agree with the changed counter below, which also goes
        // up once per line.
        const auto painted = std::count_if(original.begin(), original.end(), [&](const std::string& line) {
            return line.find(own) != std::string::npos;
        });
        ASSERT_GT(painted, 0);
        // Made afresh for each car: two cars may share a paint, but one car may not offer the same
        // paint twice.
        std::set<std::string> paints;
        // Starts at 1 because colour 0 is the stock body, which has no repainted copy to compare.
        for (std::size_t k = 1; k < data->carColors.size(); ++k) {
            const CarColor& colour = data->carColors[k];
            ASSERT_TRUE(colour.carColorSprite && colour.colorButtonSprite);
            // "taxi paint blue" is drawn from art/taxi_paint_blue.svg.
            std::string file = colour.carColorSprite->name;
            for (char& ch : file)
                if (ch == ' ') ch = '_';
            SCOPED_TRACE(file);
            auto text = host::assets().LoadText("art/" + file + ".svg");
            ASSERT_TRUE(text);
            const std::vector<std::string> copy = Lines(*text);
            // Equal line counts let the loop below pair the two files by index; an added or
            // removed line ends the test here.
            ASSERT_EQ(copy.size(), original.size());
            std::string fill;
            int changed = 0;
            for (std::size_t i = 0; i < copy.size(); ++i) {
                if (copy[i] == original[i]) continue;
                ++changed;
                const std::size_t at = original[i].find(own);
                ASSERT_NE(at, std::string::npos) << original[i];
                // Takes as many characters as the stock fill has from the same column, so a new
                // paint must also be written in the #rrggbb form.
                const std::string now = copy[i].substr(at, own.size());
                // Putting the stock fill back into the copy must give the original line again. Any
                // other edit on that line, before or after the paint, shows up here.
                ASSERT_EQ(copy[i].substr(0, at) + own + copy[i].substr(at + own.size()), original[i]);
                if (fill.empty()) fill = now;
                EXPECT_EQ(now, fill);
            }
            // Fewer changed lines than painted ones would mean that some part of the car still
            // wears the stock paint.
            EXPECT_EQ(changed, painted);
            // The fill stays empty when no line differs; stopping here keeps the substr below from
            // reading past its end.
            ASSERT_EQ(fill.size(), own.size());
            // Skips the six characters of fill=" and keeps the seven of #rrggbb.
            const std::string hex = fill.substr(6, 7);
            EXPECT_NE(hex, car.paint);
            EXPECT_TRUE(paints.insert(hex).second) << "paint " << hex << " twice";
            const host::Color tint = colour.colorButtonSprite->tint, want = FromHex(hex);
            // The tolerance is smaller than one colour step, 1/255 or about 0.0039, so a tint that
            // is off by one in a channel fails.
            EXPECT_NEAR(tint.r, want.r, 1e-3f);
            EXPECT_NEAR(tint.g, want.g, 1e-3f);
            EXPECT_NEAR(tint.b, want.b, 1e-3f);
        }
    }
}

// A failed assertion in this helper ends the helper alone, not the test that called it, so callers
// assert for themselves what they go on to use.
void ExpectSize(const host::Sprite& s, Vector2 size) {
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->size.x, size.x, 1e-4f) << s->name;
    EXPECT_NEAR(s->size.y, size.y, 1e-4f) << s->name;
}

// Drawn from a real picture, not the round box a missing drawing falls back to.
void ExpectDrawn(const host::Sprite& s) {
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->texture) << s->name;
    EXPECT_NE(s->texture, content::art::Picture("round box", 2)) << s->name;
}

class TuningDataTest : public TuningArtTest, public testing::WithParamInterface<Car> {};

TEST_P(TuningDataTest, EveryButtonFindsItsRecordAtTheCarsSizes) {
    const Car& car = GetParam();
    auto data = content::TuningData(car.tuningName);
    ASSERT_TRUE(data);
    EXPECT_EQ(content::TuningData(car.tuningName), data); // one object while it is held
    // The stock picture from the car's spec is the yardstick: a repainted body of another size
    // would not fit the car.
    const host::Sprite body = car.spec().car.picture();

    // One set serves colours, tyres and stickers together, 6 + 5 + 8 = 19 names, so a button name
    // reused in another list is caught too.
    std::set<std::string> buttons;
    ASSERT_EQ(data->carColors.size(), 6u);
    // The first colour brings the stock body back, under its name.
    EXPECT_EQ(data->carColors[0].carColorSprite->name, body->name);
    for (const CarColor& colour : data->carColors) {
        ASSERT_TRUE(colour.colorButtonSprite);
        EXPECT_TRUE(buttons.insert(colour.colorButtonSprite->name).second) << colour.colorButtonSprite->name;
        ExpectSize(colour.carColorSprite, body->size);
        ExpectDrawn(colour.carColorSprite);
        ExpectDrawn(colour.colorButtonSprite);
        // Goes the way a press does, from the button's sprite to its record, and must arrive at
        // the record the button came from.
        EXPECT_EQ(data->GetColor(colour.colorButtonSprite).carColorSprite, colour.carColorSprite);
    }

    ASSERT_TRUE(data->wheelsObject);
    const auto& wheels = data->wheelsObject->wheels;
    ASSERT_EQ(wheels.size(), 5u);
    EXPECT_EQ(wheels[0].wheelSprite->name, "wheel"); // the stock tyre, as the car is built
    for (const Wheel& w : wheels) {
        ASSERT_TRUE(w.wheelButtonSprite);
        EXPECT_TRUE(buttons.insert(w.wheelButtonSprite->name).second) << w.wheelButtonSprite->name;
        ExpectSize(w.wheelSprite, {1.2f, 1.2f});
        EXPECT_NE(w.wheelSprite->name, w.wheelButtonSprite->name);
        EXPECT_EQ(data->GetWheels(w.wheelButtonSprite).wheelSprite, w.wheelSprite);
    }
    // The stock tyre at 0 is known by its name above and is left out of the picture check.
    for (std::size_t k = 1; k < wheels.size(); ++k) {
        ExpectDrawn(wheels[k].wheelSprite);
        ExpectDrawn(wheels[k].wheelButtonSprite);
    }

    ASSERT_TRUE(data->stikerObject);
    const auto& stikers = data->stikerObject->stikers;
    ASSERT_EQ(stikers.size(), 8u);
    for (const Stiker& s : stikers) {
        ASSERT_TRUE(s.stikerButton);
        EXPECT_TRUE(buttons.insert(s.stikerButton->name).second) << s.stikerButton->name;
        // Button and sticker share one texture but are two sprites of different sizes, 1.2 on the
        // menu and 1.0 on the car.
        ExpectSize(s.stikerButton, {1.2f, 1.2f});
        ExpectSize(s.stiker, {1.0f, 1.0f});
        EXPECT_NE(s.stiker->name, s.stikerButton->name);
        EXPECT_EQ(s.stiker->texture, s.stikerButton->texture); // one drawing
        ExpectDrawn(s.stiker);
        EXPECT_FALSE(s.stikerDurt);
        // The lookup has to work from both ends, from the menu button and from the sticker itself.
        EXPECT_EQ(data->GetStiker(s.stikerButton).stiker, s.stiker);
        EXPECT_EQ(data->GetStiker(s.stiker).stikerButton, s.stikerButton);
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, TuningDataTest, testing::ValuesIn(kCars),
                         [](const auto& info) { return std::string(info.param.tuningName); });

// An unknown name gives a real object with empty lists, not null. Its wheel and sticker objects
// are null, so code that reads those has to check first.
TEST_F(TuningArtTest, AFamilyWithoutARowGetsAnEmptyTable) {
    auto data = content::TuningData("Boat");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->carColors.empty());
    EXPECT_FALSE(data->wheelsObject);
    EXPECT_FALSE(data->stikerObject);
    EXPECT_TRUE(content::TuningData("")->carColors.empty());
}

// The shipped car's "ElementsMask": under "Body", acting on the stickers' layer only, over the
// windows of the drawing and not over the door below them.
class ElementsMaskTest : public TuningArtTest, public testing::WithParamInterface<Car> {
protected:
    // The order counts: the base brings up the host that content is installed into, and the
    // templates and the scene must be there before a test builds a car.
    void SetUp() override {
        TuningArtTest::SetUp();
        content::Install(host());
        OpenEmptyScene(50, "Garage");
    }
};

TEST_P(ElementsMaskTest, TheCarsWindowsHideStickersAndNothingElse) {
    const content::VehicleSceneSpec& spec = GetParam().spec();
    host::SceneObject* tmpl = host::assets().LoadTemplate(spec.CarTemplate());
    ASSERT_TRUE(tmpl);
    // Placed away from the origin so that a mix-up between the body's local points and world
    // points cannot go unnoticed.
    host::SceneObject& root = host::Instantiate(*tmpl, {3, 1, 0}, host::Quaternion::Identity(), nullptr);
    Step();
    auto* car = root.GetComponent<CarBaseController>();
    ASSERT_TRUE(car && car->body() && car->spriteRenderer());
    host::Transform* holder = car->body()->FindChild("ElementsMask");
    ASSERT_TRUE(holder);
    // The name search alone does not show how deep the object hangs; it has to be a direct child
    // of the body to move with it.
    EXPECT_EQ(holder->parent(), car->body());
    auto* mask = holder->object().GetComponent<host::SpriteMask>();
    ASSERT_TRUE(mask);
    EXPECT_EQ(car->elementMask(), mask);
    EXPECT_TRUE(holder->object().activeInHierarchy());

    // The range spans orders -1000 to 100 on the stikers layer. The body's layer and the durt
    // layer lie outside it, so the mask must leave both alone.
    EXPECT_TRUE(mask->isCustomRangeActive);
    EXPECT_EQ(mask->backSortingLayerName, "stikers");
    EXPECT_EQ(mask->backSortingOrder, -1000);
    EXPECT_EQ(mask->frontSortingLayerName, "stikers");
    EXPECT_EQ(mask->frontSortingOrder, 100);
    EXPECT_TRUE(mask->AppliesTo("stikers", mask->frontSortingOrder - 1)); // a laid sticker
    EXPECT_FALSE(mask->AppliesTo("Default", car->spriteRenderer()->sortingOrder));
    EXPECT_FALSE(mask->AppliesTo("durt", 7));

    const Vector2 size = car->spriteRenderer()->sprite->size;
    // Takes a point in the drawing's units to the body's local space at the sprite's size, then
    // through the body's transform to the world, where the mask is asked.
    auto world = [&](Vector2 drawing) {
        Vector2 at = content::art::OnDrawing(drawing, size);
        return car->body()->TransformPoint({at.x, at.y, 0});
    };
    // Without this a car with no windows would pass, as the loop would check nothing.
    ASSERT_FALSE(spec.car.windows.empty());
    for (const host::Rect& w : spec.car.windows) {
        // Drawing y grows downwards. A window at (100, 40) sized 60 by 30 is probed at its centre
        // (130, 55), at (130, 85) below it and at (130, 34) above it.
        EXPECT_TRUE(mask->Covers(world({w.x + w.width / 2, w.y + w.height / 2})));
        // The door under the window, and the roof over it, stay stickable.
        EXPECT_FALSE(mask->Covers(world({w.x + w.width / 2, w.y + w.height + 15})));
        EXPECT_FALSE(mask->Covers(world({w.x + w.width / 2, w.y - 6})));
    }

    ASSERT_TRUE(car->carTuningRuntime);
    // A garage visit adds this height to the floor and uses the scale as it is, so 0 and 1 stand
    // the car right on the floor at normal size.
    EXPECT_EQ(car->carTuningRuntime->height, 0.0f);
    EXPECT_EQ(car->carTuningRuntime->scale, 1.0f);
}

// Drawn: a sticker laid over the whole body at the order a dropped one gets shows on the paint
// and not over the glass.
TEST_P(ElementsMaskTest, AStickerAcrossAWindowShowsOnlyOnTheBody) {
    host::Screen::SetSize(640, 360);
    const content::VehicleSceneSpec& spec = GetParam().spec();
    host::SceneObject& root = host::Instantiate(*host::assets().LoadTemplate(spec.CarTemplate()), {0, 0, 0},
                                                host::Quaternion::Identity(), nullptr);
    auto* car = root.GetComponent<CarBaseController>();
    ASSERT_TRUE(car && car->body() && car->elementMask());
    const host::Vector3 centre = car->body()->position();
    // Centred on the body so that the points sampled below fall inside the picture that is read
    // back.
    AddMainCamera(3, {centre.x, centre.y, -10});
    host::Graphics::Get();

    const Vector2 size = car->spriteRenderer()->sprite->size;
    auto& sticker = host::SceneObject::Create("Stiker");
    sticker.transform().SetParent(car->body(), false);
    auto& picture = sticker.AddComponent<host::SpriteRenderer>();
    // As large as the body's sprite, so the points probed lie under it. Magenta is told apart from
    // the paints: even the pink #ffb6d5 has green 182, far above the limit of 15 used below.
    picture.sprite = host::MakeSprite("sheet", size, host::Color{1, 0, 1, 1});
    picture.sortingLayerName = "stikers";
    picture.sortingOrder = 99; // the mask's front order - 1
    // This setting makes the sticker heed the mask: it is drawn where the mask does not cover it.
    picture.maskInteraction = host::SpriteMaskInteraction::VisibleOutsideMask;
    Step();

    auto pixel = [&](Vector2 drawing) {
        Vector2 at = content::art::OnDrawing(drawing, size);
        Vector2 screen = ScreenOf(car->body()->TransformPoint({at.x, at.y, 0}));
        return host::Graphics::Get().PixelAt(int(screen.x), int(screen.y));
    };
    auto magenta = [](host::Color32 c) { return c.r > 240 && c.g < 15 && c.b > 240; };
    for (const host::Rect& w : spec.car.windows) {
        EXPECT_FALSE(magenta(pixel({w.x + w.width / 2, w.y + w.height / 2})));
        // The check on the glass alone would also pass if no sticker were drawn at all; this one
        // proves that it was.
        EXPECT_TRUE(magenta(pixel({w.x + w.width / 2, w.y + w.height + 15})));
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, ElementsMaskTest, testing::ValuesIn(kCars),
                         [](const auto& info) { return std::string(info.param.tuningName); });

// The tables are many big pictures: they go with their last holder (the game scene that drew the
// car) and are made anew for the next game, the tyres and stickers shared by every car alike.
TEST_F(TuningArtTest, ATableGoesWithItsLastHolderAndIsMadeAnewForTheNext) {
    auto taxi = content::TuningData("Taxi");
    auto police = content::TuningData("Police");
    ASSERT_TRUE(taxi->wheelsObject);
    // The same object, not an equal copy: the tyres are held jointly by the tables that use them.
    EXPECT_EQ(police->wheelsObject, taxi->wheelsObject);
    // Weak pointers watch the table and the tyres without keeping them alive, which is what lets
    // the test see them go.
    std::weak_ptr<const CarObject> oldTaxi = taxi;
    std::weak_ptr<const Wheels> oldWheels = taxi->wheelsObject;
    taxi.reset();
    EXPECT_TRUE(oldTaxi.expired());
    EXPECT_FALSE(oldWheels.expired()) << "the police car still holds the tyres";
    police.reset();
    EXPECT_TRUE(oldWheels.expired());

    // Both old objects are gone by now, so this table has to be built from nothing and still be
    // complete, lookups included.
    auto again = content::TuningData("Taxi");
    ASSERT_EQ(again->carColors.size(), 6u);
    ASSERT_TRUE(again->wheelsObject);
    EXPECT_EQ(again->wheelsObject->wheels.size(), 5u);
    EXPECT_EQ(again->GetColor(again->carColors[2].colorButtonSprite).carColorSprite,
              again->carColors[2].carColorSprite);
}

} // namespace
