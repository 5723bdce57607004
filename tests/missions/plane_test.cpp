// The plane: it flies over the flat road at its start height and collects what lies there,
// climbs and rolls on the held loop button, swings, lets its pilot jump and catches him,
// leaves a trail, and goes to the wash with its trail hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Content.h"
#include "driving/coins/Wallet.h"
#include "driving/spawning/Collectable.h"
#include "missions/plane/PlaneStunts.h"
#include "platform/core/Host.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/GameNames.h"
#include "tests/missions/PlaneFixture.h"
#include "tests/support/HostFixture.h"

namespace {

// Drives the plane through simulated time and checks where it goes, once on the shipped scene and
// once on a small fixture with hand-made planes. Scene tests look the plane, panel and station up
// again through the helpers, while fixture tests keep one pointer taken after the planes are made.
// Input goes in as taps, holds or direct panel calls. The tests then step frames and compare
// positions, angles and flags with values read earlier, so a starting value must be read before
// the steps it is compared with.
float ZAngle(const host::Transform& t) {
    float z = t.rotation().EulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// --- on the shipped scene 10 -------------------------------------------------------------

class PlaneSceneTest : public vroomtest::HostTest {
protected:
    // The puzzle setting is written before the load, so the scene starts with it in place. The
    // waits run in order because the second one dereferences Station(), which may be null until
    // the first has passed. A failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(10), 1);
        host().scenes().Load(10);
        Step();
        ASSERT_TRUE(
            StepUntil([this] { return Plane() && Plane()->object().activeInHierarchy() && Station(); }));
        ASSERT_TRUE(StepUntil([] { return bool(Station()->cameraFollow); }));
        StepSeconds(1);
    }
    // Asks the runner for its current car on each call, so the answer can change after a swap. The
    // result is null while there is no runner, or while its car is not a plane.
    static PlaneController* Plane() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? dynamic_cast<PlaneController*>(runner->carController()) : nullptr;
    }
    static PlaneControlls& Panel() { return *host::FindComponent<PlaneControlls>(); }
    // Templates can turn up among the found components, so they are passed over. The result is
    // null when only templates exist.
    static SpreyController* Station() {
        for (auto* s : host::FindComponents<SpreyController>())
            if (!s->object().IsTemplate()) return s;
        return nullptr;
    }
    // A matching name is not enough: a button that is hidden, itself or through a parent, is
    // skipped, so a tap goes to one the player could see.
    static host::SceneObject* Face(const std::string& name) {
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->object().name == name && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }
};

TEST_F(PlaneSceneTest, TheTriggerPlaneCollectsStarsAndTheLevelsFinishOnTheFlatRoad) {
    PlaneController* plane = Plane();
    ASSERT_TRUE(plane->collider()->isTrigger);
    EXPECT_EQ(plane->rigidbody->gravityScale(), 0);
    Wallet* wallet = host::FindComponent<Wallet>();
    ASSERT_TRUE(wallet);
    // The count before the flight is the baseline, so the check holds whatever the wallet already
    // contains.
    const int coins = wallet->CoinsCount();
    // Latches: once a collected finish has been seen it stays true, even if that finish is gone by
    // the next look.
    bool finished = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto* f : host::FindComponents<FinishMode>())
                finished = finished || (f->collected() && !f->object().IsTemplate());
            return finished;
        },
        Seconds{120}));
    EXPECT_GT(wallet->CoinsCount(), coins);

    // The next level lays barriers: the plane flies through them.
    host::Ref<host::SceneObject> barier;
    // Only a solid box more than 3 units ahead counts, so the plane still has to cross it. With
    // the plane at x 40, a barrier at 42 is ignored and one at 44 is taken. If several match, the
    // last one found is kept.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto* box : host::FindComponents<host::BoxCollider>())
                if (!box->object().IsTemplate() && !box->isTrigger &&
                    box->object().name.find("Barier") != std::string::npos &&
                    box->transform().position().x > plane->transform().position().x + 3)
                    barier = box->object();
            return bool(barier);
        },
        Seconds{60}));
    // The position is copied now, so the wait below does not depend on the barrier still existing
    // once the plane has passed.
    const float at = barier->transform().position().x;
    ASSERT_TRUE(StepUntil([&] { return plane->transform().position().x > at + 5; }, Seconds{5}))
        << "held up at the barrier";
}

