/*
 * Runs the real boat scene from its loading through boat swaps, a pause and washes. SetUp loads
 * the scene and waits until the panel, its three boats, the runner and the wash station exist and
 * boat 0 is shown with its motor on. The tests then press the panel's own methods and step the
 * game until inProcess or the station's car shows that the sequence is over. The helpers look up
 * or read live state, so Driven() changes its answer during a swap, while Boat(i) keeps naming the
 * same list entry.
 */
#include <gtest/gtest.h>

#include <cmath>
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
    // Content and the solved-puzzle setting must be in place before scene 11 loads, and the back
    // button keeper is made ahead of it too.
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(11), 1);
        auto& keeper = SceneObject::Create("BackButtonController");
        // The object stays inactive while the component is added and given its template, so it
        // becomes active with buttonTemplate already set.
        keeper.SetActive(false);
        keeper.AddComponent<BackButtonController>().buttonTemplate =
            host().assets().LoadTemplate("Shell/BackButton");
        keeper.SetActive(true);
        host().scenes().Load(11);
        Step();
        // The scene's parts may appear over several frames. The && order matters: the panel,
        // runner and station are tested for null before anything is read through them.
        ASSERT_TRUE(StepUntil([this] {
            BoatControlls* p = host::FindComponent<BoatControlls>();
            return p && p->boatControllers.size() == 3 && Runner() && Runner()->carController() &&
                   Station() && Station()->spreyController;
        }));
        panel = host::FindComponent<BoatControlls>();
        // Boat() reads through panel, so this wait can come only after panel is assigned.
        ASSERT_TRUE(StepUntil([&] { return Shown(Boat(0)) && !Boat(0).inProcess() && Boat(0).motor(); }));
        StepSeconds(1);
    }

    SceneController* Runner() const { return host::FindComponent<SceneController>(); }
    WashingController* Station() const { return host::FindComponent<WashingController>(); }
    BoatController& Boat(int i) const { return *panel->boatControllers[std::size_t(i)]; }
    // Gives null when the current car is not a BoatController, so compare it or be sure of it
    // before dereferencing.
    BoatController* Driven() const { return dynamic_cast<BoatController*>(panel->currentCar()); }
    CameraFollowController& Follow() const { return *panel->cameraFollowController(); }
    static bool Shown(const CarBaseController& car) { return car.object().activeSelf(); }
    int ShownBoats() const {
        int n = 0;
        // An empty entry in the list counts as not shown and is not dereferenced.
        for (auto& b : panel->boatControllers)
            n += b && Shown(*b);
        return n;
    }
    // Lets two seconds of game time pass, so the caller's scene moves on too. More than 3 units in
    // that time means an average above 1.5 units per second to the right.
    bool DrivesOn(CarBaseController& car) {
        const float x = car.transform().position().x;
        StepSeconds(2);
        return car.transform().position().x > x + 3;
    }
    // Presses the change button and waits for the swap to end.
    void Swap() {
        // A press on a busy boat or during another process is dropped, so wait for both to clear
        // first.
        ASSERT_TRUE(StepUntil([&] { return !Driven()->inProcess() && !panel->inProcess; }));
        panel->ChangeBoat();
        // The start must be seen before the end is awaited; otherwise a dropped press would pass
        // at once, with inProcess still false. A failed ASSERT leaves only this helper, not the
        // calling test, which is why callers check Driven() afterwards.
        ASSERT_TRUE(StepUntil([&] { return panel->inProcess; }, Frames{2}));
        ASSERT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{30}));
    }

    BoatControlls* panel = nullptr;
};

