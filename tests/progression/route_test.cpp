/*
 * Checks which mode each level of a road game gets, how difficulty grows with the level count and
 * how finished games are stored. AuthorMap registers a map template, and Presenter builds the
 * presenter that loads it and resets the shared level index. Each GetCurrentMode call then stands
 * for one level: it returns that level's mode and raises the index, which GetParaboledValue reads.
 * The index is static, so the order of these calls matters and its value outlives a presenter.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "progression/MapProgress.h"
#include "tests/progression/ProgressionScene.h"

using namespace vroomtest;

namespace {

// "R" for a regular mode, "B" bonus, "F" final.
std::string Kind(GameModeScene* entry) {
    // The "-" for a missing mode appears in no expected string, so a level without a mode fails
    // the comparison. Any name not listed here counts as regular.
    std::string n = ModeName(entry);
    if (n == "Bonus") return "B";
    if (n == "Final") return "F";
    if (n == "none") return "-";
    return "R";
}

} // namespace

class RouteTest : public ProgressionTest {};

TEST_F(RouteTest, EachLevelGetsItsModeKindByTheCheckpointCount) {
    struct Case {
        int checkpoints;
        // With 5 checkpoints level 3 is the bonus and the final starts at level 4. With 4 the
        // final already takes level 3, so no bonus comes. With 1 level 0 is still regular.
        std::string kinds; // levels 0 to 6
    };
    // An authored count below 1 would divide by zero along the route: it counts as 1.
    for (const Case& c : {Case{5, "RRRBFFF"}, Case{4, "RRRFFFF"}, Case{1, "RFFFFFF"}, Case{0, "RFFFFFF"}}) {
        SCOPED_TRACE(c.checkpoints);
        AuthorMap(c.checkpoints);
        auto& presenter = Presenter();
        std::string kinds;
        for (int level = 0; level < 7; ++level)
            kinds += Kind(presenter.GetCurrentMode());
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(MapPresenter::index(), 7);
        // The list holds one entry more than the count: 5 gives 6, and an authored 0, raised to 1,
        // gives 2.
        EXPECT_EQ(presenter.mapController->checkpoints.size(), std::size_t(std::max(c.checkpoints, 1) + 1));
        // Map and presenter are removed before the next case, so that it meets only its own.
        host::Destroy(presenter.mapController->object());
        host::Destroy(presenter.object());
        Step();
    }
    EXPECT_TRUE(Logged("checkpointsCount 0 is below 1"));
}

TEST_F(RouteTest, RegularModesComeInListOrderFromOneAfterTheDrawnStartAndTheDifficultyRises) {
    AuthorMap();
    auto& presenter = Presenter();
    ASSERT_TRUE(presenter.mapController);
    MapRouter& route = *presenter.mapController->route;
    // The start is drawn at random among the three regular entries, so only its range can be
    // checked before it is fixed for the rest of the test.
    EXPECT_GE(route.currentIndex, 0);
    EXPECT_LT(route.currentIndex, 3);
    route.currentIndex = 2; // a start on the last entry: the first regular level plays the first

    EXPECT_FLOAT_EQ(MapPresenter::GetParaboledValue(100), 50); // before any level
    std::vector<std::string> modes;
    std::vector<float> difficulty;
    for (int level = 0; level < 6; ++level) {
        // The mode is asked for first because that raises the index: level 0 is therefore measured
        // at index 1 and gives 60, not 50.
        modes.push_back(ModeName(presenter.GetCurrentMode()));
        difficulty.push_back(MapPresenter::GetParaboledValue(100));
    }
    // A bonus or final level does not advance the cycle.
    EXPECT_EQ(modes, (std::vector<std::string>{"A", "B", "C", "Bonus", "Final", "Final"}));
    std::vector<float> expected{60, 70, 80, 90, 100, 110};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(difficulty[i], expected[i], 1e-4f) << "level " << i;
    EXPECT_TRUE(Logged("Mode index : 0"));
    EXPECT_TRUE(Logged("Mode index : 2"));
}

TEST_F(RouteTest, DifficultyScalesByTheLevelCountAndStopsAtOneAndAHalf) {
    struct Case {
        int index;
        float value, expected;
    };
    // The factor is 0.5 + 0.1 * index, capped at 1.5. Index 9 gives 1.4 and 10 reaches the cap; 12
    // would give 1.7 but stays at 150. The cap is on the factor, so a negative value scales the
    // same way: -100 at index 1 gives -60.
    for (const Case& c : {Case{0, 100, 50}, Case{1, 100, 60}, Case{5, 100, 100}, Case{9, 100, 140},
                          Case{10, 100, 150}, Case{12, 100, 150}, Case{3, 0, 0}, Case{1, -100, -60}}) {
        MapPresenter::index() = c.index;
        EXPECT_NEAR(MapPresenter::GetParaboledValue(c.value), c.expected, 1e-4f) << c.index << " " << c.value;
    }
    // A new road scene starts counting again.
    MapPresenter::index() = 7;
    AuthorMap();
    // Building the presenter is what must bring the index from 7 back to 0.
    Presenter();
    EXPECT_EQ(MapPresenter::index(), 0);
}

TEST_F(RouteTest, WithOneRegularEntryEveryRegularLevelPlaysIt) {
    // The step after the only entry wraps round to itself; level 3 is still the bonus.
    AuthorMap(5, {{"Test/B"}, "Test/Bonus", "Test/Final"});
    auto& presenter = Presenter();
    std::vector<std::string> modes;
    for (int level = 0; level < 4; ++level)
        modes.push_back(ModeName(presenter.GetCurrentMode()));
    EXPECT_EQ(modes, (std::vector<std::string>{"B", "B", "B", "Bonus"}));
}

TEST_F(RouteTest, AnUnauthoredModeIsLoggedAndTheLevelPlaysTheNextRegularMode) {
    // No bonus, no final, and a regular entry that holds no template.
    AuthorMap(5, {{"Test/A", "Test/B"}, "", ""}, [](host::SceneObject& root) {
        auto& empty =
            host::SceneObject::Create("Empty entry", &root.transform()).AddComponent<GameModeScene>();
        // Inserted at position 1, the empty entry makes the list A, empty, B.
        root.GetComponent<MapRouter>()->gameModeScenes.insert(
            root.GetComponent<MapRouter>()->gameModeScenes.begin() + 1, host::Ref<GameModeScene>(&empty));
    });
    auto& presenter = Presenter();
    presenter.mapController->route->currentIndex = 2; // the next is entry 0
    std::vector<std::string> modes;
    for (int level = 0; level < 6; ++level)
        modes.push_back(ModeName(presenter.GetCurrentMode()));
    // Entry 1 is skipped; the bonus (3) and the final levels (4, 5) take the next regular one.
    EXPECT_EQ(modes, (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
    EXPECT_TRUE(Logged("regular mode 1 is not authored"));
    EXPECT_TRUE(Logged("has no bonus mode"));
    EXPECT_TRUE(Logged("has no final mode"));
}

TEST_F(RouteTest, AMissingOrCorruptMapIsLoggedAndTheChainGoesOnWithoutIt) {
    // A game name outside the table asks for "Map/", which nobody authors.
    {
        auto& presenter = Presenter(GameName(40));
        EXPECT_TRUE(Logged("Map template Map/ is missing"));
        EXPECT_FALSE(presenter.mapController);
        EXPECT_EQ(presenter.GetCurrentMode(), nullptr);
        // The level is counted even though no mode was found.
        EXPECT_EQ(MapPresenter::index(), 1);
        presenter.OpenMap();
        int done = 0;
        presenter.AddProgress([&] { ++done; });
        // Without a map to animate, the callback runs within the call, so whoever waits for it can
        // go on.
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(MapController::inMapAnimation());
        presenter.RestartGame();
        host::Destroy(presenter.object());
        Step();
    }
    // A template without a map controller.
    host().assets().RegisterTemplate("Map/Taxi", [](host::SceneObject& root) {
        host::SceneObject::Create("Scribble", &root.transform());
    });
    auto& presenter = Presenter();
    EXPECT_TRUE(Logged("Map template Map/Taxi has no map controller"));
    EXPECT_EQ(presenter.GetCurrentMode(), nullptr);
    // The step lets the removal of the useless map instance take effect before it is searched for.
    Step();
    EXPECT_EQ(host::FindObject("Taxi(Clone)"), nullptr);
}

TEST_F(RouteTest, EveryFinishedRoadGameAddsOneToTaxiProgress) {
    MapProgress progress;
    EXPECT_EQ(progress.GetProgress("Taxi"), 0);
    // A new object for each call shows that the count lives in the settings, under the name plus
    // "Progress", and not in MapProgress.
    MapProgress().CheckPointPassed("Taxi");
    EXPECT_EQ(host().settings().GetInt("TaxiProgress", -1), 1);
    MapProgress().CheckPointPassed("Taxi");
    EXPECT_EQ(host().settings().GetInt("TaxiProgress", -1), 2);
    Restart();
    EXPECT_EQ(MapProgress().GetProgress("Taxi"), 2);
    MapProgress().ClearProgress("Taxi");
    // Clearing removes the key instead of storing 0; a missing key reads as 0 anyway.
    EXPECT_FALSE(host().settings().HasKey("TaxiProgress"));
}