TEST_F(PlaneSceneTest, TheWashTakesTheFlownPlaneWithItsTrailHiddenUntilTheHandBack) {
    PlaneController* plane = Plane();
    ASSERT_TRUE(Face("Wash"));
    TapUi(*Face("Wash"));
    ASSERT_TRUE(StepUntil([] { return bool(Station()->car); }, Seconds{1}));
    EXPECT_EQ(Station()->carController.get(), plane);
    EXPECT_FALSE(plane->trail->enabled());
    StepSeconds(1);
    TapUi(Station()->backButton->object());
    ASSERT_TRUE(StepUntil([] { return !Station()->car; }, Seconds{3}));
    StepSeconds(0.5f);
    EXPECT_TRUE(plane->trail->enabled());
    // Read only after the hand-back, so the distance measured is flown after the wash and not
    // before it.
    const float x = plane->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(plane->transform().position().x, x + 5) << "it flies on";
}

// A refused wash leaves the trail showing, the plane flying and sets no end action.
TEST_F(PlaneSceneTest, ARefusedWashLeavesTheTrailShowingAndSetsNoEndAction) {
    // One way to have the wash refused: before brings the state about and after undoes it. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    struct Row {
        const char* why;
        void (*before)(PlaneControlls&);
        void (*after)(PlaneControlls&);
    };
    // Only the stopped flag needs undoing. A jump or a swap ends by itself, and the wait at the
    // top of the loop gives it time to.
    const Row rows[] = {
        {"stopped game", [](PlaneControlls&) { SceneController::stoped() = true; },
         [](PlaneControlls&) { SceneController::stoped() = false; }},
        {"busy plane", [](PlaneControlls& p) { p.PlaneJump(); }, [](PlaneControlls&) {}},
        {"during a swap", [](PlaneControlls& p) { p.ChangePlane(); }, [](PlaneControlls&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Without this wait the jump begun by one row could still be running in the next, and the
        // wash would be refused for the wrong reason.
        ASSERT_TRUE(StepUntil([] { return !Panel().inProcess && !Plane()->inProcess(); }, Seconds{30}));
        PlaneController* plane = Plane();
        // Cleared first, so an action found after the refused call can only have been set during
        // this row.
        Station()->action = nullptr;
        row.before(Panel());
        // Two steps let the jump or the swap get under way before the wash is asked for.
        Step(2);
        Panel().PlaneWash();
        Step(2);
        EXPECT_FALSE(Station()->car);
        EXPECT_TRUE(plane->trail->enabled());
        EXPECT_FALSE(bool(Station()->action));
        EXPECT_TRUE(plane->object().activeInHierarchy());
        row.after(Panel());
    }
}

// --- on the fixture -----------------------------------------------------------------------

class PlaneFlightTest : public missiontest::PlaneTest {
protected:
    void SetUp() override {
        PlaneTest::SetUp();
        MakePlanes(2);
        plane = Flown();
    }
    // Holds a button for a given time, with one more step after the release so that it is handled
    // before the caller checks anything. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void Hold(const std::string& button, float seconds) {
        host::SceneObject* face = Face(button);
        ASSERT_TRUE(face);
        Press(host::UiSystem::ScreenPointOf(*face));
        StepSeconds(seconds);
        Release();
        Step(1);
    }
    float Y() const { return plane->transform().position().y; }
    // Borrowed from the scene and set once in SetUp. It does not follow a swap and must not be
    // used after the plane is destroyed.
    PlaneController* plane = nullptr;
};

TEST_F(PlaneFlightTest, TheSetUpFliesTheLastPlaneAtTheCamerasXWithTheOtherHidden) {
    ASSERT_EQ(panel->carController.size(), 2u);
    EXPECT_EQ(panel->carController[0].get(), planes[0]);
    EXPECT_EQ(panel->carController[1].get(), planes[1]);
    EXPECT_EQ(panel->currentCar, 1);
    EXPECT_EQ(panel->_carController.get(), planes[1]);
    EXPECT_FALSE(planes[0]->object().activeSelf());
    EXPECT_TRUE(planes[1]->awakeIsMade && planes[0]->awakeIsMade);
    const float x = plane->transform().position().x;
    StepSeconds(2);
    EXPECT_GT(plane->transform().position().x, x + 10);
    // The margin is the 0.8 wobble expected without nitro, plus 0.01 of tolerance.
    EXPECT_NEAR(Y(), plane->startPosition.y, 0.81f);
}