TEST_F(BoatSwapTest, ThreeBoatsCycleOneLeavingTheViewAndTheNextComingIn) {
    EXPECT_EQ(Driven(), &Boat(0));
    EXPECT_EQ(Boat(0).object().name, "Boat 0");
    EXPECT_EQ(ShownBoats(), 1);
    // Three swaps from boat 0 go through the whole list and wrap from 2 back to 0.
    for (int expected : {1, 2, 0}) {
        SCOPED_TRACE(expected);
        // Bound before the swap, because Driven() names the new boat afterwards.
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

// On the water the tug cruises about as fast as the cars, and nitro speeds it up.
TEST_F(BoatSwapTest, TheBoatCruisesOnTheWaterAndNitroSpeedsItUp) {
    BoatController& boat = *Driven();
    // Average speed over two seconds, after three to settle: 16 units covered give 8 units per
    // second, which would lie inside the 6 to 12 allowed for cruising.
    auto speed = [&] {
        StepSeconds(3); // settle at the new speed
        const float x = boat.transform().position().x;
        StepSeconds(2);
        return (boat.transform().position().x - x) / 2;
    };
    const float cruise = speed();
    EXPECT_GT(cruise, 6);
    EXPECT_LT(cruise, 12);
    panel->MotorTurn(true);
    // The bound is relative to the measured cruise: with a cruise of 8, nitro must bring more than
    // 16.
    EXPECT_GT(speed(), 2 * cruise);
    panel->MotorTurn(false);
}

// After a swap everything that follows the driven boat follows the new one.
TEST_F(BoatSwapTest, AfterASwapTheRunnerCameraRoadAndButtonsActOnTheNewBoat) {
    BoatController& old = Boat(0);
    Swap();
    BoatController& boat = Boat(1);
    ASSERT_EQ(Driven(), &boat);
    EXPECT_EQ(Runner()->carController(), &boat);
    EXPECT_EQ(Follow().mainTarget.get(), &boat.transform());
    EXPECT_EQ(panel->indefeniteController()->Car(), &boat.transform());
    EXPECT_EQ(panel->button->sprite, panel->buttons[1]);
    EXPECT_FALSE(boat.nitro() || boat.superNitro()) << "the swap's nitros are off";
    EXPECT_FALSE(old.nitro() || old.superNitro());

    struct Check {
        const char* name;
        std::function<bool()> holds;
    };
    // The checks run in order on one scene, so those that stop the game or turn nitro on undo it
    // before they return.
    const Check checks[] = {
        {"the runner stops and resumes it",
         [&] {
             Runner()->StopGame();
             // The old boat must keep _update set while the new one loses it, which shows that the
             // stop reaches the runner's current boat and not the one swapped out.
             bool stopped = !boat._update && old._update;
             Runner()->ResumeGame();
             return stopped && boat._update;
         }},
        {"the speed button speeds it up",
         [&] {
             panel->MotorTurn(true);
             bool on = boat.nitro() && !old.nitro();
             panel->MotorTurn(false);
             return on && !boat.nitro();
         }},
        {"the camera keeps up with it",
         [&] {
             StepSeconds(3);
             return std::fabs(Follow().CurrentPosition().x - boat.transform().position().x) < 20;
         }},
    };
    for (const Check& c : checks)
        EXPECT_TRUE(c.holds()) << c.name;
}

// The wash button shows only for a boat with a dirt layer.
TEST_F(BoatSwapTest, TheWashButtonFollowsWhetherTheNewBoatHasADirtLayer) {
    // Boat 1 loses its layer while boat 2 keeps its own, so the two swaps below see the button
    // hidden and then shown again. The reference is tested after a Step, once the destruction has
    // been carried out.
    host::Destroy(*Boat(1).durtController());
    Step();
    ASSERT_FALSE(Boat(1).durtController());
    auto wash = [&] { return panel->controlButtonsController->GetButton(ControllButtonType::Wash); };
    for (auto [index, shown] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(index);
        Swap();
        ASSERT_EQ(Driven(), &Boat(index));
        EXPECT_EQ(wash()->object().activeSelf(), shown);
    }
}

// Paused, the swap holds where it is and goes on when the game resumes.
TEST_F(BoatSwapTest, APausedGameFreezesTheSwap) {
    // Pressed directly, since Swap() would return only after the process had ended.
    panel->ChangeBoat();
    StepSeconds(0.5f);
    ASSERT_TRUE(panel->inProcess);
    Runner()->StopGame();
    ASSERT_TRUE(SceneController::stoped());
    const float camera = Follow().CurrentPosition().x;
    const int index = panel->currentBoat;
    // Five seconds would carry an unpaused swap well along; camera, index and inProcess must all
    // stay as they were.
    StepSeconds(5);
    EXPECT_FLOAT_EQ(Follow().CurrentPosition().x, camera);
    EXPECT_EQ(panel->currentBoat, index);
    EXPECT_TRUE(panel->inProcess);
    Runner()->ResumeGame();
    EXPECT_TRUE(StepUntil([&] { return !panel->inProcess; }, Seconds{30}));
    // One press still moves on by one boat: the pause neither cancels the swap nor repeats it.
    EXPECT_EQ(Driven(), &Boat(1));
}

// The new boat comes in left of the view at half its height, driving.
TEST_F(BoatSwapTest, TheNewBoatEntersLeftOfTheViewAndDrives) {
    panel->ChangeBoat();
    host::Vector3 entry;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Recomputed on each test of the condition, so entry belongs to the frame in which
            // currentBoat became 1. Taken later, it would have moved with the camera.
            entry = VehicleSwap::ScreenPoint(0, float(host::Screen::height()) / 2);
            return panel->currentBoat == 1;
        },
        Seconds{20}));
    BoatController& boat = Boat(1);
    EXPECT_TRUE(Shown(boat));
    EXPECT_TRUE(Shown(Boat(0))) << "the old boat stays shown until the end";
    // With the view's left edge at x = 40, the boat must be between 34 and 36.
    EXPECT_NEAR(boat.transform().position().x, entry.x - 5, 1);
    EXPECT_NEAR(boat.transform().position().y, entry.y, 1);
    EXPECT_EQ(boat.rigidbody()->type(), host::BodyType::Dynamic);
    // Both nitros are on while the boat comes in; they are off again once the swap is over.
    EXPECT_TRUE(boat.nitro() && boat.superNitro());
}

