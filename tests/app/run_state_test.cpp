// The game's class-level state belongs to one run: it outlives a scene change and is gone
// with the host, so the next run starts as a fresh process does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driving/camera/PerspectiveMove.h"
#include "driving/road/Helper.h"
#include "driving/scene/SceneController.h"
#include "localisation/LocalizationLoader.h"
#include "progression/GiftsManager.h"
#include "progression/MapController.h"
#include "progression/MapPresenter.h"
#include "shell/GameNames.h"
#include "shell/ScreenScroll.h"
#include "tests/support/HostFixture.h"

namespace {

// Pairs a write with a probe for one piece of state. The probe must be false on a fresh host, so
// an entry has to write something other than the starting value: menuActive is set to false and
// probed negated because it starts out true.
struct RunState {
    const char* name;
    std::function<void()> change;
    std::function<bool()> changed;
};

const std::vector<RunState>& States() {
    // Built once and kept for the whole process, across Restart too. The lambdas capture nothing
    // and call the accessors anew each time, so a probe run after Restart reads the new host's
    // state, not a reference kept from the old one.
    static const std::vector<RunState> states = {
        {"menuActive", [] { ScreenScroll::menuActive() = false; },
         [] { return !ScreenScroll::menuActive(); }},
        {"stoped", [] { SceneController::stoped() = true; }, [] { return SceneController::stoped(); }},
        {"map index", [] { MapPresenter::index() = 7; }, [] { return MapPresenter::index() == 7; }},
        {"inMapAnimation", [] { MapController::inMapAnimation() = true; },
         [] { return MapController::inMapAnimation(); }},
        {"gift show", [] { GiftsManager::inProcess() = true; }, [] { return GiftsManager::inProcess(); }},
        {"translations", [] { LocalizationLoader::values()["Play"] = "Spielen"; },
         [] { return !LocalizationLoader::values().empty(); }},
        {"perspective count", [] { PerspectiveMove::count() = 3; },
         [] { return PerspectiveMove::count() == 3; }},
        {"jump curves", [] { Helper::upCurve() = host::AnimationCurve::Constant(0, 1, 2); },
         [] { return Helper::upCurve().has_value(); }},
        {"game names", [] { GameNames::GetGame(1); }, [] { return !GameNames::GamesName().empty(); }},
    };
    return states;
}

class RunStateTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Both scene builders are empty, so the scenes themselves set up nothing that could write
        // the probed state.
        host().scenes().Register(1, "Menu", [](host::Scene&) {});
        host().scenes().Register(2, "Game", [](host::Scene&) {});
        host().scenes().Load(1);
        Step();
    }
};

TEST_F(RunStateTest, KeptAcrossSceneChangesAndGoneWithTheHost) {
    for (const RunState& s : States())
        s.change();
    host().scenes().Load(2);
    Step(2);
    // Also shows that the changes took effect; without this the last loop would pass even if
    // change did nothing.
    for (const RunState& s : States())
        EXPECT_TRUE(s.changed()) << s.name << " lost by a scene change";
    Restart();
    // No change runs after Restart, so a map index still at 7 or a perspective count still at 3
    // can only be left over.
    for (const RunState& s : States())
        EXPECT_FALSE(s.changed()) << s.name << " outlived its host";
}

} // namespace
