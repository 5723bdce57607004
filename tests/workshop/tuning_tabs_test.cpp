// The tuning garage's data look-ups, the car design, and the tab base: the menu layout, the
// menu button, the pop-in, the main menu and the colour tab.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "shell/ResponsiveCamera.h"
#include "tests/workshop/TuningFixture.h"
#include "workshop/tuning/ColorChange.h"
#include "workshop/tuning/MainTab.h"

using host::SceneObject;
using host::Sprite;
using host::SpriteRenderer;
using host::Vector3;

namespace {

// A null picture reads as "<empty>", so the tests can compare names as plain text and a failure
// prints something readable instead of crashing on a null handle.
std::string NameOf(const Sprite& s) {
    return s ? s->name : "<empty>";
}

// The names count up from "item 0", which lets the layout test prove that button k carries picture
// k. A count of zero gives an empty list.
std::vector<Sprite> Pictures(int n) {
    std::vector<Sprite> v;
    for (int i = 0; i < n; ++i)
        v.push_back(host::MakeSprite("item " + std::to_string(i), {1, 1}));
    return v;
}

// --- the data look-ups ---------------------------------------------------------------------

TEST(TuningDataTest, LookUpsMatchByNameAndFallBackToAnEmptyRecord) {
    auto data = vroomtest::TuningFixture::TestObject();
    // The twin is a copy, so the colour appended to it does not reach the list in data that the
    // other cases search.
    auto twin = std::make_shared<CarObject>(*data); // a second "paint red" later in the list
    twin->carColors.push_back({host::MakeSprite("paint red"), host::MakeSprite("taxi crimson")});
    CarObject bare; // no tyres, no stickers

    struct Case {
        const char* what;
        std::function<Sprite()> lookUp;
        const char* expected;
    };
    // The cases pass newly made pictures rather than those held in the data, so a match has to
    // come from the name. Tyres are found by their button picture alone: "sport" itself finds
    // nothing. Stickers are found by either picture, "bolt button" or "bolt".
    const Case cases[] = {
        {"colour by a look-alike picture",
         [&] { return data->GetColor(host::MakeSprite("paint green")).carColorSprite; }, "taxi green"},
        {"the first of two matches",
         [&] { return twin->GetColor(host::MakeSprite("paint red")).carColorSprite; }, "taxi red"},
        {"an unknown colour", [&] { return data->GetColor(host::MakeSprite("paint gold")).carColorSprite; },
         "<empty>"},
        {"no picture at all", [&] { return data->GetColor(nullptr).carColorSprite; }, "<empty>"},
        {"tyre by its button", [&] { return data->GetWheels(host::MakeSprite("sport button")).wheelSprite; },
         "sport"},
        {"tyre by its mounted picture",
         [&] { return data->GetWheels(host::MakeSprite("sport")).wheelSprite; }, "<empty>"},
        {"sticker by its button", [&] { return data->GetStiker(host::MakeSprite("bolt button")).stiker; },
         "bolt"},
        {"sticker by its on-car picture",
         [&] { return data->GetStiker(host::MakeSprite("bolt")).stikerButton; }, "bolt button"},
        {"an unknown sticker", [&] { return data->GetStiker(host::MakeSprite("moon")).stiker; }, "<empty>"},
        {"tyres of a car without any",
         [&] { return bare.GetWheels(host::MakeSprite("sport button")).wheelSprite; }, "<empty>"},
        {"stickers of a car without any", [&] { return bare.GetStiker(host::MakeSprite("bolt")).stiker; },
         "<empty>"},
    };
    // The look-ups run here, not when the table is built; the lambdas hold references to data,
    // twin and bare, which outlive this loop.
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(c.lookUp()), c.expected) << c.what;

    // An empty record is empty throughout, not half filled.
    Stiker none = data->GetStiker(host::MakeSprite("moon"));
    EXPECT_FALSE(none.stikerButton || none.stiker || none.stikerDurt);
}

// A list fills the wheels in order: {a, b, c} keeps a and b and drops c, while {a} leaves the
// second wheel empty. A single picture instead of a list goes on both wheels.
TEST(TuningDataTest, AStateTakesAtMostTwoWheels) {
    auto a = host::MakeSprite("a"), b = host::MakeSprite("b"), c = host::MakeSprite("c");
    CarTuningState three({a, b, c}, c);
    EXPECT_EQ(NameOf(three.wheels[0]), "a");
    EXPECT_EQ(NameOf(three.wheels[1]), "b");
    // The vector type is spelled out because a bare {a} would also fit the constructor that takes
    // one picture, which fills both wheels.
    CarTuningState one(std::vector<Sprite>{a}, c);
    EXPECT_EQ(NameOf(one.wheels[1]), "<empty>");
    CarTuningState both(a, c);
    EXPECT_EQ(NameOf(both.wheels[1]), "a");
}

// --- the car design ------------------------------------------------------------------------

class TuningCarDesignTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The design records where the main camera stands when it is built, so the camera has to
        // exist first. The odd position makes the recorded value easy to tell from a default one.
        AddMainCamera(5, {1, 2, -10});
    }

    // Returns the component itself, so a test can keep the reference and read which picture the
    // design has put on it later.
    static SpriteRenderer& Picture(SceneObject& o, const std::string& name) {
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = host::MakeSprite(name);
        return r;
    }
};