// The wash always takes boat 0; with another boat driven, that one waits hidden and comes
// back; a refused wash hides nothing and sets no end action.
TEST_F(BoatSwapTest, TheWashTakesBoatZeroAndARefusalLeavesTheDrivenBoatDriving) {
    SpreyController& station = *Station()->spreyController;
    BoatController& zero = Boat(0);
    // One full wash of boat 0: press, wait until the station holds it, let it settle, send it
    // back, then wait until the station is empty and the boat no longer busy.
    auto washAndBack = [&] {
        panel->BoatWashing();
        ASSERT_TRUE(StepUntil([&] { return station.car.get() == &zero.transform(); }, Seconds{5}));
        StepSeconds(1.5f);
        station.BackToCar();
        ASSERT_TRUE(StepUntil([&] { return !station.car && !zero.inProcess(); }, Seconds{10}));
        StepSeconds(1.5f);
    };
    {
        SCOPED_TRACE("boat 0 driven");
        washAndBack();
        EXPECT_TRUE(Shown(zero));
        EXPECT_TRUE(zero.particleSystem->object().activeSelf());
        EXPECT_TRUE(DrivesOn(zero));
    }
    Swap();
    BoatController& driven = Boat(1);
    {
        SCOPED_TRACE("boat 1 driven");
        panel->BoatWashing();
        ASSERT_TRUE(StepUntil([&] { return station.car.get() == &zero.transform(); }, Seconds{5}));
        EXPECT_FALSE(Shown(driven)) << "it waits hidden";
        EXPECT_FALSE(zero.particleSystem->object().activeSelf());
        StepSeconds(1.5f);
        station.BackToCar();
        // Here the end is marked by the driven boat being shown again, as boat 0 goes back to
        // being hidden.
        ASSERT_TRUE(StepUntil([&] { return !station.car && Shown(driven); }, Seconds{10}));
        StepSeconds(1.5f);
        EXPECT_FALSE(Shown(zero));
        // Its spray was switched off for the wash and must be on again even though the boat is
        // hidden, ready for its next turn.
        EXPECT_TRUE(zero.particleSystem->object().activeSelf());
        EXPECT_EQ(ShownBoats(), 1);
    }

    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"the game stopped", [&](bool on) { SceneController::stoped() = on; }},
        {"boat 0 busy", [&](bool on) { VehicleSwap::Busy(zero, on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The washes above may have left an end action behind; cleared here, whatever is found
        // afterwards was set by the refused press.
        station.action = nullptr;
        c.set(true);
        panel->BoatWashing();
        // The obstacle is lifted before the Step, so a press that was merely postponed would start
        // its wash now and fail the checks.
        c.set(false);
        Step();
        EXPECT_FALSE(station.car);
        EXPECT_TRUE(Shown(driven));
        EXPECT_TRUE(zero.particleSystem->object().activeSelf());
        EXPECT_FALSE(station.action) << "no end action";
        EXPECT_TRUE(DrivesOn(driven));
    }
}

} // namespace
