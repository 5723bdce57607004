#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/progression/ProgressionContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/Wallet.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Settings.h"
#include "progression/GiftsManager.h"
#include "progression/MapPresenter.h"
#include "progression/PuzzleGame.h"
#include "shell/GameNames.h"
#include "tests/support/DrivingFixture.h"

namespace vroomtest {

// The test road game ("Test", scene 13, with a row of its own in the scene table while the
// test runs): a two-level map (near coins, then a final progress with its gift), the test
// vehicle, the car puzzle and the road items; analytics recorded; an empty main menu
// (scene 1) to return to. OpenGame, SolvePuzzle and CloseGift play it; UseRoute changes
// the levels. Analytics names carry the game as "test".
class RoadGameTest : public DrivingTest {
protected:
    static constexpr int kScene = content::roadgame::kTestScene;

    void SetUp() override {
        DrivingTest::SetUp();
        analytics = RecordProductAnalytics();
        platformAnalytics = RecordPlatformAnalytics();
        content::InstallRoadItems(host());
        content::InstallProgression(host());
        content::InstallRoadGame(host());
        content::roadgame::InstallTestGame(host(), kScene);
        if (!host().scenes().IsRegistered(1)) host().scenes().Register(1, "Main Menu", [](host::Scene&) {});
        GameNames::GetGame(1); // the table is built before the test row joins it
        GameNames::GamesName().push_back({content::roadgame::kTestGameName, kScene, "", GameType::Game});
    }

    // Gives the test game's map another route (before the game opens).
    void UseRoute(content::progression::RouteModes modes) {
        host().assets().RegisterTemplate(
            "Map/" + GameNameText(content::roadgame::kTestMap),
            [modes](host::SceneObject& root) { content::progression::BuildMap(root, modes, 2); });
    }

    // Opens the game; with `solvedBefore` the car puzzle counts as solved in an earlier visit.
    void OpenGame(bool solvedBefore = false) {
        if (solvedBefore) host::settings().SetInt("Puzzle_" + content::roadgame::kTestGameName, 1);
        host().scenes().Load(kScene);
        Step();
    }

    SceneController* Runner() const { return host::FindComponent<SceneController>(); }
    PuzzleGame* Puzzle() const { return host::FindComponent<PuzzleGame>(true); }
    ModuleLoader* Loader() const { return host::FindComponent<ModuleLoader>(); }
    IndefeniteController* Road() const { return host::FindComponent<IndefeniteController>(); }
    Wallet* TheWallet() const { return host::FindComponent<Wallet>(); }
    CarBaseController* Car() const { return Runner() ? Runner()->carController() : nullptr; }
    int ActiveScene() { return host().scenes().ActiveNumber(); }

    // Places every part of the car puzzle as the drag engine does on an accepted drop.
    bool SolvePuzzle(float seconds = 10) {
        PuzzleGame* puzzle = Puzzle();
        if (!puzzle) return false;
        bool done = false;
        auto token = puzzle->OnPuzzleDone.Add([&] { done = true; });
        StepUntil(
            [&] {
                if (done) return true;
                if (auto engine = puzzle->drugObject; engine && engine->transform)
                    puzzle->ConditionThisAction(*engine->transform, *engine->transform);
                return done;
            },
            Seconds{seconds});
        if (puzzle->Alive()) puzzle->OnPuzzleDone.Remove(token);
        return done;
    }

    // Waits for the gift to show and for its show to end by itself.
    bool CloseGift(float seconds = 10) {
        if (!StepUntil([] { return host::FindComponent<GiftsManager>() != nullptr; }, Seconds{seconds}))
            return false;
        return StepUntil(
            [] { return host::FindComponent<GiftsManager>() == nullptr || !GiftsManager::inProcess(); },
            Seconds{seconds});
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& e : analytics->events)
            out.push_back(e.name);
        return out;
    }
    const host::RecordingProductAnalytics::Event* FindEvent(const std::string& name) const {
        for (auto& e : analytics->events)
            if (e.name == name) return &e;
        return nullptr;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    host::RecordingPlatformAnalytics* platformAnalytics = nullptr;
};

} // namespace vroomtest
