#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "shell/GameNames.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

using SceneTableTest = ShellTest;

// The registered scenes are the scene-number table's, under its names; the unused numbers
// stay free.
TEST_F(SceneTableTest, EveryGameOfTheTableIsRegisteredUnderItsName) {
    const auto& scenes = host().scenes();
    EXPECT_EQ(scenes.NameOf(0), "Splash");
    EXPECT_EQ(scenes.NameOf(1), "Main Menu");
    std::set<int> games;
    for (const GameNameOfScene& row : GameNames::GamesName()) {
        EXPECT_EQ(scenes.NameOf(row.sceneId), row.name) << row.sceneId;
        games.insert(row.sceneId);
    }
    EXPECT_EQ(games.size(), 26u);
    for (int unused : {7, 17, 18, 31})
        EXPECT_FALSE(scenes.IsRegistered(unused)) << unused;
    // The stand-alone ice-cream car's test scene: registered, in no menu and under no game name.
    EXPECT_EQ(scenes.NameOf(13), "Test");
    EXPECT_EQ(games.count(13), 0u);
}

// Every game scene opens by its number and holds the marker the back button returns by.
TEST_F(SceneTableTest, EveryGameSceneOpensWithAWayBackToTheMenu) {
    for (const GameNameOfScene& row : GameNames::GamesName()) {
        if (row.gameType != GameType::Game) continue;
        host().scenes().Load(row.sceneId);
        Step();
        EXPECT_EQ(host().scenes().ActiveNumber(), row.sceneId) << row.name;
        SceneObject* marker = FindWithTag("SceneType");
        ASSERT_NE(marker, nullptr) << row.name;
        EXPECT_EQ(marker->name, "Back_1") << row.name;
    }
}

// The real menu's ring holds the 22 road games, 2 to 6, 8 to 12 and 19 to 30, in number order;
// the airport worlds are not on it.
TEST_F(SceneTableTest, TheMenusRingHoldsTheRoadGamesInNumberOrder) {
    std::vector<int> expected;
    for (int n = 2; n <= 30; ++n)
        if (n != 7 && n != 13 && (n < 14 || n > 18)) expected.push_back(n);
    host().scenes().Load(1);
    ASSERT_TRUE(StepUntil([&] { return Carousel() && Carousel()->start; }));
    std::vector<int> ring;
    for (const auto& item : Carousel()->scrollItems)
        ring.push_back(item.gameIndex);
    EXPECT_EQ(ring, expected);
}

} // namespace
