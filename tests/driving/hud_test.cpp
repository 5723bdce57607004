// The road games' screen parts on the shipped scenes: the star counter, the progress bar and
// the control bar lie inside the view at any screen size, and follow the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/Coin.h"
#include "driving/coins/CoinPresenter.h"
#include "driving/coins/Wallet.h"
#include "driving/controls/ControllButton.h"
#include "driving/progress/ProgressBar.h"
#include "driving/progress/ProgressbarInterface.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "progression/MapController.h"
#include "progression/MapRouter.h"
#include "shell/GameNames.h"
#include "shell/layout/ClearUI.h"
#include "tests/support/HostFixture.h"

using host::RectTransform;
using host::Screen;
using host::Vector2;
using host::Vector3;

namespace {

// Whether the drawn rectangle lies wholly on the screen.
::testing::AssertionResult OnScreen(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    float w = float(Screen::width()), h = float(Screen::height());
    for (const Vector3& p : c)
        if (p.x < -0.5f || p.x > w + 0.5f || p.y < -0.5f || p.y > h + 0.5f)
            return ::testing::AssertionFailure() << r.object().name << " reaches (" << p.x << ", " << p.y
                                                 << ") on a " << w << " x " << h << " screen";
    return ::testing::AssertionSuccess();
}

Vector2 Centre(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class RoadHudTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
    }

    // Opens a road game with its car puzzle solved in an earlier visit, so the car drives.
    void Open(int scene) {
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(scene), 1);
        host().scenes().Load(scene);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy(); }));
        Step(5);
    }

    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }

    CoinPresenter& Counter() const { return *host::FindComponent<CoinPresenter>(true); }
    ProgressbarInterface& Slide() const { return *host::FindComponent<ProgressbarInterface>(true); }
    ProgressBar& Bar() const { return *host::FindComponent<ProgressBar>(true); }

    // Over a second and a half of driving the bar fills, its car icon moves with it, and both
    // lie inside the view (the bar has slid in).
    void ExpectTheBarAdvances() {
        ProgressBar& progress = Bar();
        RectTransform& icon = *progress._carIcon;
        float value = progress.value();
        float iconX = icon.transform().position().x;
        StepSeconds(1.5f);
        EXPECT_GT(progress.value(), value);
        EXPECT_GT(icon.transform().position().x, iconX);
        EXPECT_TRUE(icon.object().activeInHierarchy());
        EXPECT_TRUE(OnScreen(*Slide().progressbar));
        EXPECT_TRUE(OnScreen(icon));
    }

    void ExpectCounterAndBarInView() {
        CoinPresenter& counter = Counter();
        EXPECT_TRUE(OnScreen(*counter.star));
        EXPECT_TRUE(OnScreen(*counter.coinCountText->object().GetComponent<RectTransform>()));
        EXPECT_TRUE(OnScreen(*Slide().progressbar));
        EXPECT_TRUE(OnScreen(*Bar()._panel));
    }
};

class RoadHudScenesTest : public RoadHudTest, public testing::WithParamInterface<int> {};

TEST_P(RoadHudScenesTest, TheCounterAndTheShownBarLieInTheViewAlsoAfterAResize) {
    Open(GetParam());
    RectTransform& bar = *Slide().progressbar;
    // Waiting above the screen until a progress slides it in.
    Vector3 corners[4];
    bar.GetWorldCorners(corners);
    EXPECT_GE(corners[0].y, float(Screen::height()) - 0.5f);
    Slide().ShowProgressbar(false);
    Step();
    ExpectCounterAndBarInView();
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Screen::SetSize(w, h);
        Step(2);
        ExpectCounterAndBarInView();
    }
}

