// The fire engine's switch-over: with no fireman left to call, the truck drives out of view
// and comes back empty, as if a fresh truck came.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "driving/scene/SceneController.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireControlls.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "tests/missions/FireFixture.h"
#include "workshop/Washing.h"

using host::Ref;
using host::Transform;

namespace {

class FireSwapTest : public missiontest::FireTest {
protected:
    void SetUp() override {
        FireTest::SetUp();
        MakeTruck();
        wash = &camera->AddComponent<WashingController>();
        road->OnCarChangeStart.Add([this] { ++changeStarts; });
        road->OnCarChange.Add([this](Transform*) { ++changes; });
        Step(10);
    }

    float X() const { return truck->transform().position().x; }
    float CameraX() const { return follow->CurrentPosition().x; }
    std::vector<Ref<Transform>>& Aboard() const { return *truck->firemanBehaviour->friendCharecter; }
    void Board() {
        panel->GetFreind();
        ASSERT_TRUE(StepUntil([&] { return !truck->inProcess(); }, Seconds{15}));
    }
    // Steps until the truck is put back left of the view.
    ::testing::AssertionResult StepUntilBack() {
        float last = X();
        return StepUntil(
            [&] {
                bool back = X() < last - 10;
                last = X();
                return back;
            },
            Seconds{20});
    }

    // The camera follows the truck (its focus point, a part of it).
    bool Followed() const {
        for (Transform* t = follow->tartget.get(); t; t = t->parent())
            if (t == &truck->transform()) return true;
        return false;
    }

    WashingController* wash = nullptr;
    int changeStarts = 0, changes = 0;
};

TEST_F(FireSwapTest, TheTruckLeavesTheViewAndComesBackEmptyAndEveryFiremanCanBeCalledAgainInOrder) {
    for (int i = 0; i < 3; ++i)
        Board();
    std::vector<Ref<Transform>> saved = panel->frClone;
    ASSERT_EQ(saved.size(), 3u);
    ASSERT_TRUE(truck->friend_.empty());

    panel->GetFreind(); // nobody left to call
    ASSERT_TRUE(panel->carSwitching);
    EXPECT_EQ(follow->tartget.get(), nullptr);
    EXPECT_EQ(changeStarts, 1);
    EXPECT_TRUE(truck->inProcess());
    EXPECT_FLOAT_EQ(panel->speed, truck->config.speed * 0.4f);
    float leftAtY = truck->transform().position().y;

    // Out: the truck races ahead while the camera drifts at the panel's speed.
    Step(1);
    EXPECT_TRUE(truck->nitro());
    EXPECT_TRUE(truck->superNitro());
    float camera0 = CameraX();
    Step(6);
    EXPECT_NEAR(CameraX() - camera0, panel->speed * 6 * kFrame, 0.05f);
    float out = X();
    auto gone = [&] {
        if (X() > out) out = X();
        return X() < out - 10;
    };
    ASSERT_TRUE(StepUntil(gone, Seconds{20}));
    EXPECT_GE(out, CameraX() + 20 - 1);

    // Back in at the left edge, at the height it left, as a fresh truck.
    EXPECT_NEAR(X(), VehicleSwap::LeftEdge() - 3, 0.2f);
    EXPECT_NEAR(truck->transform().position().y, leftAtY, 0.5f);
    EXPECT_TRUE(truck->object().activeSelf());
    EXPECT_EQ(truck->friend_, saved);
    EXPECT_TRUE(Aboard().empty());
    Transform* friends = truck->friendsTransform.get();
    ASSERT_EQ(friends->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Transform* seat = friends->GetChild(i);
        EXPECT_EQ(seat->object().name, std::to_string(2 - i));
        EXPECT_FALSE(seat->object().activeSelf());
        EXPECT_LT(seat->localScale().x, 0);
    }
    EXPECT_TRUE(panel->carSwitching);
    EXPECT_EQ(road->Car(), &truck->transform());

    // Caught up: followed and carried by the road again.
    ASSERT_TRUE(StepUntil([&] { return !panel->carSwitching; }, Seconds{20}));
    EXPECT_GE(X(), CameraX() - 0.5f);
    EXPECT_TRUE(Followed());
    EXPECT_EQ(road->Car(), &truck->transform());
    EXPECT_EQ(wash->car.get(), truck);
    EXPECT_FALSE(truck->nitro());
    EXPECT_FALSE(truck->superNitro());
    EXPECT_FALSE(truck->inProcess());
    EXPECT_EQ(changeStarts, 1);

    // Every template boards again, in the saved order, on seats "2", "1", "0".
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(truck->friend_.empty());
        EXPECT_EQ(truck->friend_.front(), saved[std::size_t(k)]);
        Transform* seat = friends->FindChild(std::to_string(2 - k));
        ASSERT_TRUE(seat);
        Board();
        EXPECT_EQ(Aboard().back()->parent(), friends);
        EXPECT_GT(Aboard().back()->localScale().x, 0);
        Step(1);
        EXPECT_EQ(friends->childCount(), 3);
    }
    EXPECT_EQ(Aboard().size(), 3u);
    panel->GetFreind();
    EXPECT_TRUE(panel->carSwitching);
}

