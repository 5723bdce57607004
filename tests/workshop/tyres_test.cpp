// The tyre tab: a tap changes both wheels and a tyre dragged onto a wheel changes that one,
// with the lift, shrink, tilt, regrow and settle of the car; a tyre already on does nothing,
// and quick flicks, a back press mid-drag or a hand-back mid-change leave nothing stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/Content.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "driving/scene/SceneController.h"
#include "kit/drag/SimpleDrug.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/workshop/TuningFixture.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/WheelChange.h"

namespace {

using host::Vector3;

const Vector3 kButton{0, -4, 0};    // where the finger picks a tyre, off the car
const Vector3 kPulled{0, -2.5f, 0}; // 1.5 from the pick: a dragged tyre starts here
// The wheels are always listed rear first: index 0 is the rear one and index 1 the front one, in
// the fixture, the design and the tables below.
const Vector3 kRear{-2.1f, 0.6f, 0};
const Vector3 kFront{2.1f, 0.6f, 0};
// 2.1 across and 5.1 down from either wheel, so about 5.5 away.
const Vector3 kFar{0, -4.5f, 0}; // more than 3 from both wheels

// Positions in the fixture's WheelItems(), so they must follow its order.
constexpr int kStock = 0, kSport = 1, kStar = 2; // tyre buttons; stock is the fitted "wheel"

// Runs the tyre tab without a garage around it. The tests make the garage's calls themselves:
// Selector after a press, CancelDrug for a back press and ForceEnd for a hand-back, while the
// EmptyMono's update event drives Update.
class TyresTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        AddMainCamera(5);
        fixture.Build();
        // Parked, as in the garage: its own engine would roll it along.
        fixture.controller->SetEnabled(false);
        tab = std::make_unique<WheelChange>(fixture.WheelItems(), nullptr, *fixture.menuParent,
                                            *fixture.buttonPrefab, *fixture.mono);
        design = fixture.Design();
        tab->SetCar(*fixture.controller, design, fixture.data);
        fixture.mono->update.Add([this] {
            if (tab) tab->Update();
        });
        Step();
        // Read after one step with the engine off, as the resting place to which each change must
        // return the body.
        bodyStart = fixture.body->transform().position();
        stock = fixture.wheels[0]->sprite;
        sport = fixture.data->GetWheels(fixture.WheelItems()[kSport]).wheelSprite;
    }

    // The garage's tap on tyre button k: the press, then the pick.
    void Pick(int k, Vector3 at = kButton) {
        PressWorld(at);
        tab->Selector(k);
    }
    void TapTyre(int k) {
        Pick(k);
        Release();
    }
    // Pull a tyre off after pick k; the dragged tyre.
    host::Ref<host::SceneObject> PullOut(int k) {
        // The finger stays down at kPulled when this returns. The dragged tyre already exists
        // then, but the drag itself starts a frame later, and some tests act within that gap. An
        // empty result means that no tyre came off.
        Pick(k);
        MoveToWorld(kPulled);
        if (tab->wheelDrugs.empty() || !tab->wheelDrugs.back()->transform) return {};
        return &tab->wheelDrugs.back()->transform->object();
    }
    // Pick, pull a tyre off, drag it to `to` and let go; the dragged tyre.
    host::Ref<host::SceneObject> DragTyre(int k, Vector3 to) {
        host::Ref<host::SceneObject> tyre = PullOut(k);
        // Lets the waiting frame pass so that the drag has begun before the finger moves on to the
        // target.
        Step();
        MoveToWorld(to);
        Release();
        // The reference turns false once the tyre is destroyed, which is how callers check that
        // nothing is left behind.
        return tyre;
    }
    // Sets the wheels at once, without the animation, and keeps the body sprite. The table tests
    // use it to give each case a known start.
    void Fit(host::Sprite rear, host::Sprite front) {
        design->SetCurrentState({rear, front}, fixture.body->sprite);
    }
    ::testing::AssertionResult Settled() {
        // Passes at once when no change is running, so where a change is expected inProcess has to
        // be checked before this call.
        return StepUntil([this] { return !tab->inProcess; }, Seconds{3});
    }
    std::string Wheel(int i) const {
        return fixture.wheels[i]->sprite ? fixture.wheels[i]->sprite->name : "";
    }
    // A finished drag must clear all three: the tab's flag, its list of dragged tyres and the
    // static SimpleDrug element, which is shared beyond this tab.
    void ExpectFree() {
        EXPECT_FALSE(tab->isDruging);
        EXPECT_TRUE(tab->wheelDrugs.empty());
        EXPECT_FALSE(SimpleDrug::simpleDrugElement());
    }

    // Declared before the tab so that it is destroyed after it: the tab is built on the fixture's
    // menu parent, button prefab and mono.
    vroomtest::TuningFixture fixture;
    std::shared_ptr<CarDesign> design;
    std::unique_ptr<WheelChange> tab;
    Vector3 bodyStart;
    host::Sprite stock, sport;
};

