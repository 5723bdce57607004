#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/controls/ControllButton.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "missions/boat/BoatController.h"
#include "missions/boat/BoatControlls.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/Washing.h"

using host::SceneObject;

namespace {

// The shipped boat game (scene 11), its puzzle solved before, the tug driving.
class BoatSwapTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(11), 1);
        auto& keeper = SceneObject::Create("BackButtonController");
        keeper.SetActive(false);
        keeper.AddComponent<BackButtonController>().buttonTemplate =
            host().assets().LoadTemplate("Shell/BackButton");
        keeper.SetActive(true);
        host().scenes().Load(11);
        Step();
        ASSERT_TRUE(StepUntil([this] {
            BoatControlls* p = host::FindComponent<BoatControlls>();
            return p && p->boatControllers.size() == 3 && Runner() && Runner()->carController() &&
                   Station() && Station()->spreyController;
        }));
        panel = host::FindComponent<BoatControlls>();
        ASSERT_TRUE(StepUntil([&] { return Shown(Boat(0)) && !Boat(0).inProcess() && Boat(0).motor(); }));
        StepSeconds(1);
    }

    SceneController* Runner() const { return host::FindComponent<SceneController>(); }
    WashingController* Station() const { return host::FindComponent<WashingController>(); }
    BoatController& Boat(int i) const { return *panel->boatControllers[std::size_t(i)]; }
    BoatController* Driven() const { return dynamic_cast<BoatController*>(panel->currentCar()); }
    CameraFollowController& Follow() const { return *panel->cameraFollowController(); }
    static bool Shown(const CarBaseController& car) { return car.object().activeSelf(); }
    int ShownBoats() const {
        int n = 0;
        for (auto& b : panel->boatControllers)
            n += b && Shown(*b);
        return n;
    }
    bool DrivesOn(CarBaseController& car) {
        const float x = car.transform().position().x;
        StepSeconds(2);
        return car.transform().position().x > x + 3;
    }
    // Presses the change button and waits for the swap to end.
    void Swap() {
        ASSERT_TRUE(StepUntil([&] { return !Driven()->inProcess() && !panel->inProcess; }));
        panel->ChangeBoat();
        ASSERT_TRUE(StepUntil([&] { return panel->inProcess; }, Frames{2}));
        ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{30}));
    }

    BoatControlls* panel = nullptr;
};

TEST_F(BoatSwapTest, ThreeBoatsCycleOneLeavingTheViewAndTheNextComingIn) {
    EXPECT_EQ(Driven(), &Boat(0));
    EXPECT_EQ(Boat(0).object().name, "Boat 0");
    EXPECT_EQ(ShownBoats(), 1);
    for (int expected : {1, 2, 0}) {
        SCOPED_TRACE(expected);
        BoatController& old = *Driven();
        Swap();
        EXPECT_EQ(panel->currentBoat, expected);
        EXPECT_EQ(Driven(), &Boat(expected));
        EXPECT_EQ(ShownBoats(), 1);
        EXPECT_TRUE(Shown(Boat(expected)));
        EXPECT_FALSE(Shown(old));
        EXPECT_TRUE(DrivesOn(Boat(expected)));
    }
}

} // namespace
