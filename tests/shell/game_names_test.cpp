/*
 * Checks the scene table behind GameNames and the title lookups of GamesNameObject. GenerateNames
 * fills the table, and a lookup that finds it empty fills it first, so the tests compare rows
 * after an explicit fill, after a lookup and after both. The GamesNameObject test fills an object
 * of its own, so it runs without the host fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"

namespace {

// The table lives in the host: every test starts from the never-looked-up state.
class GameNamesTest : public vroomtest::HostTest {};

// Rows are compared by position, and the position is not the scene number: Airport (16) stands
// before 14 and 15, and 7, 13, 17 and 18 have no row. The spelling of each name counts too.
TEST_F(GameNamesTest, TableHoldsTheScenesInAuthoredOrder) {
    const std::vector<std::pair<std::string, int>> expected = {
        {"Main Menu", 1},
        {"Ambulance", 2},
        {"Fire", 3},
        {"Ice-Cream", 4},
        {"Taxi", 5},
        {"School", 6},
        {"Police", 8},
        {"Monster Truck", 9},
        {"Plane", 10},
        {"Boat", 11},
        {"Train", 12},
        {"Airport", 16},
        {"Airport_Switzerland", 14},
        {"Airport_Maldives", 15},
        {"Tractor", 19},
        {"Toy Crane", 20},
        {"Spy Machine", 21},
        {"Mining Truck", 22},
        {"Dump Truck Red", 23},
        {"MiniBus", 24},
        {"Manipulator", 25},
        {"Loader", 26},
        {"Dump Truck Green", 27},
        {"Dump Truck Purpule", 28},
        {"Crane", 29},
        {"Compact Tractor", 30},
    };
    GameNames::GenerateNames();
    const auto& rows = GameNames::GamesName();
    // A size mismatch must stop the test, because the loop indexes `expected` by the row count.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].first) << i;
        EXPECT_EQ(rows[i].sceneId, expected[i].second) << i;
        EXPECT_EQ(rows[i].folderName, "") << i;
        EXPECT_EQ(rows[i].gameType, i == 0 ? GameType::Menu : GameType::Game) << i;
    }
}

TEST_F(GameNamesTest, LookUpsByScene) {
    EXPECT_EQ(GameNames::GetGame(16), "Airport");
    EXPECT_EQ(GameNames::GetGame(14), "Airport_Switzerland");
    EXPECT_EQ(GameNames::GetGame(28), "Dump Truck Purpule");
    EXPECT_EQ(GameNames::GetGame(1), "Main Menu");
    // Covers the gaps in the numbering and the values just outside it. -1 matters because the
    // fallback row of GetGameName carries that number.
    for (int scene : {0, 7, 13, 17, 18, 31, -1})
        EXPECT_EQ(GameNames::GetGame(scene), "No game name") << scene;

    const GameNameOfScene full = GameNames::GetGameFull(9);
    EXPECT_EQ(full.name, "Monster Truck");
    EXPECT_EQ(full.sceneId, 9);
    EXPECT_EQ(full.gameType, GameType::Game);
    EXPECT_EQ(GameNames::GetGameName(1).gameType, GameType::Menu);
}

// The two lookups signal a missing scene differently: GetGameFull gives scene 0 with no name,
// GetGameName gives scene -1 with a readable text. Code that tests for a miss has to match the
// function it called.
TEST_F(GameNamesTest, MissingScenesGiveTheirOwnFallbackRows) {
    const GameNameOfScene zero = GameNames::GetGameFull(13);
    EXPECT_EQ(zero.name, "");
    EXPECT_EQ(zero.sceneId, 0);
    EXPECT_EQ(zero.folderName, "");
    EXPECT_EQ(zero.gameType, GameType::None);

    const GameNameOfScene named = GameNames::GetGameName(13);
    EXPECT_EQ(named.name, "No game name");
    EXPECT_EQ(named.sceneId, -1);
    EXPECT_EQ(named.folderName, "");
    EXPECT_EQ(named.gameType, GameType::None);
}

TEST_F(GameNamesTest, AnyFirstLookUpBuildsTheTableOnce) {
    const std::vector<void (*)()> firstLookUps = {
        [] { GameNames::GetGame(0); },
        [] { GameNames::GetGameFull(13); },
        [] { GameNames::GetGameName(2); },
    };
    for (std::size_t i = 0; i < firstLookUps.size(); ++i) {
        // Empties the table so that each entry point in turn is the first to look something up.
        GameNames::GamesName().clear();
        firstLookUps[i]();
        EXPECT_EQ(GameNames::GamesName().size(), 26u) << i;
        // Two misses around a hit: a miss on a filled table must not build it again.
        GameNames::GetGame(13);
        GameNames::GetGameFull(5);
        GameNames::GetGameName(99);
        EXPECT_EQ(GameNames::GamesName().size(), 26u) << i;
    }
}

TEST_F(GameNamesTest, GenerateNamesAppendsWithoutClearing) {
    GameNames::GenerateNames();
    GameNames::GenerateNames();
    // Two fills of 26 rows give 52. The lookup that follows finds its scene among the duplicates
    // and adds no rows.
    EXPECT_EQ(GameNames::GamesName().size(), 52u);
    EXPECT_EQ(GameNames::GetGame(16), "Airport");
    EXPECT_EQ(GameNames::GamesName().size(), 52u);
}

TEST(GamesNameObject, FindsTitlesByLanguageAndScene) {
    GamesNameObject asset;
    // Scene 5 appears twice, and its first entry has two English titles, so both kinds of
    // duplicate are covered: "Taxi" wins over "Cab".
    asset.Games = {
        {-1, host::Color{1, 1, 1, 1}, {{Leng::EN, "Hidden", 10}}},
        {5,
         host::Color{1, 0, 0, 1},
         {{Leng::RU, "Такси", 30}, {Leng::EN, "Taxi", 40}, {Leng::EN, "Cab", 50}}},
        {5, host::Color{0, 1, 0, 1}, {{Leng::AM, "Second", 60}}},
    };

    EXPECT_EQ(asset.GetGameName(Leng::EN, 5), "Taxi");
    EXPECT_EQ(asset.GetGameName(Leng::RU, 5), "Такси");
    // Only the first entry for a scene is searched.
    EXPECT_EQ(asset.GetGameName(Leng::AM, 5), "");
    EXPECT_EQ(asset.GetGameName(Leng::EN, 6), "");
    // An entry for -1 exists with an English title, yet asking for -1 must still give nothing.
    EXPECT_EQ(asset.GetGameName(Leng::EN, -1), "");

    const GameLang found = asset.GetGameOptions(5);
    // Red comes from the first entry for scene 5; green would mean the second was taken.
    EXPECT_EQ(found.color, host::Color::red());
    EXPECT_EQ(found.gameStateName.size(), 3u);

    const GameLang missing = asset.GetGameOptions(6);
    EXPECT_EQ(missing.gameScene, 0);
    EXPECT_EQ(missing.color, host::Color::clear());
    EXPECT_TRUE(missing.gameStateName.empty());
}

} // namespace
