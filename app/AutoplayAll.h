#pragma once
// `vroom --autoplay --all`: the scripted player plays every game of the carousel and every
// airport world in turn in one host, from the splash to the last return to the menu. After each
// game it waits a moment in the menu and compares the host's live figures (objects, clones,
// routines, physics bodies) with the menu's before the first game: a game that leaves more
// behind than the menu had fails, as one that fails its own run does. A singleton the games make
// on first use (analytics, tweens) is no growth: an object of a name the menu lacked is allowed
// once, with a routine or body of its own; a second one of that name, or one more of a name the
// menu has, is growth.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace app {

class AutoplayAll {
public:
    // What the host holds in the menu between games.
    struct Figures {
        std::size_t objects = 0, clones = 0, routines = 0, bodies = 0;
        std::map<std::string, int> names; // objects of the live scenes by name
        static Figures Now();
        // What grew over the menu's figures, or empty.
        std::string GrowthFrom(const Figures& menu) const;
        std::string Text() const;
    };

    struct Row {
        int game = 0;
        std::string name;
        int levels = 0, stars = 0, washes = 0, garage = 0;
        double gameSeconds = 0;
        double framesPerSecond = 0; // wall clock, as the process ran them
        Figures figures;
        bool passed = false;
        std::string failure;
    };

    struct Options {
        std::vector<int> games = AllGames();
        double stuckSeconds = 120;
        double maxSeconds = 3600; // each game's run
        int settleFrames = 60;    // in the menu after a game, before its figures are taken
    };

    // The ring's games (2-6, 8-12, 19-30), then the airport world and its two season prologues.
    static std::vector<int> AllGames();

    explicit AutoplayAll(Options options, ScriptedPlayer::Report report = nullptr);

    // Once before every frame of the host.
    void BeforeFrame();

    bool finished() const { return next_ >= options_.games.size() && !player_ && settle_ < 0; }
    bool succeeded() const;
    const std::vector<Row>& rows() const { return rows_; }
    const std::optional<Figures>& menuFigures() const { return menu_; }
    // The table of the run, one line a game, with the menu's figures on top.
    std::string Table() const;

private:
    void StartNext();
    void EndGame();
    void Sample();

    Options options_;
    ScriptedPlayer::Report report_;
    std::optional<Autoplay> player_;
    std::optional<Figures> menu_;
    std::vector<Row> rows_;
    std::size_t next_ = 0;
    int settle_ = -1; // frames left in the menu before the row's figures are taken
    int starsBefore_ = 0;
    double gameTimeBefore_ = 0;
    long long framesBefore_ = 0;
    double wallBefore_ = 0;
};

} // namespace app