TEST_F(PlaneFlightTest, WithNitroTheNoseFollowsTheFlightAndWobblesLessThanWithout) {
    struct Row {
        bool nitro;
        float nose; // above the flight direction
        float wobble;
    };
    // The expected values per mode: with nitro the nose points along the flight and the height
    // strays by up to 0.3; without it the nose sits 10 degrees higher and the height strays by up
    // to 0.8.
    for (Row row : {Row{true, 0, 0.3f}, Row{false, 10, 0.8f}}) {
        SCOPED_TRACE(row.nitro ? "nitro" : "no nitro");
        panel->MotorTurn(row.nitro);
        // Six seconds let the change of mode settle before anything is measured.
        StepSeconds(6);
        float most = 0, prevY = Y(), prevX = plane->transform().position().x;
        float nose = 0;
        for (int i = 0; i < 600; ++i) {
            Step(1);
            const float x = plane->transform().position().x, y = Y();
            most = std::max(most, std::fabs(y - plane->startPosition.y));
            // The flight direction comes from one frame's movement: 0.1 right and 0.01 up is about
            // 5.7 degrees, so without nitro the nose is expected near 15.7.
            float flight = std::atan2(y - prevY, x - prevX) * host::Mathf::Rad2Deg;
            // Each frame adds a 600th of its error, so the sum over 600 frames is the mean error
            // in degrees.
            nose += std::fabs(ZAngle(plane->transform()) - flight - row.nose) / 600;
            prevX = x;
            prevY = y;
        }
        // The two bounds work together: without nitro the largest deviation must lie above 0.32
        // and at most at 0.81, so a plane flying dead level fails too.
        EXPECT_LE(most, row.wobble + 0.01f);
        EXPECT_GT(most, row.wobble * 0.4f) << "it wobbles";
        EXPECT_LT(nose, 1.5f) << "on average, as it eases after the wobble";
    }
}

TEST_F(PlaneFlightTest, SuperNitroAddsFourTimesTheNitroSpeedToTheStep) {
    // The round without super nitro is the control: there the plane must move at just its own
    // speed, with an extra of 0.
    for (bool super : {false, true}) {
        SCOPED_TRACE(super);
        panel->MotorTurn(true);
        if (super) plane->engineControlls->SuperNitroOn();
        StepSeconds(3);
        const float x = plane->transform().position().x;
        float speeds = 0;
        const int frames = 60;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            // The speed is averaged over the same frames as the distance, so a speed that still
            // changes does not distort the comparison.
            speeds += plane->m_speed();
        }
        // Distance per frame times 60 frames a second gives units per second. The factor keeps
        // this right if the number of frames is changed.
        const float velocity = (plane->transform().position().x - x) * 60 / frames;
        EXPECT_NEAR(velocity - speeds / frames, super ? 4 * plane->config.nitroSpeed : 0, 1.0f);
        plane->engineControlls->SuperNitroOff();
    }
}

