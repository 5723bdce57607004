/*
 * Plays a list of games one after another and judges each by its own result and by what it leaves
 * in the host. BeforeFrame drives this as a small state machine: wait for the menu, settle,
 * sample, start a game, play it, then settle and sample again. The first sample becomes the
 * baseline. A row is pushed when its game starts, filled when the game ends and judged only after
 * the settling; Table and succeeded read those rows.
 */
#include "app/AutoplayAll.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "shell/GameNames.h"
#include "shell/MenuCoinPresenter.h"

namespace app {

namespace {
// Steady time, so a change of the system clock cannot bend the frame rate; only the difference
// between two calls means anything.
double WallSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

std::string Format(const char* format, auto... args) {
    // A longer text is cut at 255 characters, so Table appends the failure text, whose length has
    // no bound, outside this call.
    char line[256];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}
} // namespace

AutoplayAll::Figures AutoplayAll::Figures::Now() {
    host::Host& h = host::Host::Current();
    // Objects of the live scenes: the asset store's templates are a cache, not the game's. Copies
    // keep the "(Clone)" mark on their root's name; the pools' inactive ones count too.
    std::size_t objects = 0, clones = 0;
    std::map<std::string, int> names;
    h.ForEachObject(
        [&](host::SceneObject& o) {
            ++objects;
            ++names[o.name];
            if (o.name.ends_with("(Clone)")) ++clones;
            return false;
        },
        true);
    return {objects, clones, h.routines().WaitingCount(), host::PhysicsWorld::Get().bodyCount(),
            std::move(names)};
}

std::string AutoplayAll::Figures::GrowthFrom(const Figures& menu) const {
    std::string grown;
    // Counts names the menu lacked that now have exactly one object. The count also raises the
    // allowance for routines and for bodies: with 4 routines in the menu and 2 such names, 6 pass
    // and 7 are reported. A new name with 2 objects is growth at once and adds no allowance.
    std::size_t firstUse = 0;
    for (const auto& [name, count] : names) {
        auto it = menu.names.find(name);
        int before = it == menu.names.end() ? 0 : it->second;
        if (before == 0 && count == 1)
            ++firstUse;
        else if (count > before)
            grown += " " + std::to_string(count) + " \"" + name + "\" (menu " + std::to_string(before) + ")";
    }
    if (routines > menu.routines + firstUse)
        grown += " " + std::to_string(routines) + " routines (menu " + std::to_string(menu.routines) + ")";
    if (bodies > menu.bodies + firstUse)
        grown += " " + std::to_string(bodies) + " bodies (menu " + std::to_string(menu.bodies) + ")";
    return grown;
}

std::string AutoplayAll::Figures::Text() const {
    // The widths match four columns of Table's header, so change them together.
    return Format("%7zu %6zu %8zu %6zu", objects, clones, routines, bodies);
}

std::vector<int> AutoplayAll::AllGames() {
    std::vector<int> games = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
    for (int g = 19; g <= 30; ++g)
        games.push_back(g);
    games.insert(games.end(), {16, 14, 15});
    return games;
}

AutoplayAll::AutoplayAll(Options options, ScriptedPlayer::Report report)
    : options_(std::move(options)), report_(std::move(report)) {
    if (!report_) report_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

bool AutoplayAll::succeeded() const {
    if (!finished() || rows_.size() != options_.games.size()) return false;
    for (const auto& row : rows_)
        if (!row.passed) return false;
    return true;
}

void AutoplayAll::BeforeFrame() {
    host::Host& h = host::Host::Current();
    if (settle_ > 0) {
        --settle_;
        return;
    }
    if (settle_ == 0) { // settled in the menu: figures of the menu or of the game just played
        // Cleared first, so that the next frame goes on to the player instead of sampling again.
        settle_ = -1;
        Sample();
        StartNext();
        return;
    }
    if (!menu_) { // the splash: wait for the menu, then let it settle before the first figures
        if (h.scenes().ActiveNumber() == 1) settle_ = options_.settleFrames;
        return;
    }
    if (!player_) return;
    player_->BeforeFrame();
    if (player_->finished()) EndGame();
}

void AutoplayAll::StartNext() {
    if (next_ >= options_.games.size()) return;
    int game = options_.games[next_++];
    host::Host& h = host::Host::Current();
    Row row;
    row.game = game;
    row.name = GameNames::GetGame(game);
    // Pushed before play begins: EndGame and Sample both work on rows_.back(), and a run cut off
    // midway still lists this game, as failed.
    rows_.push_back(row);
    // Starting marks: the counters run on from game to game, so EndGame subtracts these to get one
    // game's share.
    starsBefore_ = MenuCoinPresenter::collectedCoins();
    gameTimeBefore_ = h.clock().gameTime;
    framesBefore_ = h.clock().frame;
    wallBefore_ = WallSeconds();
    Autoplay::Options play;
    play.game = game;
    play.stuckSeconds = options_.stuckSeconds;
    play.maxSeconds = options_.maxSeconds;
    player_.emplace(play, report_);
}

void AutoplayAll::EndGame() {
    host::Host& h = host::Host::Current();
    Row& row = rows_.back();
    row.levels = player_->levelsFinished();
    row.washes = player_->washes();
    row.garage = player_->tunings();
    row.stars = MenuCoinPresenter::collectedCoins() - starsBefore_;
    row.gameSeconds = h.clock().gameTime - gameTimeBefore_;
    double wall = WallSeconds() - wallBefore_;
    // 3600 frames in 12 wall seconds give 300; the check keeps a zero interval from dividing.
    row.framesPerSecond = wall > 0 ? double(h.clock().frame - framesBefore_) / wall : 0;
    row.passed = player_->succeeded();
    row.failure = player_->failure();
    // The results above must be read before the player goes. The run does not count as finished
    // yet, because settle_ is set below and this game still has to be sampled.
    player_.reset();
    // A failed run stops wherever the app was (a stuck car, a dialog left open): the menu is loaded
    // afresh, so that the games after it are still played from the menu.
    if (!row.passed) h.scenes().Load(1);
    settle_ = options_.settleFrames;
}

void AutoplayAll::Sample() {
    Figures now = Figures::Now();
    if (!menu_) {
        // Set once and kept: each game is measured against this same baseline, so something one
        // game leaves behind counts against later games too while it stays.
        menu_ = now;
        report_("autoplay --all: the menu holds " + now.Text() + " (objects clones routines bodies)");
        return;
    }
    Row& row = rows_.back();
    row.figures = now;
    std::string grown = now.GrowthFrom(*menu_);
    // A failed run keeps its own reason; growth can only turn a pass into a failure.
    if (row.passed && !grown.empty()) {
        row.passed = false;
        row.failure = "left more behind than the menu had:" + grown;
    }
    report_("autoplay --all: " + row.name + (row.passed ? ": passed" : ": FAILED: " + row.failure));
}

std::string AutoplayAll::Table() const {
    std::string out =
        Format("%-4s %-24s %6s %5s %6s %6s %8s %7s %7s %6s %8s %6s  %s\n", "game", "name", "levels", "stars",
               "washes", "garage", "seconds", "fps", "objects", "clones", "routines", "bodies", "result");
    if (menu_)
        out += Format("%-4s %-24s %6s %5s %6s %6s %8s %7s ", "1", "menu", "", "", "", "", "", "") +
               menu_->Text() + "  reference\n";
    for (const auto& r : rows_) {
        out +=
            Format("%-4d %-24.24s %6d %5d %6d %6d %8.0f %7.0f ", r.game, r.name.c_str(), r.levels, r.stars,
                   r.washes, r.garage, r.gameSeconds, r.framesPerSecond) +
            r.figures.Text() + "  " +
            (r.passed ? "passed"
                      : "FAILED: " + (r.failure.empty() ? "stopped before the game was over" : r.failure)) +
            "\n";
    }
    int passed = 0;
    double seconds = 0;
    for (const auto& r : rows_) {
        passed += r.passed ? 1 : 0;
        seconds += r.gameSeconds;
    }
    // Counted against the whole list, so a run stopped after 3 passes of the default 25 games
    // reads "3 of 25".
    out += Format("%d of %zu games passed in %.0f s of game time\n", passed, options_.games.size(), seconds);
    return out;
}

} // namespace app