// Where a case has two candidates they carry different pictures, so the name found tells which
// place won. A FakeBody beats a Body, and the car's own renderer beats a child Body; a Body
// without a renderer is searched for another Body inside it.
TEST_F(TuningCarDesignTest, FindsTheBodyRendererAlongItsChain) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& car)> build;
        const char* body; // the picture of the renderer found, or "<none>"
    };
    const Case cases[] = {
        {"a FakeBody anywhere below the car",
         [](SceneObject& car) {
             // The Body has a renderer of its own here, so the case fails if the search stops
             // there. The FakeBody is a grandchild of the car, which a look at direct children
             // would miss.
             auto& body = SceneObject::Create("Body", &car.transform());
             Picture(body, "body");
             Picture(SceneObject::Create("FakeBody", &body.transform()), "fake");
         },
         "fake"},
        {"the car's own renderer before its Body",
         [](SceneObject& car) {
             Picture(car, "own");
             Picture(SceneObject::Create("Body", &car.transform()), "body");
         },
         "own"},
        {"the child Body",
         [](SceneObject& car) {
             // The Hood comes first and has no renderer, so taking the first child instead of the
             // one called "Body" would find nothing.
             SceneObject::Create("Hood", &car.transform());
             Picture(SceneObject::Create("Body", &car.transform()), "body");
         },
         "body"},
        {"Body inside a bare Body",
         [](SceneObject& car) {
             // The outer Body gets no renderer, which is what sends the search one level deeper.
             auto& outer = SceneObject::Create("Body", &car.transform());
             Picture(SceneObject::Create("Body", &outer.transform()), "inner");
         },
         "inner"},
        {"no body at all", [](SceneObject&) {}, "<none>"},
    };
    for (const Case& c : cases) {
        auto& car = SceneObject::Create(c.what);
        // The parts are added before the design is made, because its constructor does the search
        // and notes the starting look.
        c.build(car);
        auto& controller = car.AddComponent<CarBaseController>();
        CarDesign design(controller);
        std::string found = design.body ? NameOf(design.body->sprite) : "<none>";
        EXPECT_EQ(found, c.body) << c.what;
        EXPECT_EQ(NameOf(design.startState.carBody), design.body ? c.body : "<empty>") << c.what;
        // Without a body or wheels a new look is still safe to apply.
        design.SetCurrentState(host::MakeSprite("w"), host::MakeSprite("painted"));
        if (design.body) {
            EXPECT_EQ(NameOf(design.body->sprite), "painted") << c.what;
        }
    }
}

TEST_F(TuningCarDesignTest, ANewLookReachesBodyBothWheelsAndTheRuntimeWheels) {
    vroomtest::TuningFixture fixture;
    fixture.Build();
    fixture.controller->_update = false; // parked, as in the garage
    // Moved before the design is built, since the design saves the car's position at that moment
    // and the test reads (4, 1, 0) back.
    fixture.car->transform().SetPosition({4, 1, 0});
    SpriteRenderer* runtime[2];
    // The runtime wheels pair up with the design's wheels by index: the first one pushed takes
    // wheel picture 0 and the second takes picture 1.
    for (int i = 0; i < 2; ++i) {
        runtime[i] = &Picture(SceneObject::Create("Spare", &fixture.car->transform()), "wheel");
        fixture.controller->runtimeTuningWheels.push_back(*runtime[i]);
    }
    Step();
    CarDesign design(*fixture.controller);
    EXPECT_EQ(design.car.get(), &fixture.car->transform());
    EXPECT_EQ(design.startTransformState.position, Vector3(4, 1, 0));
    EXPECT_EQ(design.startTransformState.cameraPosition, Vector3(1, 2, -10));
    EXPECT_EQ(design.startTransformState.wheelsSort, -1);

    // Two different wheel pictures, so swapped wheels or one picture used twice would show up.
    auto sport = host::MakeSprite("sport"), star = host::MakeSprite("star");
    design.SetCurrentState({sport, star}, host::MakeSprite("taxi blue"));
    EXPECT_EQ(NameOf(fixture.body->sprite), "taxi blue");
    EXPECT_EQ(NameOf(fixture.wheels[0]->sprite), "sport"); // child 0 of "Wheels"
    EXPECT_EQ(NameOf(fixture.wheels[1]->sprite), "star");
    EXPECT_EQ(NameOf(runtime[0]->sprite), "sport");
    EXPECT_EQ(NameOf(runtime[1]->sprite), "star");
    EXPECT_EQ(NameOf(design.currentState.wheels[1]), "star");
    // The starting look must survive a change: only the current state moves to "star", while the
    // start state keeps the "wheel" picture it was built with.
    EXPECT_EQ(NameOf(design.startState.wheels[1]), "wheel");
}

// Covers two gaps at once: a second wheel that never existed and a list entry whose object is
// gone. Applying a look has to skip both and still reach the one real wheel. This car has no body
// either, so the null body picture has nowhere to go.
TEST_F(TuningCarDesignTest, ACarWithOneWheelAndAStaleRuntimeWheelTakesANewLook) {
    auto& car = SceneObject::Create("Trike");
    auto& wheels = SceneObject::Create("Wheels", &car.transform());
    auto& only = Picture(SceneObject::Create("W", &wheels.transform()), "wheel");
    auto& controller = car.AddComponent<CarBaseController>();
    auto& gone = SceneObject::Create("Gone");
    controller.runtimeTuningWheels.push_back(Picture(gone, "wheel"));
    // Destroyed after it was pushed, so the controller's list keeps an entry that no longer points
    // to a live renderer.
    host::DestroyImmediate(gone);
    CarDesign design(controller);
    EXPECT_FALSE(design.wheel[1]);
    design.SetCurrentState(host::MakeSprite("sport"), nullptr);
    EXPECT_EQ(NameOf(only.sprite), "sport");
}