TEST_F(PlaneFlightTest, TwoHoldsOfOneAndAHalfSecondsRollDuringTheSecondOnceTwoSecondsAddUp) {
    Hold("Loop", 1.5f);
    EXPECT_FALSE(plane->planeRoll->inJump);
    EXPECT_NEAR(plane->deadTime, 1.5f, 0.05f);
    EXPECT_FALSE(plane->upMove);
    StepSeconds(1);
    EXPECT_NEAR(plane->deadTime, 1.5f, 0.05f) << "the hold time waits for the next press";

    host::ParticleSystem& stars = *plane->planePartical;
    // Taken before the second press, so only stars from this hold and its roll are counted.
    const int emitted = stars.emittedCount();
    Press(host::UiSystem::ScreenPointOf(*Face("Loop")));
    // 1.5 seconds from the first hold and 0.4 now make 1.9, just short of the two needed. The next
    // wait reaches up to 2.2 and so takes in the moment the roll starts.
    StepSeconds(0.4f);
    EXPECT_FALSE(plane->planeRoll->inJump);
    ASSERT_TRUE(StepUntil([&] { return plane->planeRoll->inJump; }, Seconds{0.3f}));
    // The roll: about 356 degrees over 133 steps, ten stars a step.
    float turned = 0, last = ZAngle(plane->transform());
    int frames = 0;
    // The cap of 400 frames ends the loop if the roll never does; a full roll takes about 160.
    while (plane->planeRoll->inJump && frames < 400) {
        Step(1);
        ++frames;
        float now = ZAngle(plane->transform());
        // The angle jumps at half a turn, so the difference is wrapped: going from 179 to -179
        // gives -358, and adding 360 makes it the real 2 degrees.
        float d = now - last;
        if (d < -180) d += 360;
        if (d > 180) d -= 360;
        turned += d;
        last = now;
    }
    Release();
    // The roll advances in fixed steps of 0.02 seconds, so 133 of them last 2.66 seconds whatever
    // the frame rate.
    EXPECT_NEAR(frames * kFrame, 133 * 0.02f, 0.1f);
    EXPECT_NEAR(stars.emittedCount() - emitted, 1330, 20);
    EXPECT_NEAR(turned, 356, 15);
    // The roll uses up the collected hold time, so the next one needs two full seconds again.
    EXPECT_EQ(plane->deadTime, 0);
    EXPECT_FALSE(plane->upMove);
    ASSERT_TRUE(follow->tartget);
    EXPECT_EQ(follow->tartget->object().name, "ObjectivePoint");
    EXPECT_EQ(follow->mainTarget.get(), &plane->transform());
}

TEST_F(PlaneFlightTest, TheSwingTakesAboutThreeSecondsUpAndDownAndEndsNearTheCruisingHeight) {
    StepSeconds(2);
    TapUi(*Face("Swing"));
    ASSERT_TRUE(plane->planeRollJump->inJump);
    EXPECT_TRUE(plane->inProcess());
    const float start = plane->startPosition.y;
    // Both extremes start at 0, the cruising height, so the swing has to go more than 3 above it
    // and more than 3 below it to pass.
    float high = 0, low = 0, seconds = 0;
    while (plane->planeRollJump->inJump && seconds < 6) {
        Step(1);
        seconds += kFrame;
        high = std::max(high, Y() - start);
        low = std::min(low, Y() - start);
    }
    // Progress grows by 0.3 times 0.02 a step, so reaching 1 takes about 167 steps of 0.02
    // seconds, or 3.33 seconds.
    EXPECT_NEAR(seconds, 1 / (0.3f * 0.02f) * 0.02f, 0.1f);
    EXPECT_GT(high, 3);
    EXPECT_LT(low, -3);
    EXPECT_NEAR(Y(), start, 3);
    StepSeconds(4);
    EXPECT_NEAR(Y(), start, 0.81f) << "back at its height";
}

TEST_F(PlaneFlightTest, ThePilotJumpIsRefusedSixBelowTheReferenceHeight) {
    // The reference is the zero vector the stunts were made with, not the cruising height.
    EXPECT_EQ(plane->planeJump->startPosition.y, 0);
    // Six below the reference of 0 is -6.
    plane->transform().SetPosition({plane->transform().position().x, -6, 0});
    TapUi(*Face("Pilot"));
    EXPECT_FALSE(plane->planeJump->inJump);
    EXPECT_FALSE(host::FindObject("CharecterPrefab(Clone)"));
}

