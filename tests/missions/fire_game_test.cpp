// The fire engine's shipped scene, played through taps on its bar and the close-up's tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireControlls.h"
#include "missions/fire/FirePutOutBehavior.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/GameNames.h"
#include "tests/missions/VehicleGameFixture.h"

namespace {

class FireGameTest : public missiontest::VehicleGameTest {
protected:
    void SetUp() override {
        VehicleGameTest::SetUp();
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(3), 1); // the car puzzle is solved
        Open(3);
        ASSERT_TRUE(
            StepUntil([this] { return Truck() && Truck()->object().activeInHierarchy() && Panel(); }));
        StepSeconds(1.5f);
    }

    static ::CarController* Truck() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? dynamic_cast<::CarController*>(runner->carController()) : nullptr;
    }
    static FireControlls* Panel() { return host::FindComponent<FireControlls>(); }
    static FirePutOutBehavior& CloseUp() { return *Truck()->firePutOutBehavior; }
    static int Aboard() { return int(Truck()->firemanBehaviour->friendCharecter->size()); }
    static bool CloseUpOpen() { return CloseUp().homeUI && CloseUp().homeUI->object().activeInHierarchy(); }
    static host::SceneObject* Button(const std::string& name) {
        for (auto* b : host::FindComponents<ControllButton>())
            if (b->object().name == name && b->object().activeInHierarchy()) return &b->object();
        return nullptr;
    }
    ::testing::AssertionResult DrivesOn() {
        const float x0 = Truck()->transform().position().x;
        StepSeconds(1.5f);
        if (Truck()->transform().position().x < x0 + 1)
            return ::testing::AssertionFailure() << "the truck does not drive on";
        return ::testing::AssertionSuccess();
    }
};

// Three firemen called aboard, a burning house ordered, the hose handed out: the fire goes out
// by itself and the truck drives on with its firemen. The next Fireman press swaps the truck:
// it leaves the view and comes back empty, and firemen can be called again.
TEST_F(FireGameTest, FiremenBoardTheHosePutsTheFireOutAndTheEmptyTruckComesBack) {
    host::SceneObject* fireman = Button("Fireman");
    host::SceneObject* house = Button("House");
    ASSERT_TRUE(fireman && house) << "the bar shows House and Fireman";
    for (int k = 1; k <= 3; ++k) {
        TapUi(*fireman);
        ASSERT_TRUE(StepUntil([&] { return Aboard() == k && !Truck()->inProcess(); }, Seconds{20}))
            << "fireman " << k << " does not board";
    }
    EXPECT_TRUE(Truck()->friend_.empty());

    TapUi(*house);
    ASSERT_TRUE(StepUntil([] { return CloseUpOpen(); }, Seconds{30})) << "no close-up opens";
    ASSERT_TRUE(CloseUp().fireHomeFullTransform);
    EXPECT_EQ(CloseUp().fireCharecter.size(), 4u) << "the giraffe and three firemen";
    ASSERT_FALSE(CloseUp().fireControllers.empty());

    TapUi(CloseUp().homeUI->GetChild(0)->object()); // the hose
    ASSERT_TRUE(StepUntil([] { return CloseUp().instrument == FirePutOutIntrument::shlang; }, Seconds{2}));
    StepSeconds(1);
    ASSERT_FALSE(CloseUp().fireControllers.empty()) << "the fire went out before it could be seen";
    const host::Texture frame = host::Graphics::RenderCamera(*host::Camera::main());
    EXPECT_TRUE(host::WritePng(std::filesystem::path(::testing::TempDir()) / "fire_closeup.png", *frame));
    host::Transform& flame = CloseUp().fireControllers.back()->transform();
    host::Vector3 at = host::Camera::main()->WorldToScreenPoint(flame.position());
    host::Color32 seen = frame->GetPixel(int(at.x), int(at.y));
    EXPECT_GT(seen.r, 180) << "a flame shows on the house";
    EXPECT_LT(seen.b, 140) << "a flame shows on the house";

    ASSERT_TRUE(StepUntil([] { return !CloseUpOpen(); }, Seconds{30})) << "the fire does not go out";
    EXPECT_FALSE(CloseUp().inPuttingOutProcess);
    ASSERT_TRUE(StepUntil([] { return !Truck()->inProcess(); }, Seconds{3}));
    EXPECT_TRUE(DrivesOn());
    EXPECT_EQ(Aboard(), 3) << "the firemen stay aboard";

    TapUi(*fireman);
    ASSERT_TRUE(StepUntil([] { return Panel()->carSwitching; }, Seconds{2})) << "no swap starts";
    bool leftTheView = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            leftTheView = leftTheView || Truck()->transform().position().x > VehicleSwap::RightEdge();
            return !Panel()->carSwitching;
        },
        Seconds{20}));
    EXPECT_TRUE(leftTheView);
    EXPECT_EQ(Aboard(), 0);
    EXPECT_EQ(Truck()->friend_.size(), 3u);
    EXPECT_TRUE(DrivesOn());
    // The road may be showing a gift or the map by now: the child waits for the bar.
    ASSERT_TRUE(
        StepUntil([&] { return fireman->activeInHierarchy() && !Truck()->inProcess(); }, Seconds{40}));
    TapUi(*fireman);
    EXPECT_TRUE(StepUntil([] { return Aboard() == 1 && !Truck()->inProcess(); }, Seconds{20}))
        << "a fireman boards again after the swap";
}

} // namespace

namespace {

// A house ordered with nobody aboard: the giraffe stands alone before it, and the close-up's
// back button (where the app's back button was) leaves it; the truck drives on.
TEST_F(FireGameTest, TheBackButtonLeavesACloseUpWhereTheGiraffeStandsAlone) {
    host::SceneObject* house = Button("House");
    ASSERT_TRUE(house);
    TapUi(*house);
    ASSERT_TRUE(StepUntil([] { return CloseUpOpen(); }, Seconds{30})) << "no close-up opens";
    EXPECT_EQ(CloseUp().fireCharecter.size(), 1u) << "the giraffe alone";
    ASSERT_TRUE(Panel()->fireBackButton && Panel()->fireBackButton->object().activeInHierarchy());
    StepSeconds(0.5f);
    TapUi(Panel()->fireBackButton->object());
    ASSERT_TRUE(StepUntil([] { return !CloseUpOpen() && !Truck()->inProcess(); }, Seconds{3}));
    EXPECT_FALSE(Panel()->fireBackButton->object().activeInHierarchy());
    EXPECT_TRUE(DrivesOn());
}

} // namespace