TEST_F(FireSwapTest, ASecondRequestDuringASwitchOverIsIgnoredAndTheTruckLandsOnTheRoad) {
    auto offset = [&] { return truck->transform().position().y - RoadY(X()).value_or(-100); };
    StepSeconds(1);
    float driving = offset();
    panel->SwitchCars();
    Step(20);
    panel->SwitchCars();
    ASSERT_TRUE(StepUntilBack());
    panel->SwitchCars();
    StepSeconds(1);
    EXPECT_NEAR(offset(), driving, 0.5f); // neither in the ground nor in the air
    ASSERT_TRUE(StepUntil([&] { return !panel->carSwitching; }, Seconds{20}));
    EXPECT_EQ(changeStarts, 1);
    StepSeconds(2);
    EXPECT_EQ(changeStarts, 1);
    EXPECT_NEAR(offset(), driving, 0.5f);
    EXPECT_TRUE(truck->motor());
}

TEST_F(FireSwapTest, PausingTheGameHoldsTheSwitchOver) {
    panel->SwitchCars();
    Step(5);
    SceneController::stoped() = true;
    float camera0 = CameraX();
    float x0 = X();
    StepSeconds(4);
    EXPECT_TRUE(panel->carSwitching);
    EXPECT_FLOAT_EQ(CameraX(), camera0); // the drift stops too
    EXPECT_GE(X(), x0);                  // not brought back while paused
    SceneController::stoped() = false;
    ASSERT_TRUE(StepUntilBack());
    ASSERT_TRUE(StepUntil([&] { return !panel->carSwitching; }, Seconds{20}));
}

// A call mission that asks for a house during a switch-over gets it once the truck is back,
// and hears when its fire is out.
TEST_F(FireSwapTest, ACallMissionDuringTheSwitchOverOrdersItsHouseAfterIt) {
    panel->SwitchCars();
    Step(5);
    Reports reports;
    panel->Mission(reports.Callback());
    FirePutOutBehavior& closeUp = *truck->firePutOutBehavior;
    auto ordered = [&] { return truck->takeBehaviour->isTaking || bool(closeUp.fireHomeTransform); };
    auto backAndOrdered = [&] {
        EXPECT_FALSE(panel->carSwitching && ordered()) << "ordered during the switch-over";
        return !panel->carSwitching;
    };
    ASSERT_TRUE(StepUntil(backAndOrdered, Seconds{30}));
    ASSERT_TRUE(StepUntil([&] { return bool(closeUp.fireHomeTransform); }, Seconds{20}));
    ASSERT_TRUE(StepUntil([&] { return bool(closeUp.OnDone); }, Seconds{5}));
    closeUp.OnDone();
    ASSERT_EQ(reports.items.size(), 1u);
    EXPECT_EQ(reports.items[0].itemType, RoadItemType::charecter);
    EXPECT_FALSE(truck->inProcess());
}

} // namespace