TEST_F(PlaneFlightTest, ThePilotJumpsTheFlightComesRoundFromTheLeftAndCatchesHim) {
    StepSeconds(2);
    TapUi(*Face("Pilot"));
    ASSERT_TRUE(plane->planeJump->inJump);
    Step(2);
    host::SceneObject* pilot = host::FindObject("CharecterPrefab(Clone)");
    ASSERT_TRUE(pilot);
    EXPECT_TRUE(pilot->activeSelf());
    EXPECT_EQ(follow->mainTarget.get(), &pilot->transform());
    EXPECT_TRUE(plane->nitro());
    // This handle turns false when the pilot is destroyed, whereas the plain pointer would be left
    // dangling by the time the catch is checked.
    host::Ref<host::SceneObject> copy(*pilot);
    // Taken once, before the wait, so the edge stays a fixed line in the world even if the camera
    // moves on with the pilot.
    const float right = host::Camera::main()->ViewportToWorldPoint({1, 0, 0}).x;
    bool out = false, back = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float x = plane->transform().position().x;
            out = out || x >= right;
            // The plane must first reach the right edge and then be seen more than 5 units left of
            // it: with the edge at 20, out is set at 20 and back below 15. Since back latches, the
            // height is compared only on the first such frame.
            if (out && !back && x < right - 5) {
                back = true;
                EXPECT_NEAR(plane->transform().position().y, copy->transform().position().y - 5, 0.5f);
            }
            return !plane->planeJump->inJump;
        },
        Seconds{10}));
    EXPECT_TRUE(out);
    EXPECT_TRUE(back);
    Step(1);
    EXPECT_FALSE(copy) << "the pilot is back in the plane";
    EXPECT_FALSE(plane->nitro());
    EXPECT_EQ(follow->mainTarget.get(), &plane->transform());
    const float x = plane->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(plane->transform().position().x, x + 5);
}

TEST_F(PlaneFlightTest, APlaneDestroyedMidJumpTakesThePilotWithIt) {
    StepSeconds(1);
    TapUi(*Face("Pilot"));
    Step(3);
    host::Ref<host::SceneObject> copy(host::FindObject("CharecterPrefab(Clone)"));
    ASSERT_TRUE(copy);
    // From here on the plane pointer is dead; the checks below use only the pilot's handle and the
    // camera.
    host::Destroy(plane->object());
    Step(2);
    EXPECT_FALSE(copy);
    // The camera may hold no target or a different one. Only the pilot's copy is wrong, and the
    // null tests come first because the name is read through the target.
    EXPECT_FALSE(follow->mainTarget && follow->mainTarget.get() != nullptr &&
                 follow->mainTarget->object().name == "CharecterPrefab(Clone)");
}

TEST_F(PlaneFlightTest, TheTrailFollowsTheSpeedAndThePropellerTrailsOnlyShowWithNitro) {
    // The authored widths are the shape the speed scales.
    const float trailWidth = 0.3f, tipWidth = 0.04f;
    for (bool nitro : {true, false}) {
        SCOPED_TRACE(nitro);
        panel->MotorTurn(nitro);
        StepSeconds(4);
        const float s = plane->m_speed();
        EXPECT_NEAR(plane->trail->startWidth, s / 12 * trailWidth, 0.02f);
        EXPECT_NEAR(plane->trail->time, s / 10, 0.05f);
        // Has to stop the test on failure, because the next line reads the last point of the
        // ribbon.
        ASSERT_GT(plane->trail->positionCount(), 2);
        EXPECT_LT(plane->trail->Ribbon().back().x, plane->transform().position().x - 2) << "left behind";
        ASSERT_EQ(plane->propelerTrail.size(), 2u);
        // With nitro each tip scales against 10, not 12, so speed 10 gives the full 0.04. Without
        // nitro the width must fall to 0.
        for (auto& tip : plane->propelerTrail)
            EXPECT_NEAR(tip->startWidth, nitro ? s / 10 * tipWidth : 0, 0.005f);
    }
}

using PlaneOneTest = missiontest::PlaneTest;

// The panel's list still has two entries with a single plane, and both point to it. Hiding the
// other entry's plane would hide the flown one, so the test also checks that it moves on.
TEST_F(PlaneOneTest, OnePlaneSetsUpWithoutACrashAndFlies) {
    MakePlanes(1);
    ASSERT_EQ(panel->carController.size(), 2u);
    EXPECT_EQ(panel->carController[0].get(), planes[0]);
    EXPECT_EQ(panel->carController[1].get(), planes[0]);
    PlaneController* plane = Flown();
    const float x = plane->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(plane->transform().position().x, x + 5);
}

} // namespace
