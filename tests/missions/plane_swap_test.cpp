// The plane swap: the flown plane races out of view to the right, the other comes in from the
// left at its height, and the camera, the road, the runner and the panel follow the new one.
#include <gtest/gtest.h>

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "missions/plane/PlaneStunts.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/ui/Ui.h"
#include "tests/missions/PlaneFixture.h"

namespace {

// Starts each test with two planes after a second of flight. The second plane made, planes[1], is
// flown first and planes[0] waits hidden.
class PlaneSwapTest : public missiontest::PlaneTest {
protected:
    void SetUp() override {
        PlaneTest::SetUp();
        MakePlanes(2);
        // Counts the starts of a swap, so a test can tell one swap from two.
        road->OnCarChangeStart.Add([this] { ++changeStarts; });
        StepSeconds(1);
    }
    float CameraX() const { return follow->CurrentPosition().x; }
    // Taps the real button and checks that the swap began. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    void Swap() {
        host::SceneObject* change = Face("Change");
        ASSERT_TRUE(change);
        TapUi(*change);
        ASSERT_TRUE(panel->inProcess);
    }
    int changeStarts = 0;
};

TEST_F(PlaneSwapTest, TheFlownPlaneLeavesTheOtherComesInFromTheLeftAndEverythingFollowsIt) {
    PlaneController* old = Flown();
    PlaneController* incoming = planes[0];
    ASSERT_EQ(old, planes[1]);
    const float height = old->transform().position().y;
    Swap();
    Step(2);
    EXPECT_TRUE(old->nitro());
    EXPECT_TRUE(old->superNitro());
    // The camera has no target during the swap, so it moves at its own speed instead of chasing
    // the plane that races away.
    EXPECT_EQ(follow->tartget.get(), nullptr);
    EXPECT_EQ(changeStarts, 1);

    // Out: the camera drifts at 5 units a second until the old plane is 20 past it.
    const float camera0 = CameraX();
    const long long steps0 = host::Host::Current().clock().physicsSteps;
    Step(12);
    // The physics steps are counted because a frame need not hold exactly one. Twelve of them
    // would give 5 * 0.02 * 12 = 1.2 units of drift.
    const long long steps = host::Host::Current().clock().physicsSteps - steps0;
    ASSERT_FALSE(incoming->object().activeSelf()) << "still on its way out";
    EXPECT_NEAR(CameraX() - camera0, 5 * 0.02f * float(steps), 0.01f);
    ASSERT_TRUE(StepUntil([&] { return incoming->object().activeSelf(); }, Seconds{10}));
    // The 1.5 is slack for the step on which the limit is crossed, so anything from 18.5 past the
    // camera passes.
    EXPECT_GE(old->transform().position().x, CameraX() + 20 - 1.5f);
    EXPECT_FALSE(old->object().activeSelf()) << "hidden at the hand-over";
    // Put down 4 left of the view; it races in from there.
    EXPECT_LT(incoming->transform().position().x, VehicleSwap::LeftEdge());
    EXPECT_GT(incoming->transform().position().x, VehicleSwap::LeftEdge() - 5);
    EXPECT_NEAR(incoming->transform().position().y, height, 0.5f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(incoming->superNitro());
    const float camera1 = CameraX();
    const long long entry0 = host::Host::Current().clock().physicsSteps;
    Step(3);
    ASSERT_TRUE(panel->inProcess);
    // The camera is now faster: three physics steps give 10 * 0.02 * 3 = 0.6 units.
    EXPECT_NEAR(CameraX() - camera1, 10 * 0.02f * float(host::Host::Current().clock().physicsSteps - entry0),
                0.01f)
        << "in at 10 units a second";

    // In: caught up with the camera, then everything follows the new plane.
    ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{10}));
    EXPECT_EQ(Shown(), 1);
    struct Check {
        const char* what;
        bool ok;
    };
    // Must come before the table, whose values are worked out as it is built and not in the loop.
    // The speed button entry needs the button already held.
    panel->MotorTurn(true);
    const Check checks[] = {
        {"the panel's car", panel->_carController.get() == incoming},
        {"the current slot", panel->carController[std::size_t(panel->currentCar)].get() == incoming},
        {"the runner's car", runner->carController() == incoming},
        {"the road's car", road->Car() == &incoming->transform()},
        {"the camera's target", follow->mainTarget.get() == &incoming->transform()},
        {"the speed button", incoming->nitro() && !old->nitro()},
        {"its nitros off at the end", !incoming->superNitro()},
        {"no climb", !incoming->upMove && incoming->deadTime == 0},
    };
    for (const Check& c : checks)
        EXPECT_TRUE(c.ok) << c.what;
    const float x = incoming->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(incoming->transform().position().x, x + 5);

    // And back again.
    panel->MotorTurn(false);
    Swap();
    ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{20}));
    EXPECT_EQ(Flown(), old);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(runner->carController(), old);
}