TEST_F(TyresTest, ATapChangesBothWheelsWithTheLiftAndTilt) {
    Pick(kSport);
    EXPECT_EQ(CountLogged("selectedWheel"), 1);
    Release();
    EXPECT_EQ(CountLogged("True && sport && True selectedWheel"), 1);
    ASSERT_TRUE(tab->inProcess);

    // A scale of -1 means that the swap has not been seen yet; 0 would not do, as it is a size the
    // wheel can really shrink to.
    float highest = bodyStart.y, tilt = 0, scaleAtSwap[2] = {-1, -1};
    // The frame limit ends the loop if the change never finishes; the checks that follow then run
    // on whatever state is left.
    for (int frame = 0; tab->inProcess && frame < 180; ++frame) {
        Step();
        host::Transform& body = fixture.body->transform();
        highest = std::max(highest, body.position().y);
        float z = body.eulerAngles().z;
        // Euler angles run from 0 to 360, so a small backward turn reads as a large one: 355
        // becomes -5 and is ignored by the maximum, while 5 stays 5.
        tilt = std::max(tilt, z > 180 ? z - 360 : z);
        for (int i = 0; i < 2; ++i)
            if (scaleAtSwap[i] < 0 && Wheel(i) == "sport")
                scaleAtSwap[i] = fixture.wheels[i]->transform().localScale().x;
        // "Drug" is the log line of a drag, and a plain tap must not start one.
        ASSERT_LT(CountLogged("Drug"), 1);
    }
    EXPECT_NEAR(highest, bodyStart.y + 0.2f, 0.02f);
    EXPECT_GT(tilt, 3.f);
    EXPECT_LE(tilt, 10.f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wheel(i), "sport");
        // Fails if the swap was never seen, as the -1 is then still there. With the next check it
        // proves that the sprite changes while the wheel is shrunk to almost nothing, so the
        // player does not see it jump.
        EXPECT_GE(scaleAtSwap[i], 0.f);
        EXPECT_LT(scaleAtSwap[i], 0.01f);
        EXPECT_NEAR(fixture.wheels[i]->transform().localScale().x, 1, 1e-4);
    }
    EXPECT_NEAR(Vector3::Distance(fixture.body->transform().position(), bodyStart), 0, 1e-4);
    EXPECT_NEAR(host::Quaternion::Angle(fixture.body->transform().rotation(), host::Quaternion::Identity()),
                0, 1e-3);
    // The design has to record the new tyre as well, not just show it on the wheel.
    EXPECT_EQ(design->currentState.wheels[1]->name, "sport");
    EXPECT_FALSE(fixture.controller->collider()->enabled());
}

TEST_F(TyresTest, ADraggedTyreChangesTheWheelItIsDroppedNear) {
    // The first drop is 0.5 across and 1 up from the rear wheel, about 1.1 away, and about 3.8
    // from the front one, so only the rear changes. A drop far from both counts like a tap and
    // changes both.
    struct Case {
        const char* name;
        Vector3 drop;
        const char* rear;
        const char* front;
    } cases[] = {{"near the rear wheel", kRear + Vector3(0.5f, 1, 0), "star", "wheel"},
                 {"near the front wheel", kFront, "wheel", "star"},
                 {"far from both", kFar, "star", "star"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fit(stock, stock);
        // The log keeps growing from case to case, so the difference is checked and not the total.
        int drags = CountLogged("Drug");
        host::Ref<host::SceneObject> tyre = DragTyre(kStar, c.drop);
        EXPECT_EQ(CountLogged("Drug") - drags, 1);
        // Checked before the change has settled: the drag must be over at the release, while the
        // wheels are still being changed.
        ExpectFree();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Wheel(0), c.rear);
        EXPECT_EQ(Wheel(1), c.front);
        EXPECT_FALSE(tyre);
    }
}