// --- the tabs ------------------------------------------------------------------------------

// A tab with any row of layout values, for rows no shipped tab has.
class RowTab : public TuningTab {
public:
    // The values go to CreateMenu in this order. Size is the button height, offset the distance
    // between neighbours, and stringSize the number of buttons in a row. The sort value is added
    // to a base of 10, and height is how far the arc rises.
    struct Row {
        float size, offset;
        int sort, stringSize;
        float hightOffset, height;
    };
    RowTab(std::vector<Sprite> pictures, vroomtest::TuningFixture& f, Row r)
        : TuningTab(std::move(pictures), nullptr, *f.menuParent, *f.buttonPrefab, *f.mono), row(r) {
        // The menu is built here and not in the base constructor, because the row values and this
        // class's overrides are not in place until the base part is finished.
        CreateMenu();
    }
    Row row;
    // Stays at -1 until a button acts, so a tap on button 0 can be told from no tap at all.
    int picked = -1;
    void Update() override {}
    using TuningTab::CreateMenu;
    // This overload would hide the base's version with six arguments; the using declaration above
    // keeps that one callable from here.
    void CreateMenu() override {
        CreateMenu(row.size, row.offset, row.sort, row.stringSize, row.hightOffset, row.height);
    }
    void Selector(int index) override { picked = index; }

protected:
    // The menu object in the scene takes this name, and the layout test reads it back.
    const char* MenuName() const override { return "RowTab"; }
};

class TuningTabsTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(5, "Taxi"); // a game scene, so analytics name it
        Step();
        AddMainCamera(8);
        fixture.Build();
        fixture.controller->_update = false; // parked, as in the garage
        // Above the car's colliders, which a button press would otherwise hit first.
        fixture.menuParent->SetPosition({0, 6, 0});
        Step();
    }

    // The mask and the design are handed over as they are at the time of the call, so MakeMask and
    // the design must come first if the tab is going to paint. A test that only checks the layout
    // can leave the design empty.
    std::unique_ptr<ColorChange> MakeColours(std::vector<Sprite> items) {
        auto tab = std::make_unique<ColorChange>(mask, nullptr, std::move(items), *fixture.menuParent,
                                                 *fixture.buttonPrefab, *fixture.mono);
        tab->SetCar(*fixture.controller, design, fixture.data);
        return tab;
    }
    // The colour change's mask template: four round pieces, kept inactive.
    void MakeMask() {
        auto& m = SceneObject::Create("ColorMask");
        for (int i = 0; i < 4; ++i) {
            auto& piece = SceneObject::Create("Piece", &m.transform());
            // The pieces stand at -2.25, -0.75, 0.75 and 2.25, centred on the template. They are 2
            // wide and 1.5 apart, so neighbours overlap by 0.5 and leave no gap along the middle
            // line.
            piece.transform().SetLocalPosition({-2.25f + 1.5f * float(i), 0, 0});
            auto& sm = piece.AddComponent<host::SpriteMask>();
            sm.sprite = host::MakeSprite("round", {2, 2}, host::Color::white(), host::SpriteShape::Circle);
            // The custom range limits the piece to renderers sorted between the two orders below,
            // so that it does not act on every masked picture in the scene.
            sm.isCustomRangeActive = true;
            sm.backSortingOrder = 5;
            sm.frontSortingOrder = 6;
        }
        // The template is never shown itself. The colour tab works on a copy, which the tests look
        // up as "ColorMask(Clone)".
        m.SetActive(false);
        mask = &m.transform();
    }
    // The position is read at the moment of the tap. A button early in its pop-in is tiny and easy
    // to miss, so tests wait before tapping or check its size.
    void Tap(const TuningTab& tab, int k) { TapWorld(tab.items[std::size_t(k)]->transform->position()); }

    // Live objects of that name, inactive ones too.
    int CountObjects(const std::string& name) {
        int n = 0;
        // Returning false keeps the walk going to the last object, and the final true takes in
        // inactive ones, so a leftover that was merely hidden is counted too.
        host().ForEachObject(
            [&](SceneObject& o) {
                n += o.name == name ? 1 : 0;
                return false;
            },
            true);
        return n;
    }

    vroomtest::TuningFixture fixture;
    // Empty here; TuningMainMenuTest fills it before it makes the colour tab, and reads the
    // current look through it afterwards.
    std::shared_ptr<CarDesign> design;
    host::Transform* mask = nullptr;
};

