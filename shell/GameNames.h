#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"

enum class GameType : int { None = 0, Game = 1, Menu = 2 };

struct GameNameOfScene {
    std::string name;
    int sceneId = 0;
    std::string folderName; // empty means none; the table never sets it
    GameType gameType = GameType::None;
};

// Scene number -> game name and kind. Analytics event names and puzzle settings keys are
// built from these names, so their spelling must not change.
class GameNames {
public:
    static std::vector<GameNameOfScene>& GamesName();

    // Appends the rows without clearing; the look-ups call it only while the list is empty.
    static void GenerateNames();

    static std::string GetGame(int buildindex);         // "No game name" when unknown
    static GameNameOfScene GetGameFull(int buildindex); // all-zero row when unknown
    static GameNameOfScene GetGameName(int buildIndex); // ("No game name", -1) when unknown

    GameNames() = delete;
};

enum class Leng : int { EN = 0, RU = 1, AM = 2 };

struct gameLengState {
    Leng leng = Leng::EN;
    std::string state; // title in that language
    int size = 0;
};

struct GameLang {
    int gameScene = 0;
    host::Color color;
    std::vector<gameLengState> gameStateName;
};

// Per-language game titles, authored as a data asset.
struct GamesNameObject {
    std::vector<GameLang> Games;

    GameLang GetGameOptions(int gameIndex) const;
    std::string GetGameName(Leng leng, int gameIndex) const;
};