TEST_F(TyresTest, ATyreAlreadyOnTheTargetWheelDoesNothing) {
    // The two flags are separate rules. A pick is refused when the tyre is already on both wheels;
    // a drop changes nothing when its target already wears it. In the last row sport is on the
    // rear only, so it can be picked, but dropping it on the rear starts no change.
    struct Case {
        const char* name;
        host::Sprite rear, front; // fitted before
        int tyre;
        Vector3 drop; // none: a tap
        bool picked, changes;
        const char* rearAfter;
        const char* frontAfter;
    } cases[] = {
        {"the fitted tyre tapped", stock, stock, kStock, {}, false, false, "wheel", "wheel"},
        {"another tyre tapped", stock, stock, kSport, {}, true, true, "sport", "sport"},
        {"on both, tapped", sport, sport, kSport, {}, false, false, "sport", "sport"},
        {"the front's tyre onto the rear", stock, sport, kSport, kRear, true, true, "sport", "sport"},
        {"the rear's tyre onto the front", sport, stock, kSport, kFront, true, true, "sport", "sport"},
        {"the rear's tyre onto the rear", sport, stock, kSport, kRear, true, false, "sport", "wheel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fit(c.rear, c.front);
        int picks = CountLogged("selectedWheel");
        // A default Vector3 marks a tap, so the origin cannot be used as a drop point in this
        // table.
        bool tap = c.drop == Vector3();
        Pick(c.tyre);
        EXPECT_EQ(CountLogged("selectedWheel") - picks, c.picked ? 1 : 0);
        if (tap) {
            Release();
        } else {
            MoveToWorld(kPulled);
            Step();
            MoveToWorld(c.drop);
            Release();
        }
        // Read straight after the release, because Settled below waits until the flag is clear in
        // either case.
        EXPECT_EQ(tab->inProcess, c.changes);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Wheel(0), c.rearAfter);
        EXPECT_EQ(Wheel(1), c.frontAfter);
        ExpectFree();
        Step();
    }
}

TEST_F(TyresTest, ADropDuringTheChangeChangesNothingAndDestroysTheTyre) {
    TapTyre(kSport);
    Step(5);
    ASSERT_TRUE(tab->inProcess);
    auto& dragged = host::SceneObject::Create("wheel");
    // The tyre is handed over to the tab, which has to destroy it even though it refuses the drop.
    // This reference only watches for that.
    host::Ref<host::SceneObject> tyre(dragged);
    // Called directly, because the point is a second request arriving while the first change still
    // runs. The first must finish with sport on both wheels and the body back in place.
    tab->WheelSelectWithAnimation(kStar, &dragged, 0);
    Step();
    EXPECT_FALSE(tyre);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Wheel(0), "sport");
    EXPECT_EQ(Wheel(1), "sport");
    EXPECT_NEAR(Vector3::Distance(fixture.body->transform().position(), bodyStart), 0, 1e-4);
}

TEST_F(TyresTest, AQuickFlickOrABackPressMidDragNeverHoldsTheTab) {
    // PullOut stops in the frame before the drag starts. A flick lets go there, about 3.7 from
    // each wheel, so it counts as a drop far from both and changes both. A back press, before or
    // after the start, must leave the old tyres on.
    struct Case {
        const char* name;
        bool flick;   // released in the frame the drag waits for
        bool started; // cancelled after the drag began (else in the waiting frame)
        const char* after;
    } cases[] = {{"a quick flick", true, false, "sport"},
                 {"back mid-drag", false, true, "wheel"},
                 {"back before the drag starts", false, false, "wheel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fit(stock, stock);
        host::Ref<host::SceneObject> tyre = PullOut(kSport);
        ASSERT_TRUE(tyre);
        ASSERT_TRUE(tab->isDruging);
        if (c.flick) {
            Release();
        } else {
            if (c.started) {
                Step();
                MoveToWorld(kRear);
                ASSERT_TRUE(SimpleDrug::simpleDrugElement());
            }
            tab->CancelDrug(); // the garage's back press, the finger still down
            // The finger is still down after the cancel. Neither these frames nor the release may
            // bring the drag back or drop a tyre.
            Step(3);
            Release();
        }
        ExpectFree();
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(tyre);
        EXPECT_EQ(Wheel(0), c.after);
        EXPECT_EQ(Wheel(1), c.after);

        // The next tap works.
        TapTyre(kStar);
        EXPECT_TRUE(tab->inProcess);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Wheel(0), "star");
        EXPECT_EQ(Wheel(1), "star");
    }
}