TEST_F(TuningTabsTest, MenusAreLaidOutInRowsOnAnArc) {
    using Row = RowTab::Row;
    struct Case {
        const char* what;
        int n;
        Row row;
        std::vector<Vector3> at; // relative to the menu parent
    };
    // The lowest row starts at hightOffset * 0.7 * offset, here -0.5 * 2.45 = -1.225, and rows are
    // 2.45 apart. Item k of a row of n is raised by height * sin(180 * k / (n - 1)) degrees: item
    // 1 of six gets sin 36 = 0.588 and stands at -0.637.
    const Row colours{3, 3.5f, 1, 6, -0.5f, 1};
    // Across, a full row is centred on the parent: six colours 3.5 apart start at -2.5 * 3.5 =
    // -8.75. A short upper row fills from the same left edge instead of being centred, so colours
    // 6 and 7 stand right above colours 0 and 1.
    const Case cases[] = {
        {"the main menu: one straight row, 5 apart",
         3,
         {3, 5, 0, 10, 0, 0},
         {{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}}},
        {"eight colours: six on an arc, two on the row above",
         8,
         colours,
         {{-8.75f, -1.225f, 0},
          {-5.25f, -0.637f, 0},
          {-1.75f, -0.274f, 0},
          {1.75f, -0.274f, 0},
          {5.25f, -0.637f, 0},
          {8.75f, -1.225f, 0},
          {-8.75f, 1.225f, 0},
          {-5.25f, 1.813f, 0}}},
        {"four stickers fill one row; the empty row makes none",
         4,
         {1.7f, 3, 1, 4, -1, 1},
         {{-4.5f, -2.1f, 0}, {-1.5f, -1.234f, 0}, {1.5f, -1.234f, 0}, {4.5f, -2.1f, 0}}},
        {"one item stands at the parent", 1, {3, 5, 0, 10, 0, 0}, {{0, 0, 0}}},
        {"one item on an arc stands at the row's middle", 1, colours, {{0, -0.225f, 0}}},
    };
    const Vector3 parent = fixture.menuParent->position();
    for (const Case& c : cases) {
        RowTab tab(Pictures(c.n), fixture, c.row);
        // Asserted rather than expected, because the loop below indexes the items and sizes by the
        // number of expected positions.
        ASSERT_EQ(tab.items.size(), c.at.size()) << c.what;
        ASSERT_EQ(tab.menuSizes.size(), c.at.size()) << c.what;
        ASSERT_TRUE(tab.menuTransfrom) << c.what;
        EXPECT_EQ(tab.menuTransfrom->object().name, "RowTab");
        EXPECT_EQ(tab.menuTransfrom->parent(), fixture.menuParent);
        for (std::size_t k = 0; k < c.at.size(); ++k) {
            host::Transform& button = *tab.items[k]->transform;
            Vector3 p = button.position() - parent;
            // A row of one has no gaps to divide by, so a position along the arc could come out as
            // 0 / 0. This reports such a value as what it is before the comparisons.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what << " item " << k;
            EXPECT_NEAR(p.x, c.at[k].x, 1e-3f) << c.what << " item " << k;
            EXPECT_NEAR(p.y, c.at[k].y, 1e-3f) << c.what << " item " << k;
            EXPECT_EQ(button.parent(), tab.menuTransfrom.get());
            // The saved size is what the pop-in returns to, so it has to equal the scale the
            // button was laid out with.
            EXPECT_EQ(tab.menuSizes[k], button.localScale());
            EXPECT_EQ(NameOf(button.object().GetComponent<SpriteRenderer>()->sprite),
                      "item " + std::to_string(k));
        }
        // The next case builds its menu under the same parent, so this one is cleared away first.
        host::Destroy(tab.menuTransfrom->object());
    }
}

TEST_F(TuningTabsTest, TheShippedTabsUseTheirOwnRows) {
    // Must come before MakeColours, which passes the mask pointer on and would otherwise hand over
    // null.
    MakeMask();
    auto colours = MakeColours(Pictures(8));
    MainTab main(Pictures(3), nullptr, *fixture.menuParent, *fixture.buttonPrefab, *fixture.mono, {});
    const Vector3 parent = fixture.menuParent->position();
    EXPECT_EQ(main.menuTransfrom->object().name, "MainTab");
    EXPECT_EQ(colours->menuTransfrom->object().name, "ColorChange");
    ASSERT_EQ(main.items.size(), 3u);
    EXPECT_NEAR(main.items[2]->transform->position().x - parent.x, 5, 1e-4f);
    EXPECT_NEAR(main.items[2]->transform->position().y, parent.y, 1e-4f);
    ASSERT_EQ(colours->items.size(), 8u);
    EXPECT_NEAR(colours->items[0]->transform->position().y - parent.y, -1.225f, 1e-3f);
    // Items 1 and 7 are both second in their rows, so the arc lifts them equally and cancels out,
    // leaving the bare row distance of 0.7 * 3.5 = 2.45.
    EXPECT_NEAR(colours->items[7]->transform->position().y - colours->items[1]->transform->position().y,
                2.45f, 1e-3f);
    // Height 3 for both; the colour row sorts one above the main row.
    EXPECT_NEAR(main.items[0]->transform->object().GetComponent<SpriteRenderer>()->bounds().size.y, 3, 1e-4f);
    EXPECT_EQ(main.items[0]->transform->object().GetComponent<SpriteRenderer>()->sortingOrder, 10);
    EXPECT_EQ(colours->items[0]->transform->object().GetComponent<SpriteRenderer>()->sortingOrder, 11);
}