TEST_F(PlaneSwapTest, AClimbHeldAcrossTheSwapStartsNoRollAfterwards) {
    PlaneController* old = Flown();
    host::SceneObject* loop = Face("Loop");
    ASSERT_TRUE(loop);
    Press(host::UiSystem::ScreenPointOf(*loop));
    StepSeconds(1.5f);
    ASSERT_TRUE(old->upMove);
    // Called directly because the finger is still holding the loop button, and the hold has to
    // last across the swap.
    panel->ChangePlane();
    ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{20}));
    // The old plane's hold time must be cleared, or it would return with part of a roll already
    // counted.
    EXPECT_EQ(old->deadTime, 0);
    PlaneController* now = Flown();
    ASSERT_NE(now, old);
    // The finger stays down for another second on the new plane before it is lifted and pressed
    // again.
    StepSeconds(1);
    Release();
    Step(1);
    Press(host::UiSystem::ScreenPointOf(*loop));
    StepSeconds(1.5f);
    // A fresh hold of 1.5 seconds is too short for a roll, and 2.2 seconds is long enough. Any
    // time kept from the earlier hold could start the roll too soon.
    EXPECT_FALSE(now->planeRoll->inJump) << "the hold before the swap does not count";
    StepSeconds(0.7f);
    EXPECT_TRUE(now->planeRoll->inJump);
    Release();
}

TEST_F(PlaneSwapTest, PausingFreezesTheSwapUntilTheGameResumes) {
    Swap();
    StepSeconds(0.3f);
    // The pause comes while the old plane is still leaving. In 3 seconds a running camera would
    // drift 5 * 3 = 15 units, so staying within 0.01 shows that it stands.
    SceneController::stoped() = true;
    const float camera = CameraX();
    StepSeconds(3);
    EXPECT_NEAR(CameraX(), camera, 0.01f);
    EXPECT_TRUE(panel->inProcess);
    EXPECT_FALSE(planes[0]->object().activeSelf());
    SceneController::stoped() = false;
    ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{20}));
    EXPECT_EQ(Flown(), planes[0]);
}

TEST_F(PlaneSwapTest, TheOtherButtonsAreRefusedDuringTheSwap) {
    PlaneController* old = Flown();
    Swap();
    Step(2);
    // Each call would leave a trace if accepted: a jump flag, a climb, or a second count in
    // changeStarts.
    panel->PlaneJump();
    panel->JumpFromPlane();
    panel->DeadPetl(true);
    panel->ChangePlane();
    EXPECT_FALSE(old->planeRollJump->inJump);
    EXPECT_FALSE(old->planeJump->inJump);
    EXPECT_FALSE(old->upMove);
    ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{20}));
    EXPECT_EQ(changeStarts, 1);
}

using PlaneOneSwapTest = missiontest::PlaneTest;

TEST_F(PlaneOneSwapTest, WithOnePlaneTheChangeDoesNothing) {
    // Uses the plain plane fixture, since the swap fixture would already have made two planes.
    MakePlanes(1);
    PlaneController* plane = Flown();
    StepSeconds(0.5f);
    TapUi(*Face("Change"));
    Step(2);
    EXPECT_FALSE(panel->inProcess);
    EXPECT_TRUE(plane->object().activeSelf());
    EXPECT_EQ(follow->mainTarget.get(), &plane->transform());
    const float x = plane->transform().position().x;
    StepSeconds(1);
    // The plane must still be flying under control, covering more than 5 units in a second.
    EXPECT_GT(plane->transform().position().x, x + 5);
}

} // namespace