TEST_F(TyresTest, ForceEndPutsTheCarBackWithTheNewTyres) {
    // The times land in different phases of the change. In each of them ForceEnd must complete the
    // choice and not undo it, so sport is expected even where the wheels were still shrinking and
    // had not been swapped.
    struct Case {
        const char* name;
        float after;       // seconds into the change
        bool stopRoutines; // as the garage does first
    } cases[] = {{"while the wheels shrink", 0.15f, true},
                 {"after the swap", 0.4f, true},
                 {"without the garage's stop", 0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fit(stock, stock);
        TapTyre(kSport);
        StepSeconds(c.after);
        ASSERT_TRUE(tab->inProcess);
        // The body must have left its place by now, or finding it back there afterwards would
        // prove nothing.
        ASSERT_GT(Vector3::Distance(fixture.body->transform().position(), bodyStart), 0.01f);
        // With the routines stopped nothing else can finish the animation, so ForceEnd has to do
        // it all itself.
        if (c.stopRoutines) fixture.mono->StopAllRoutines();
        tab->ForceEnd();
        // Checked at once and again half a second later, to catch a routine that is still alive
        // and moves the car after ForceEnd.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_FALSE(tab->inProcess);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(Wheel(i), "sport");
                EXPECT_NEAR(fixture.wheels[i]->transform().localScale().x, 1, 1e-4);
            }
            EXPECT_NEAR(Vector3::Distance(fixture.body->transform().position(), bodyStart), 0, 1e-4);
            EXPECT_NEAR(
                host::Quaternion::Angle(fixture.body->transform().rotation(), host::Quaternion::Identity()),
                0, 0.01f);
            StepSeconds(0.5f);
        }
        TapTyre(kStar);
        EXPECT_TRUE(tab->inProcess);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Wheel(0), "star");
        EXPECT_NEAR(fixture.wheels[0]->transform().localScale().x, 1, 1e-4);
    }
}

// On the shipped taxi, parked as the garage parks it: a tap puts the tyre on both wheels and
// the body comes back to where it stood.
class ShippedTaxiTyresTest : public vroomtest::HostTest {
protected:
    // The setting goes in before the scene loads, and the extra second lets the taxi run on a
    // little before the test parks it.
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        host().scenes().Load(5);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy(); }));
        StepSeconds(1);
    }
    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
};

TEST_F(ShippedTaxiTyresTest, ATapChangesBothWheelsOfTheParkedTaxi) {
    CarBaseController& car = *Car();
    auto& mono = host::SceneObject::Create("Garage").AddComponent<EmptyMono>();
    auto& buttons = host::SceneObject::Create("Buttons");
    auto& button = host::SceneObject::Create("TuningButton");
    button.SetActive(false);
    auto data = vroomtest::TuningFixture::TestObject();
    std::vector<host::Sprite> items;
    // Built in the order of the test data's wheels, so kStar picks the same tyre here as in the
    // tests above.
    for (auto& w : data->wheelsObject->wheels)
        items.push_back(w.wheelButtonSprite);
    WheelChange tab(items, nullptr, buttons.transform(), button.AddComponent<SceneButton>(), mono);
    CarDrivingSwitcher switcher(car, nullptr, {}, mono);
    // The car is parked and given half a second before its design and body position are read, so
    // that both describe the car at rest.
    switcher.EnableCarDriving(false, false);
    StepSeconds(0.5f);
    auto design = std::make_shared<CarDesign>(car);
    ASSERT_TRUE(design->body && design->wheel[0] && design->wheel[1]);
    ASSERT_EQ(design->wheel[0]->sprite->name, "wheel");
    tab.SetCar(car, design, data);
    mono.update.Add([&tab] { tab.Update(); });

    host::Transform& body = design->body->transform();
    const Vector3 bodyAt = body.position();
    // The shipped body may rest at an angle of its own, so its turn is remembered and compared,
    // where the fixture's car is compared with no rotation.
    const host::Quaternion bodyTurn = body.rotation();
    // Pressed 5 to the left of the body's centre, since the fixed button position used above
    // belongs to the fixture's layout.
    PressWorld(bodyAt + Vector3(-5, 0, 0));
    tab.Selector(kStar);
    Release();
    ASSERT_TRUE(tab.inProcess);
    ASSERT_TRUE(StepUntil([&tab] { return !tab.inProcess; }, Seconds{3}));
    EXPECT_EQ(design->wheel[0]->sprite->name, "star");
    EXPECT_EQ(design->wheel[1]->sprite->name, "star");
    for (auto& w : design->wheel)
        EXPECT_NEAR(w->transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(Vector3::Distance(body.position(), bodyAt), 0, 1e-4);
    EXPECT_NEAR(host::Quaternion::Angle(body.rotation(), bodyTurn), 0, 0.01f);
}

} // namespace
