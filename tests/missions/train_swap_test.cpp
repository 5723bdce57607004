// The train swap: a full train's passenger press sends it out of view, and its waiting empty
// copy comes in and drives on.
#include <gtest/gtest.h>

#include <algorithm>

#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "tests/missions/TrainFixture.h"
#include "workshop/DurtController.h"
#include "workshop/Washing.h"

using host::Ref;
using missiontest::TrainGameTest;
using missiontest::TrainTest;

namespace {

class TrainSwapTest : public TrainTest {
protected:
    // The camera follows the train (its focus point, a part of it).
    bool Followed(const TrainCarController& t) const {
        for (host::Transform* p = follow->tartget.get(); p; p = p->parent())
            if (p == &t.transform()) return true;
        return false;
    }
};

TEST_F(TrainSwapTest, TheFullTrainLeavesTheViewAndTheFreshCopyComesInEmpty) {
    MakeTrain();
    Ref<TrainCarController> old(train);
    Ref<host::SceneObject> copy(train->trainControllerClone);
    ASSERT_TRUE(copy) << "the train keeps a copy from its start";
    EXPECT_EQ(Trains(), 2);
    StartSwap();
    ASSERT_TRUE(panel->_inProcess);
    EXPECT_EQ(follow->tartget.get(), nullptr);
    EXPECT_TRUE(old->superNitro());
    EXPECT_FALSE(old->nitro());
    EXPECT_TRUE(old->inProcess()) << "calls wait for the swap";

    // Out: the camera drifts at 3 units a second while the old train races ahead.
    float camera0 = CameraX();
    StepSeconds(1);
    EXPECT_NEAR(CameraX() - camera0, VehicleSwap::kTrainDrift, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return copy->activeSelf(); }, Seconds{20})) << "the copy never comes";
    EXPECT_GE(old->transform().position().x - CameraX(), 15 - 0.5f);
    TrainCarController* fresh = copy->GetComponent<TrainCarController>();
    EXPECT_LT(fresh->transform().position().x, VehicleSwap::LeftEdge());
    EXPECT_EQ(copy->transform().parent(), old->transform().parent());
    EXPECT_EQ(Shown(*fresh), 0) << "the fresh train arrives empty";

    ASSERT_TRUE(SwapDone());
    EXPECT_FALSE(old) << "the old train is gone";
    EXPECT_EQ(&Driven(), fresh);
    EXPECT_EQ(Trains(), 2) << "the driven train and its one waiting copy";
    EXPECT_LE(std::abs(CameraX() - fresh->transform().position().x), 1.5f);
    EXPECT_TRUE(Followed(*fresh));
    EXPECT_EQ(road->Car(), &fresh->transform());
    EXPECT_EQ(panel->currentCar(), fresh);
    EXPECT_FALSE(fresh->superNitro());
    EXPECT_FALSE(fresh->inProcess());
    ASSERT_TRUE(fresh->durtController());
    EXPECT_TRUE(fresh->durtController()->getDurt);
    panel->TurnNitro(true);
    EXPECT_TRUE(fresh->nitro()) << "Speed acts on the new train";
    panel->TurnNitro(false);

    // The next swap brings the copy the fresh train took, empty again.
    Ref<host::SceneObject> next(fresh->trainControllerClone);
    ASSERT_TRUE(next);
    EXPECT_NE(next.get(), copy.get());
    ASSERT_TRUE(PickUp());
    EXPECT_EQ(Shown(*fresh), 1);
    StartSwap();
    ASSERT_TRUE(SwapDone());
    EXPECT_EQ(&Driven().object(), next.get());
    EXPECT_EQ(Shown(Driven()), 0);
}

// A copy waits hidden and unborn: no creation step (no engine), no copy of its own, so it
// does not copy itself again every frame.
TEST_F(TrainSwapTest, TheCopyWaitsInactiveWithNoCreationStepUntilTheSwapShowsIt) {
    MakeTrain();
    StepSeconds(3);
    ASSERT_TRUE(train->trainControllerClone);
    host::SceneObject& copy = *train->trainControllerClone;
    auto* waiting = copy.GetComponent<TrainCarController>();
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(waiting->engineControlls);
    EXPECT_FALSE(waiting->trainControllerClone);
    EXPECT_EQ(Trains(), 2);
    // Its references point into the copy.
    for (auto& f : waiting->charecters)
        EXPECT_TRUE(f->IsChildOf(copy.transform()));
}

// Over ten minutes with a swap about every 20 s, trains never pile up: three during a swap
// (the leaving one, the new one and its copy), two between.
TEST_F(TrainSwapTest, TrainsDoNotPileUpOverTenMinutesOfSwaps) {
    MakeTrain();
    const float dt = 0.05f;
    int most = Trains(), swaps = 0;
    float clock = 0, nextSwap = 20;
    while (clock < 600) {
        if (clock >= nextSwap && !panel->_inProcess && !Driven().inProcess()) {
            StartSwap();
            ASSERT_TRUE(panel->_inProcess) << "swap " << swaps + 1 << " did not start";
            ++swaps;
            nextSwap = clock + 20;
        }
        Step(1, dt);
        clock += dt;
        most = std::max(most, Trains());
        if (!panel->_inProcess) {
            ASSERT_EQ(Trains(), 2) << "between swaps, at " << clock << " s";
        }
    }
    EXPECT_GE(swaps, 25);
    EXPECT_LE(most, 3);
}

TEST_F(TrainSwapTest, APausedGameFreezesTheSwap) {
    MakeTrain();
    StartSwap();
    StepSeconds(0.5f);
    SceneController::stoped() = true;
    float camera = CameraX();
    StepSeconds(3);
    EXPECT_FLOAT_EQ(CameraX(), camera) << "the camera drifted while paused";
    EXPECT_FALSE(train->trainControllerClone && train->trainControllerClone->activeSelf());
    EXPECT_TRUE(panel->_inProcess);
    EXPECT_EQ(&Driven(), train) << "the swap went on while paused";
    SceneController::stoped() = false;
    ASSERT_TRUE(SwapDone());
    EXPECT_NE(&Driven(), train);
}

// On the shipped scene: the runner pauses and resumes the driven train after a swap, and the
// wash takes it.
TEST_F(TrainGameTest, AfterASwapTheRunnerAndTheWashActOnTheNewTrain) {
    TrainCarController* old = Train();
    Ref<TrainCarController> oldRef(old);
    Seat(*old, 3);
    host::SceneObject* passenger = Button("Passenger");
    ASSERT_TRUE(passenger);
    TapUi(*passenger);
    ASSERT_TRUE(Panel()->_inProcess);
    ASSERT_TRUE(StepUntil([] { return !Panel()->_inProcess; }, Seconds{30}));
    TrainCarController* fresh = Train();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Panel()->trainController.get(), fresh);
    Runner()->StopGame();
    EXPECT_FALSE(fresh->_update) << "the runner stops the driven train";
    Runner()->ResumeGame();
    EXPECT_TRUE(fresh->_update);
    host::SceneObject* wash = Button("Wash");
    ASSERT_TRUE(wash);
    TapUi(*wash);
    auto* station = host::FindComponent<WashingController>();
    ASSERT_TRUE(StepUntil(
        [&] {
            SpreyController* s = station->spreyController.get();
            return station->car.get() == fresh && s && s->carController.get() == fresh;
        },
        Seconds{3}));
}

} // namespace
