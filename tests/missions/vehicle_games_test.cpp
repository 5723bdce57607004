// The school bus's and the ice-cream van's shipped scenes: their panels' Wash and Tuning
// buttons lead to the wash and the tuning garage and back to driving.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/MainTab.h"

namespace {

// The test parameter is a scene number. The same number loads the scene and picks the game name
// used in the stored setting, so the two cannot drift apart.
class VehicleGamesTest : public vroomtest::HostTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        // Stored before Load, so the value is already there while the scene starts up.
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(GetParam()), 1);
        host().scenes().Load(GetParam());
        Step();
        // The next wait reads through Garage() and Station() without a null check, so this one
        // must first see both of them and an active car.
        ASSERT_TRUE(StepUntil(
            [this] { return Car() && Car()->object().activeInHierarchy() && Garage() && Station(); }));
        ASSERT_TRUE(StepUntil([this] { return Garage()->ready() && Station()->cameraFollow; }));
        StepSeconds(1);
    }

    // Looked up again at each call, and null while there is no runner, so the waits can poll it
    // during loading.
    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    static CarTuning* Garage() {
        // The search can also return templates. Only an instance that is really in the scene
        // counts, and null means there is none yet.
        for (auto* g : host::FindComponents<CarTuning>())
            if (!g->object().IsTemplate()) return g;
        return nullptr;
    }
    static SpreyController* Station() {
        for (auto* s : host::FindComponents<SpreyController>())
            if (!s->object().IsTemplate()) return s;
        return nullptr;
    }
    static host::SceneObject* Face(ControllButtonType type) {
        // A button hidden by itself or through a parent does not count, so null means the panel
        // does not show this type.
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->controllButtonType == type && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }
    ::testing::AssertionResult DrivesOn() {
        const float x0 = Car()->transform().position().x;
        StepSeconds(1.5f);
        // Driving on needs three things: out of the garage, visible, and at least one unit further
        // right after 1.5 seconds. A car that started at x 10 must have reached 11.
        if (Car()->InGarage || !Car()->object().activeInHierarchy() ||
            Car()->transform().position().x < x0 + 1)
            return ::testing::AssertionFailure() << "the car does not drive on";
        return ::testing::AssertionSuccess();
    }
};

TEST_P(VehicleGamesTest, WashAndTuningLeadToTheirStationsAndBackToDriving) {
    host::SceneObject* wash = Face(ControllButtonType::Wash);
    ASSERT_TRUE(wash) << "the panel shows Wash";
    TapUi(*wash);
    // The station's car reference marks the visit: it is set when the car arrives and empty again
    // once Back has let it go.
    ASSERT_TRUE(StepUntil([] { return bool(Station()->car); }, Seconds{1}));
    StepSeconds(1);
    TapUi(Station()->backButton->object());
    ASSERT_TRUE(StepUntil([] { return !Station()->car; }, Seconds{3}));
    EXPECT_TRUE(DrivesOn());

    host::SceneObject* tuning = Face(ControllButtonType::Tuning);
    ASSERT_TRUE(tuning) << "the panel shows Tuning";
    TapUi(*tuning);
    CarTuning& garage = *Garage();
    ASSERT_TRUE(StepUntil([&] { return garage.carDesing && garage.carDesing->car; }, Seconds{1}));
    // Back is tapped only after the garage has settled, with no tab open and no process running.
    ASSERT_TRUE(StepUntil([&] { return garage.mainTab->currentTab() == nullptr && !garage.inProcess(); },
                          Seconds{1}));
    StepSeconds(0.5f);
    TapUi(garage.backButton->object());
    // Either a missing design or a design without a car counts as having left. The design is
    // tested first because its car is read through it.
    ASSERT_TRUE(StepUntil([&] { return !(garage.carDesing && garage.carDesing->car); }, Seconds{1}));
    EXPECT_TRUE(DrivesOn());
}

// One suite for each scene number, so a failing run names its vehicle.
INSTANTIATE_TEST_SUITE_P(School, VehicleGamesTest, ::testing::Values(6));
INSTANTIATE_TEST_SUITE_P(IceCream, VehicleGamesTest, ::testing::Values(4));

} // namespace