// The bottom row is the ClearUI's, found among each button's parents; every shown button is
// on the screen and sized for it, at the size the game opened with and after a resize.
TEST_P(RoadHudScenesTest, TheClearUiLaysTheButtonsOutOnTheScreenAtAnySize) {
    Screen::SetSize(1280, 720);
    Open(GetParam());
    ASSERT_TRUE(StepUntil([] { return host::FindComponent<ClearUI>() != nullptr; })); // shown
    auto* layout = host::FindComponent<ClearUI>();
    ASSERT_FALSE(layout->interfaceButtons.empty());
    auto bars = host::FindComponents<ControlButtonsController>(true);
    ASSERT_EQ(bars.size(), 1u);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Screen::SetSize(w, h);
        Step(2);
        for (auto& ref : bars[0]->controllButtons) {
            ControllButton& b = *ref;
            if (!b.object().activeInHierarchy()) continue;
            EXPECT_EQ(b.clearUI.get(), layout) << b.object().name;
            auto& rect = *b.object().GetComponent<RectTransform>();
            EXPECT_TRUE(OnScreen(rect));
            Vector3 c[4];
            rect.GetWorldCorners(c);
            EXPECT_NEAR(c[2].y - c[0].y, float(h) * 160 / 1080, 0.5f) << b.object().name;
        }
        // The row stands on the safe area's bottom, its first button lifted 0.6 of its height.
        RectTransform& first = *layout->interfaceButtons[0];
        float lifted = first.rect().height * first.transform().lossyScale().x * 0.6f;
        for (auto& r : layout->interfaceButtons) {
            if (!r->object().activeInHierarchy()) continue;
            EXPECT_NEAR(r->transform().position().y, lifted, 0.5f) << r->object().name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoadHudScenesTest, testing::Values(2, 5, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "scene" + std::to_string(info.param);
                         });

TEST_F(RoadHudTest, TheTaxiMissionSlidesTheBarInAndItFillsAsTheTaxiDrives) {
    Open(5);
    auto* bar = host::FindComponent<ControlButtonsController>(true);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(StepUntil([&] {
        ControllButton* call = bar->GetMissionButton();
        return call && call->object().activeInHierarchy();
    }));
    Tap(host::UiSystem::ScreenPointOf(bar->GetMissionButton()->object()));
    // The passenger is picked up, then the distance mission begins.
    ASSERT_TRUE(StepUntil([&] { return Bar().value() > 0; }, Seconds{60}));
    ExpectTheBarAdvances();
    ProgressBar& progress = Bar();
    RectTransform& icon = *progress._carIcon;
    // The icon rides on the end of the fill.
    Vector3 fill[4];
    progress._fillBar->GetWorldCorners(fill);
    EXPECT_NEAR(icon.transform().position().x, fill[2].x, 0.5f);

    // The passenger's drop-off, then the final gift's progress: each new progress takes the
    // markers of the one before off the bar.
    auto markers = [&] {
        std::vector<host::SceneObject*> found;
        host::Transform& track = progress._panel->transform();
        for (int i = 0; i < track.childCount(); ++i)
            if (track.GetChild(i)->object().name != "Fill") found.push_back(&track.GetChild(i)->object());
        return found;
    };
    ASSERT_EQ(markers().size(), 1u);
    host::SceneObject* missionMarker = markers()[0];
    std::size_t most = 1;
    ASSERT_TRUE(StepUntil(
        [&] {
            auto now = markers();
            most = std::max(most, now.size());
            return !now.empty() && now.back() != missionMarker;
        },
        Seconds{60}));
    Step();
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(markers().size(), 1u);
}

// The last level of the ambulance's map, played first: the progress-bar mode slides the bar
// in, and the vehicle's picture rides on its fill.
TEST_F(RoadHudTest, TheFinalLevelShowsTheBarWithTheVehicleAsItsCar) {
    host::settings().SetInt("Puzzle_" + GameNames::GetGame(2), 1);
    host().scenes().Load(2);
    Step();
    auto* map = host::FindComponent<MapController>(true);
    ASSERT_TRUE(map && map->route && map->route->finalModeScene);
    map->route->gameModeScenes = {map->route->finalModeScene};
    ASSERT_TRUE(StepUntil([&] { return Bar().value() > 0.05f; }, Seconds{60}));
    ExpectTheBarAdvances();
    RectTransform& icon = *Bar()._carIcon;
    auto* picture = icon.object().GetComponent<host::Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite, MapController::Car());
    EXPECT_TRUE(picture->sprite->texture); // the drawing, not a plain shape
}

TEST_F(RoadHudTest, ACollectedStarFliesToTheCounter) {
    Open(5);
    Wallet& wallet = *host::FindComponent<Wallet>();
    host::Ref<host::Transform> flying;
    wallet.CoinAdded.Add([&](Coin* coin, std::function<void()>) {
        if (!flying && coin) flying = coin->transform();
    });
    ASSERT_TRUE(StepUntil([&] { return bool(flying); }, Seconds{60}));
    int before = wallet.CoinsCount();
    Vector2 last{};
    while (auto* t = flying.get()) {
        last = ScreenOf(t->position());
        Step();
    }
    Vector2 target = Centre(*Counter().coinCountText->object().GetComponent<RectTransform>());
    EXPECT_LT(std::hypot(last.x - target.x, last.y - target.y), 100) << last.x << ", " << last.y;
    EXPECT_EQ(wallet.CoinsCount(), before + 1);
    EXPECT_TRUE(OnScreen(*Counter().star));
}

} // namespace