TEST_F(TuningTabsTest, AMenuButtonIsSizedByItsPictureAndActsAtOnceOnEveryTap) {
    int clicks = 0;
    auto picture = host::MakeSprite("wide", {2, 1.5f});
    // The 4 is the sort value and the 3 the height. A picture 1.5 high needs a scale of 2 to stand
    // 3 high, which makes its width 2 * 2 = 4, and the drawing order becomes 10 + 4 = 14.
    TabIteam item(
        *fixture.buttonPrefab, nullptr, {3, 6, 0}, 4, 3, *fixture.menuParent, picture, [&] { ++clicks; },
        nullptr, false, *fixture.mono, 0);
    host::Transform& t = *item.transform;
    EXPECT_TRUE(t.object().activeSelf()); // though the template is inactive
    EXPECT_EQ(t.parent(), fixture.menuParent);
    EXPECT_EQ(t.position(), Vector3(3, 6, 0));
    auto* box = t.object().GetComponent<host::BoxCollider>();
    auto* renderer = t.object().GetComponent<SpriteRenderer>();
    // The box keeps the picture's unscaled size, because the button's scale of 2 enlarges the
    // collider as well; setting 4 by 3 here would double it.
    EXPECT_EQ(box->size, host::Vector2(2, 1.5f));
    EXPECT_EQ(renderer->sortingOrder, 14);
    EXPECT_EQ(NameOf(renderer->sprite), "wide");
    EXPECT_NEAR(renderer->bounds().size.y, 3, 1e-4f);
    EXPECT_NEAR(renderer->bounds().size.x, 4, 1e-4f);
    Step();

    // The button is centred at x = 3 and is 4 wide, so its left edge is at x = 1 and a press at 0
    // misses it.
    PressWorld({0, 6, 0}); // beside it
    Release();
    EXPECT_EQ(clicks, 0);

    PressWorld(t.position());
    EXPECT_EQ(clicks, 1) << "the action runs in the press frame, not after the feedback";
    Release();
    Step(2);
    EXPECT_NE(t.localScale(), Vector3::one() * 2) << "the press feedback plays";
    // This press arrives while the scale is off its rest value. If the feedback took the current
    // scale as the one to return to, the last check would find the button stuck at a wrong size.
    PressWorld(t.position());
    EXPECT_EQ(clicks, 2) << "a tap during the feedback still acts";
    Release();
    StepSeconds(2);
    EXPECT_EQ(t.localScale(), Vector3::one() * 2) << "the feedback ends at the button's size";
}

TEST_F(TuningTabsTest, APopInGrowsPastTheSizeAndSettles) {
    RowTab tab(Pictures(3), fixture, {3, 5, 0, 10, 0, 0});
    tab.HideMenu();
    // The pictures are 1 by 1 and the row's size is 3, so the resting scale is 3 and the peak
    // checked below is 3.3.
    const Vector3 rest = tab.menuSizes[1];
    host::Transform& button = *tab.items[1]->transform;
    tab.SelectMenu();
    EXPECT_TRUE(tab.menuTransfrom->object().activeSelf());
    // The button starts from a very small scale as soon as the menu is selected, before a frame
    // has passed, so it is never seen at full size first.
    EXPECT_EQ(button.localScale(), Vector3::one() * 0.01f);
    EXPECT_TRUE(tab.inProcess);
    EXPECT_TRUE(tab.isInAnimation);

    // A time of -1 means not seen yet, so each moment below is recorded once, in the first frame
    // where it holds.
    float peakAt = -1, settledAt = -1, idleAt = -1, time = 0;
    float peak = 0;
    while (time < 1.5f && idleAt < 0) {
        Step();
        time += kFrame;
        float s = button.localScale().x;
        // Strictly greater, so the time noted is the first frame at the peak even if the scale
        // stays there for a while.
        if (s > peak) {
            peak = s;
            peakAt = time;
        }
        if (settledAt < 0 && !tab.inProcess) settledAt = time;
        if (idleAt < 0 && !tab.isInAnimation) idleAt = time;
    }
    EXPECT_NEAR(peak, rest.x * 1.1f, 1e-4f);
    // The steps add up to a peak at 0.225 s and a settled button at 0.45 s. The tolerances are
    // counted in frames because the loop can see a change only once per step.
    EXPECT_NEAR(peakAt, 0.1f + 0.125f, 3 * kFrame);
    EXPECT_NEAR(settledAt, 0.1f + 0.125f + 0.1f + 0.125f, 5 * kFrame);
    EXPECT_EQ(button.localScale(), rest);
    // The two flags end apart: inProcess drops when the size has settled, and isInAnimation about
    // 0.3 s later, at roughly 0.75 s.
    EXPECT_NEAR(idleAt - settledAt, 0.3f, 2 * kFrame);

    tab.HideMenu();
    EXPECT_FALSE(tab.menuTransfrom->object().activeSelf());
}

TEST_F(TuningTabsTest, ATapDuringThePopInStillActsAndTheButtonEndsAtItsSize) {
    RowTab tab(Pictures(3), fixture, {3, 5, 0, 10, 0, 0});
    host::Transform& button = *tab.items[0]->transform;
    const Vector3 rest = tab.menuSizes[0];
    tab.SelectMenu();
    // The peak comes at about 0.225 s, so at 0.2 s the button is still growing but already large
    // enough to hit.
    StepSeconds(0.2f); // growing
    ASSERT_GT(button.localScale().x, 0.5f);
    TapWorld(button.position());
    EXPECT_EQ(tab.picked, 0);
    StepSeconds(2);
    // The pop-in and the press feedback both change the same scale. Whichever finishes last must
    // leave the saved size, not the size the button had when tapped.
    EXPECT_EQ(button.localScale(), rest);
}

