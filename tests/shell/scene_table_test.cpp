#include <gtest/gtest.h>

#include <set>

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
    for (int unused : {7, 13, 17, 18, 31})
        EXPECT_FALSE(scenes.IsRegistered(unused)) << unused;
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

} // namespace
