/*
 * Answers look-ups from a scene number to a game's name and kind, using a table held in host state
 * and filled on the first look-up. The three GameNames getters share Find and differ in what they
 * return for an unknown number. GamesNameObject works apart from that table: it searches its own
 * authored list for titles by language.
 */
#include "shell/GameNames.h"

#include <algorithm>

#include "platform/core/Host.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct GameNamesState {
    std::vector<GameNameOfScene> GamesName;
};
} // namespace

std::vector<GameNameOfScene>& GameNames::GamesName() {
    return host::Host::Current().State<GameNamesState>().GamesName;
}

namespace {

// The pointer leads into the vector, so it holds only until the list grows or is cleared; the
// getters copy what they need from it at once. A number with no row, such as 7, gives nullptr.
const GameNameOfScene* Find(int buildindex) {
    if (GameNames::GamesName().empty()) GameNames::GenerateNames();
    const auto& rows = GameNames::GamesName();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const GameNameOfScene& row) { return row.sceneId == buildindex; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

// A second call would add every row again. Look-ups would still give the same results, but code
// that walks GamesName would meet duplicates.
void GameNames::GenerateNames() {
    // Kept in authored order; look-ups take the first row with the scene number.
    const struct {
        const char* name;
        int sceneId;
        GameType gameType;
    } rows[] = {
        {"Main Menu", 1, GameType::Menu},
        {"Ambulance", 2, GameType::Game},
        {"Fire", 3, GameType::Game},
        {"Ice-Cream", 4, GameType::Game},
        {"Taxi", 5, GameType::Game},
        {"School", 6, GameType::Game},
        {"Police", 8, GameType::Game},
        {"Monster Truck", 9, GameType::Game},
        {"Plane", 10, GameType::Game},
        {"Boat", 11, GameType::Game},
        {"Train", 12, GameType::Game},
        {"Airport", 16, GameType::Game},
        {"Airport_Switzerland", 14, GameType::Game},
        {"Airport_Maldives", 15, GameType::Game},
        {"Tractor", 19, GameType::Game},
        {"Toy Crane", 20, GameType::Game},
        {"Spy Machine", 21, GameType::Game},
        {"Mining Truck", 22, GameType::Game},
        {"Dump Truck Red", 23, GameType::Game},
        {"MiniBus", 24, GameType::Game},
        {"Manipulator", 25, GameType::Game},
        {"Loader", 26, GameType::Game},
        {"Dump Truck Green", 27, GameType::Game},
        {"Dump Truck Purpule", 28, GameType::Game},
        {"Crane", 29, GameType::Game},
        {"Compact Tractor", 30, GameType::Game},
    };
    // Rows are not sorted by number (16 stands before 14 and 15), so a binary search would not
    // work on this list.
    for (const auto& row : rows)
        GamesName().push_back({row.name, row.sceneId, "", row.gameType});
}

std::string GameNames::GetGame(int buildindex) {
    const GameNameOfScene* row = Find(buildindex);
    return row ? row->name : "No game name";
}

GameNameOfScene GameNames::GetGameFull(int buildindex) {
    const GameNameOfScene* row = Find(buildindex);
    return row ? *row : GameNameOfScene{"", 0, "", GameType::None};
}

// The sceneId of -1 marks a miss here, whereas GetGameFull marks one with 0 and an empty name.
GameNameOfScene GameNames::GetGameName(int buildIndex) {
    const GameNameOfScene* row = Find(buildIndex);
    return row ? *row : GameNameOfScene{"No game name", -1, "", GameType::None};
}

GameLang GamesNameObject::GetGameOptions(int gameIndex) const {
    for (const auto& game : Games)
        if (game.gameScene == gameIndex) return game;
    // All-zero, transparent colour included.
    return GameLang{0, host::Color::clear(), {}};
}

std::string GamesNameObject::GetGameName(Leng leng, int gameIndex) const {
    // -1 is the sceneId that GameNames::GetGameName gives for an unknown scene, so its result can
    // be passed on here.
    if (gameIndex == -1) return "";
    for (const auto& game : Games) {
        if (game.gameScene != gameIndex) continue;
        for (const auto& title : game.gameStateName)
            if (title.leng == leng) return title.state;
        // The first entry for the scene decides: without a title in the requested language the
        // result is empty, with no fallback to another language or to a later entry.
        return "";
    }
    return "";
}