class TuningMainMenuTest : public TuningTabsTest {
protected:
    void SetUp() override {
        TuningTabsTest::SetUp();
        MakeMask();
        // Set before the colour tab is made, because MakeColours passes the design to it there and
        // then.
        design = fixture.Design();
        colours = MakeColours(fixture.ColorItems());
        // Stand-ins for the tyre and sticker tabs: the main menu only opens and hides them.
        tyres =
            std::make_unique<RowTab>(fixture.WheelItems(), fixture, RowTab::Row{3, 3.2f, 0, 10, -0.5f, 1});
        tyres->tunningButton = TunningButton::tires;
        stickers =
            std::make_unique<RowTab>(fixture.StikerItems(), fixture, RowTab::Row{1.7f, 3, 1, 4, -1, 1});
        stickers->tunningButton = TunningButton::stickers;
        // The references do not own the tabs; the fixture's unique pointers do. The order has to
        // match the pictures below, since main button k opens tab k.
        std::vector<host::Ref<TuningTab>> tabs{host::Ref<TuningTab>(colours.get()),
                                               host::Ref<TuningTab>(tyres.get()),
                                               host::Ref<TuningTab>(stickers.get())};
        std::vector<Sprite> pictures{host::MakeSprite("color", {1, 1}), host::MakeSprite("tires", {1, 1}),
                                     host::MakeSprite("stickers", {1, 1})};
        main = std::make_unique<MainTab>(pictures, nullptr, *fixture.menuParent, *fixture.buttonPrefab,
                                         *fixture.mono, tabs);
        analytics = RecordProductAnalytics();
        main->ToMainMenu(false); // as the garage does at every arrival
        // Longer than the 0.45 s the buttons take to settle, so the tests press them at full size.
        StepSeconds(0.6f);
    }
    void TearDown() override {
        // The main menu goes first because it refers to the tabs, and the tabs go before the base
        // class takes down the scene their menus stand in.
        main.reset();
        stickers.reset();
        tyres.reset();
        colours.reset();
        TuningTabsTest::TearDown();
    }
    // A tab whose menu object is gone counts as hidden, so a check on it does not reach through an
    // empty reference.
    static bool Shown(const TuningTab& tab) {
        return tab.menuTransfrom && tab.menuTransfrom->object().activeSelf();
    }

    std::unique_ptr<ColorChange> colours;
    std::unique_ptr<RowTab> tyres;
    std::unique_ptr<RowTab> stickers;
    std::unique_ptr<MainTab> main;
    host::RecordingProductAnalytics* analytics = nullptr;
};

TEST_F(TuningMainMenuTest, AMainButtonOpensItsTabAndReportsIt) {
    EXPECT_TRUE(Shown(*main));
    EXPECT_FALSE(Shown(*colours) || Shown(*tyres) || Shown(*stickers));
    EXPECT_EQ(main->currentTab(), nullptr);

    // In the order of the main buttons, so that index k names the button, the tab it opens and the
    // reported name.
    const TuningTab* tabs[] = {colours.get(), tyres.get(), stickers.get()};
    const char* names[] = {"color", "tires", "stickers"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        // The round before left its tab open and the main menu hidden, so the main buttons have to
        // be brought back and grown before the next press.
        main->ToMainMenu(false);
        StepSeconds(0.6f);
        std::size_t before = analytics->events.size();
        // Pressed without letting go, so the checks below see the state within the press itself;
        // the release follows at the end of the round.
        PressWorld(main->items[std::size_t(k)]->transform->position());
        EXPECT_FALSE(Shown(*main)) << "hidden in the same step";
        EXPECT_TRUE(Shown(*tabs[k]));
        EXPECT_EQ(main->currentTab(), tabs[k]);
        ASSERT_EQ(analytics->events.size(), before + 1);
        const auto& e = analytics->events.back();
        EXPECT_EQ(e.name, "tuning is active");
        ASSERT_EQ(e.properties.size(), 2u);
        // Only the second property is checked for its value. It must hold text, since reading
        // another type out of it throws.
        EXPECT_EQ(std::get<std::string>(e.properties[1].second), names[k]);
        Release();
    }
    // The tab that opened under the finger did not take the press: no colour was painted.
    EXPECT_EQ(NameOf(fixture.body->sprite), "taxi body");
    EXPECT_EQ(CountObjects("FakeBody"), 0);

    // Called while the sticker tab is open and without going through the main menu, a route that
    // the loop above does not take.
    main->Selector(0); // another tab closes the open one
    EXPECT_FALSE(Shown(*stickers));
    EXPECT_TRUE(Shown(*colours));
}

TEST_F(TuningMainMenuTest, BackToTheMainMenuTakesATenthOfASecond) {
    main->Selector(1);
    main->ToMainMenu(true);
    // The two waits stand on either side of the 0.1 s delay: nothing has changed at 0.08 s, and
    // the switch is done at 0.12 s.
    StepSeconds(0.08f);
    EXPECT_TRUE(Shown(*tyres));
    EXPECT_FALSE(Shown(*main));
    EXPECT_EQ(main->currentTab(), tyres.get());
    StepSeconds(0.04f);
    EXPECT_FALSE(Shown(*tyres));
    EXPECT_TRUE(Shown(*main));
    EXPECT_EQ(main->currentTab(), nullptr);
    EXPECT_LT(main->items[0]->transform->localScale().x, main->menuSizes[0].x) << "with its pop-in";

    // A menu dropped before its delay is up is left alone.
    main->Selector(0);
    main->ToMainMenu(true);
    // The delayed return is still pending when its menu is destroyed. It must then do nothing, so
    // the colour tab stays open well after the 0.1 s are up.
    main.reset();
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(*colours));
}

TEST_F(TuningMainMenuTest, AColourTapPaintsTheBodyUnderTheOldColourThatShrinksAway) {
    main->Selector(0);
    StepSeconds(0.6f);
    Tap(*colours, 1); // "paint green"

    SceneObject* fake = host::FindObject("FakeBody");
    ASSERT_NE(fake, nullptr);
    auto* old = fake->GetComponent<SpriteRenderer>();
    EXPECT_EQ(NameOf(old->sprite), "taxi body");
    EXPECT_EQ(old->sortingLayerName, fixture.body->sortingLayerName);
    // One order above the body puts the copy of the old look on top of the new colour, and the
    // mask setting shows it only where a piece covers it. As the pieces shrink, the new colour
    // comes through.
    EXPECT_EQ(old->sortingOrder, fixture.body->sortingOrder + 1);
    EXPECT_EQ(old->maskInteraction, host::SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(fake->transform().position(), fixture.body->transform().position());
    // Compared with the body's scale in the world, because the body sits below the car and its
    // local scale alone need not give the size seen on screen.
    EXPECT_EQ(fake->transform().localScale(), fixture.body->transform().lossyScale());
    EXPECT_EQ(NameOf(fixture.body->sprite), "taxi green") << "the new colour shows at once";
    EXPECT_EQ(NameOf(design->currentState.carBody), "taxi green");
    // Painting changes one part of the look; the wheels have to come through the colour change as
    // they were.
    EXPECT_EQ(NameOf(design->currentState.wheels[0]), "wheel");

    SceneObject* clone = host::FindObject("ColorMask(Clone)");
    ASSERT_NE(clone, nullptr) << "made active though the template is not";
    EXPECT_EQ(clone->transform().position(), fake->transform().position());
    EXPECT_EQ(clone->transform().rotation(), host::Quaternion::Identity());
    // These references turn empty when their objects are destroyed, which is how the loop notices
    // it. The plain pointers above would dangle by then.
    host::Ref<SceneObject> fakeBody(fake), maskClone(clone);
    host::Ref<host::Transform> piece(clone->transform().GetChild(0));

    // The tap took two frames; time from its press on.
    float time = 2 * kFrame, fakeGoneAt = -1, maskGoneAt = -1;
    Vector3 lastPieceScale = piece->localScale();
    while (time < 0.5f && maskGoneAt < 0) {
        Step();
        time += kFrame;
        if (fakeGoneAt < 0 && !fakeBody) fakeGoneAt = time;
        // The piece is destroyed along with the clone, so its last scale is kept while it can
        // still be read.
        if (piece) lastPieceScale = piece->localScale();
        if (!maskClone) maskGoneAt = time;
    }
    // The old look is dropped at about 0.1 s, before the mask, which waits until its pieces have
    // finished shrinking at 0.125 s.
    EXPECT_NEAR(fakeGoneAt, 0.1f, 2 * kFrame);
    EXPECT_EQ(lastPieceScale, Vector3::zero()) << "the pieces shrink to nothing first";
    EXPECT_GT(maskGoneAt, 0.125f);
    EXPECT_LT(maskGoneAt, 0.125f + 4 * kFrame) << "dropped once its pieces have shrunk";
    EXPECT_EQ(CountObjects("ColorMask(Clone)"), 0);
    EXPECT_EQ(NameOf(fixture.body->sprite), "taxi green");
}

TEST_F(TuningMainMenuTest, QuickColourTapsLeaveNoMaskBehind) {
    main->Selector(0);
    StepSeconds(0.6f);
    // The taps come faster than a mask lives, so several wipes overlap and each has to clean up
    // its own objects. The last tap is on item 0, so the body must end as "taxi red".
    for (int k : {0, 1, 2, 1, 0})
        Tap(*colours, k);
    EXPECT_GE(CountObjects("ColorMask(Clone)"), 2);
    StepSeconds(0.3f);
    EXPECT_EQ(CountObjects("ColorMask(Clone)"), 0);
    EXPECT_EQ(CountObjects("FakeBody"), 0);
    EXPECT_EQ(NameOf(fixture.body->sprite), "taxi red");
}

TEST_F(TuningMainMenuTest, AColourMissingFromTheDataBlanksTheBody) {
    auto odd = MakeColours({host::MakeSprite("paint gold", {1, 1})});
    // The look-up gives an empty record, and its null picture is applied like any other: the body
    // goes blank rather than keeping its old colour. The wipe runs and cleans up all the same.
    odd->Selector(0);
    EXPECT_EQ(fixture.body->sprite, nullptr);
    StepSeconds(0.3f);
    EXPECT_EQ(CountObjects("ColorMask(Clone)"), 0);
}

// --- the shipped cars ----------------------------------------------------------------------

bool Same(host::Color32 a, host::Color32 b) {
    // Allows a difference of up to 8 per channel, so 247 passes for 255 and 246 does not. Alpha is
    // not compared.
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

struct ShippedCar {
    int scene;
    float viewSize; // the driving view the design saves
};

// GoogleTest finds this by its name and uses it to print the parameter in messages, where it would
// otherwise dump the raw bytes.
void PrintTo(const ShippedCar& c, std::ostream* os) {
    *os << "scene " << c.scene;
}

class ShippedCarDesignTest : public vroomtest::HostTest, public testing::WithParamInterface<ShippedCar> {};

TEST_P(ShippedCarDesignTest, TheDesignFindsTheCarsPartsAndAColourChangeWipesTheOldColourAway) {
    content::Install(host());
    // Written before the scene is loaded, so that the value is already there when the scene's own
    // code starts.
    host::settings().SetInt("Puzzle_" + GameNames::GetGame(GetParam().scene), 1);
    host().scenes().Load(GetParam().scene);
    Step();
    // Looks the runner up again on each call and gives null while there is none, so it can be
    // polled from the moment the scene is loaded.
    auto car = [] {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return car() && car()->object().activeInHierarchy(); }));
    StepSeconds(1);
    CarBaseController& vehicle = *car();
    host::Transform& root = vehicle.transform();

    auto design = std::make_shared<CarDesign>(vehicle);
    host::Transform* shell = root.FindChild("Body");
    ASSERT_NE(shell, nullptr);
    // Asserted because the rest of the test reads the body's picture, size and position through
    // the design.
    ASSERT_EQ(design->body.get(), shell->object().GetComponent<SpriteRenderer>());
    host::Transform* wheels = root.FindChild("Wheels");
    ASSERT_NE(wheels, nullptr);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(design->wheel[std::size_t(i)].get(),
                  wheels->GetChild(i)->object().GetComponent<SpriteRenderer>());
        EXPECT_EQ(NameOf(design->startState.wheels[std::size_t(i)]), "wheel");
    }
    EXPECT_EQ(design->startTransformState.height, GetParam().viewSize);

    // The colour tab over the shipped car, with a template and a mask of the test's own.
    auto& button = SceneObject::Create("Button");
    button.AddComponent<SpriteRenderer>();
    button.AddComponent<host::BoxCollider>();
    auto& prefab = button.AddComponent<SceneButton>();
    // Made inactive like the fixture's template, so it is not a button in the scene itself; the
    // tab makes its own from it.
    button.SetActive(false);
    // One round piece over the body's left half, acting only on the copy's order.
    auto& mask = SceneObject::Create("ColorMask");
    auto& piece = SceneObject::Create("Piece", &mask.transform());
    // The piece is 2 wide, so it reaches from -2.5 to -0.5. The samples below are taken at its
    // centre, -1.5, and at 1.5, well outside it.
    piece.transform().SetLocalPosition({-1.5f, 0, 0});
    auto& round = piece.AddComponent<host::SpriteMask>();
    round.sprite = host::MakeSprite("round", {2, 2}, host::Color::white(), host::SpriteShape::Circle);
    round.isCustomRangeActive = true;
    round.backSortingOrder = 5;
    round.frontSortingOrder = 6;
    mask.SetActive(false);
    auto& garage = SceneObject::Create("Garage").AddComponent<EmptyMono>();
    auto data = std::make_shared<CarObject>();
    // The new picture takes the size of the old one, so both sample points fall on the same parts
    // of the body before and after the change.
    const host::Vector2 bodySize = design->body->sprite->size;
    data->carColors.push_back(
        {host::MakeSprite("paint test"), host::MakeSprite("test paint", bodySize, host::Color::red())});
    ColorChange tab(&mask.transform(), nullptr, {host::MakeSprite("paint test")}, garage.transform(), prefab,
                    garage);
    tab.SetCar(vehicle, design, data);
    const std::string was = NameOf(design->body->sprite);
    host::Camera& camera = *host::Camera::main();
    host::Transform& body = design->body->transform();
    // Goes from the body's own space to the screen on every call, so the samples stay on the same
    // spots of the car wherever the camera and the car stand.
    auto pixel = [&](const host::Texture& picture, float dx) {
        Vector3 at = camera.WorldToScreenPoint(body.TransformPoint({dx, 0, 0}));
        return picture->GetPixel(int(at.x), int(at.y));
    };
    // Taken before the colour is chosen, to have the old colour for comparison. The next picture
    // follows without a step in between, while the piece still has its full size.
    host::Texture before = host::Graphics::RenderCamera(camera);
    tab.Selector(0);
    host::Texture during = host::Graphics::RenderCamera(camera);
    const host::Color32 red(host::Color::red());
    EXPECT_TRUE(Same(pixel(during, -1.5f), pixel(before, -1.5f))) << "the old colour stays under the piece";
    EXPECT_TRUE(Same(pixel(during, 1.5f), red)) << "the new colour shows beside it";
    EXPECT_EQ(NameOf(design->body->sprite), "test paint");
    SceneObject* fake = host::FindObject("FakeBody");
    ASSERT_NE(fake, nullptr);
    auto* old = fake->GetComponent<SpriteRenderer>();
    EXPECT_EQ(NameOf(old->sprite), was);
    EXPECT_EQ(old->sortingOrder, design->body->sortingOrder + 1);
    // The car's own body mask leaves the copy alone: only the colour pieces show it.
    auto* bodyMask = shell->FindChild("Mask")->object().GetComponent<host::SpriteMask>();
    EXPECT_FALSE(bodyMask->AppliesTo(old->sortingLayerName, old->sortingOrder));
    // Enough time for the copy and the mask to be gone, as the wipe is over soon after 0.125 s.
    // The spot at -1.5 can turn red only then, since the old look covered it before.
    StepSeconds(0.3f);
    EXPECT_EQ(host::FindObject("FakeBody"), nullptr);
    EXPECT_EQ(host::FindObject("ColorMask(Clone)"), nullptr);
    host::Texture after = host::Graphics::RenderCamera(camera);
    EXPECT_TRUE(Same(pixel(after, -1.5f), red)) << "and everywhere once the piece has shrunk";
}

// The values are the scene number and the view size the design should save. The names built from
// them, such as "scene2", keep to letters and digits because GoogleTest does not accept spaces or
// punctuation in a test name.
INSTANTIATE_TEST_SUITE_P(ShippedCars, ShippedCarDesignTest,
                         testing::Values(ShippedCar{2, 10}, ShippedCar{5, 9}, ShippedCar{8, 9}),
                         [](const testing::TestParamInfo<ShippedCar>& info) {
                             return "scene" + std::to_string(info.param.scene);
                         });

} // namespace
