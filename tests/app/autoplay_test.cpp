// The scripted player of `vroom --autoplay`, end to end: splash, menu, a road game with its
// puzzle, its calls or its own work and every level of its map, and back to the menu.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/Autoplay.h"
#include "content/Content.h"
#include "content/shell/ShellContent.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/Collectable.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"
#include "progression/PuzzleGame.h"
#include "tests/support/HostFixture.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class AutoplayTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        // Today's gift has been given: the daily show stays out of the road games' way.
        host().settings().SetInt("Last_Played_Day_Of_Year", 366);
    }

    // Plays from the splash until the player is done; false when it ran out of frames.
    bool Play(app::Autoplay& player, int maxFrames = 60 * 60 * 30) {
        host().scenes().Load(0);
        for (int i = 0; i < maxFrames && !player.finished(); ++i) {
            player.BeforeFrame();
            Step();
        }
        return player.finished();
    }

    std::vector<std::string> lines;
    app::Autoplay::Report Record() {
        return [this](const std::string& l) { lines.push_back(l); };
    }
    bool Said(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AutoplayTest, PlaysTheTaxiGameFromTheSplashToTheMenuThroughEveryLevel) {
    app::Autoplay player(app::Autoplay::Options(), Record());
    ASSERT_TRUE(Play(player));
    ASSERT_TRUE(player.succeeded()) << player.failure();
    EXPECT_EQ(player.exitCode(), 0);

    // One line per scene change and per finished level.
    EXPECT_TRUE(Said("scene -1 -> 0 (Splash)"));
    EXPECT_TRUE(Said("scene 0 -> 1 (Main Menu)"));
    EXPECT_TRUE(Said("scene 1 -> 5 (Taxi)"));
    EXPECT_TRUE(Said("scene 5 -> 1 (Main Menu)"));
    EXPECT_EQ(player.levelsFinished(), 5); // the taxi's map has five checkpoints
    for (int level = 1; level <= 5; ++level)
        EXPECT_TRUE(Said("level " + std::to_string(level) + " finished"));
    EXPECT_EQ(player.puzzlePartsPlaced(), 3); // the fourth closes the puzzle
    EXPECT_GE(player.callsAccepted(), 1);
    EXPECT_TRUE(Logged("PlacePassinger ")); // the call's passenger rode along
    EXPECT_EQ(player.washes(), 1);          // once, after the first level
    EXPECT_TRUE(Said("washed the car"));
    EXPECT_EQ(player.tunings(), 1); // once, after the wash
    EXPECT_TRUE(Said("tuned the car"));

    // What the run leaves in the settings store.
    auto& s = host().settings();
    EXPECT_GT(s.GetInt("CoinData", 0), 0); // the round's stars, counted into the total
    EXPECT_EQ(s.GetInt("LastCoinData", -1), 0);
    EXPECT_EQ(s.GetInt("TaxiProgress", 0), 1);
    EXPECT_TRUE(s.HasKey("Puzzle_Taxi"));
    EXPECT_EQ(s.GetInt("AppOpendCount", 0), 2); // written at the splash, raised by the tracker

    // The analytics log (each event goes to the product and to the platform service): the
    // game's start, its puzzle, the finish. The catalogue has no event per level; each
    // level's mode load is in the host's log instead.
    std::string log = ReadFile((dataDir / "analytics.jsonl").string());
    auto sent = [&](const std::string& event) {
        return Count(log, "\"event\":\"" + event + "\",\"properties\"");
    };
    EXPECT_EQ(sent("car_selected_taxi"), 1);
    EXPECT_EQ(sent("car_created_taxi"), 1);
    for (int part = 1; part <= 4; ++part)
        EXPECT_EQ(sent("car_part_moved_taxi_" + std::to_string(part)), 1);
    EXPECT_EQ(sent("game_taxi_completed"), 1);
    EXPECT_LT(log.find("car_created_taxi"), log.find("game_taxi_completed"));
    int modes = 0;
    for (auto& l : logs())
        modes += l.size() > 9 && l.compare(l.size() - 9, 9, " GameMode") == 0;
    EXPECT_EQ(modes, 5); // one mode loaded per level
}

TEST_F(AutoplayTest, ASecondRunRemembersThePuzzleAndAddsItsStarsToTheTotal) {
    {
        app::Autoplay first(app::Autoplay::Options(), Record());
        ASSERT_TRUE(Play(first));
        ASSERT_TRUE(first.succeeded()) << first.failure();
    }
    int coins = host().settings().GetInt("CoinData", 0);
    Restart();
    content::Install(host());
    app::Autoplay second(app::Autoplay::Options(), Record());
    ASSERT_TRUE(Play(second));
    ASSERT_TRUE(second.succeeded()) << second.failure();
    EXPECT_EQ(second.puzzlePartsPlaced(), 0); // solved before: the car comes assembled
    EXPECT_GT(host().settings().GetInt("CoinData", 0), coins);
    EXPECT_EQ(host().settings().GetInt("TaxiProgress", 0), 2);
    EXPECT_EQ(host().settings().GetInt("AppOpendCount", 0), 3);
}

// The fire engine: firemen aboard, house fires put out in the close-up, a fire call, and the
// truck's swap once the first fire is out.
TEST_F(AutoplayTest, PlaysTheFireGameWithItsFiresAndOneSwap) {
    app::Autoplay::Options options;
    options.game = 3;
    app::Autoplay player(options, Record());
    ASSERT_TRUE(Play(player));
    ASSERT_TRUE(player.succeeded()) << player.failure();

    EXPECT_TRUE(Said("scene 3 -> 1 (Main Menu)"));
    EXPECT_EQ(player.levelsFinished(), 5);
    EXPECT_EQ(player.washes(), 1);
    EXPECT_EQ(player.tunings(), 1);
    EXPECT_EQ(player.swaps(), 1);
    EXPECT_GE(player.fires(), 2);
    EXPECT_GE(player.callsAccepted(), 1);
    EXPECT_TRUE(Said("fireman 3 aboard"));
    EXPECT_TRUE(Said("fireman 4 aboard")); // called again after the swap
    EXPECT_TRUE(Said("put out fire 1"));
    EXPECT_TRUE(Said("swapped the truck"));
    std::string log = ReadFile((dataDir / "analytics.jsonl").string());
    EXPECT_NE(log.find("\"put_down_fire_duration\""), std::string::npos);
    EXPECT_NE(log.find("\"game_fire_completed\""), std::string::npos);
}

// The games that work by their own order buttons: the same run, the same checks.
struct WorkGame {
    int scene;
    const char* name;    // the scene's and the analytics' name
    const char* work;    // what the player says for each piece of work taken in
    const char* handed;  // what it says when the car hands its work over
    const char* handLog; // the host's log line of the hand-over; none: the vehicle logs none
};

void PrintTo(const WorkGame& g, std::ostream* os) {
    *os << g.name;
}

class AutoplayWorkTest : public AutoplayTest, public testing::WithParamInterface<WorkGame> {};

TEST_P(AutoplayWorkTest, PlaysTheGameFromTheSplashToTheMenuDoingItsWork) {
    const WorkGame& g = GetParam();
    app::Autoplay::Options options;
    options.game = g.scene;
    app::Autoplay player(options, Record());
    ASSERT_TRUE(Play(player));
    ASSERT_TRUE(player.succeeded()) << player.failure();

    std::string name = g.name;
    EXPECT_TRUE(Said("scene 1 -> " + std::to_string(g.scene) + " (" + name + ")"));
    EXPECT_TRUE(Said("scene " + std::to_string(g.scene) + " -> 1 (Main Menu)"));
    EXPECT_EQ(player.levelsFinished(), 5);
    EXPECT_EQ(player.puzzlePartsPlaced(), 3);
    EXPECT_EQ(player.callsAccepted(), 0); // no call missions on these roads
    EXPECT_GE(player.pickedUp(), 2);
    EXPECT_GE(player.deliveries(), 1);
    EXPECT_EQ(player.washes(), 1);
    EXPECT_EQ(player.tunings(), 1);
    EXPECT_EQ(player.swaps(), g.scene == 8 ? 1 : 0); // the police swap their two cars once
    EXPECT_TRUE(Said(g.work));
    EXPECT_TRUE(Said(g.handed));
    if (g.handLog) {
        EXPECT_TRUE(Logged(g.handLog));
    }

    auto& s = host().settings();
    EXPECT_GT(s.GetInt("CoinData", 0), 0);
    EXPECT_TRUE(s.HasKey("Puzzle_" + name));
    EXPECT_EQ(s.GetInt("TaxiProgress", 0), 1); // the one key every road game counts under
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower((unsigned char)c));
    std::string log = ReadFile((dataDir / "analytics.jsonl").string());
    EXPECT_NE(log.find("\"car_created_" + lower + "\""), std::string::npos);
    EXPECT_NE(log.find("\"game_" + lower + "_completed\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Games, AutoplayWorkTest,
    testing::Values(
        WorkGame{2, "Ambulance", "patient 2 aboard", "2 patients taken to the hospital", "CharecterHospital"},
        WorkGame{8, "Police", "runaway 4 caught", "4 runaways taken to the prison", "SetCar : "},
        WorkGame{4, "Ice-Cream", "customer 2 at the counter", "served customer 1 an ice cream", nullptr},
        WorkGame{6, "School", "child 3 aboard", "3 children taken to school", nullptr}),
    [](const testing::TestParamInfo<WorkGame>& info) {
        std::string name;
        for (char c : std::string(info.param.name))
            if (std::isalnum((unsigned char)c)) name += c;
        return name;
    });

// The vehicles without order work: the plane, the boat, the train (its calls), the monster
// truck and the twelve construction vehicles, each to the end of its map and back. The first
// four are washed, not tuned, and swapped for another vehicle once; the construction vehicles
// are tuned and not washed.
class AutoplayVehicleTest : public AutoplayTest, public testing::WithParamInterface<int> {};

TEST_P(AutoplayVehicleTest, PlaysTheGameFromTheSplashToTheMenu) {
    const int scene = GetParam();
    const bool construction = scene >= 19;
    app::Autoplay::Options options;
    options.game = scene;
    app::Autoplay player(options, Record());
    ASSERT_TRUE(Play(player));
    ASSERT_TRUE(player.succeeded()) << player.failure();
    EXPECT_TRUE(Said("scene " + std::to_string(scene) + " -> 1 (Main Menu)"));
    EXPECT_EQ(player.levelsFinished(), 5);
    EXPECT_EQ(player.washes(), construction ? 0 : 1);
    EXPECT_EQ(player.tunings(), construction ? 1 : 0);
    EXPECT_EQ(player.swaps(), construction ? 0 : 1); // each of the others swaps once
    if (scene == 12) {
        EXPECT_GE(player.callsAccepted(), 1); // the train's call level
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, AutoplayVehicleTest,
                         testing::Values(9, 10, 11, 12, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30),
                         [](const testing::TestParamInfo<int>& info) {
                             return "scene" + std::to_string(info.param);
                         });

// A child who never presses the order buttons meets the shapes game of a puzzle box on the
// ambulance's road and drags every piece onto its outline.
TEST_F(AutoplayTest, SolvesTheShapesGameOfAPuzzleBox) {
    app::Autoplay::Options options;
    options.game = 2;
    options.orderWork = false;
    app::Autoplay player(options, Record());
    ASSERT_TRUE(Play(player));
    ASSERT_TRUE(player.succeeded()) << player.failure();
    EXPECT_TRUE(Said("solving the shapes game"));
    EXPECT_EQ(player.shapesPlaced(), 6);
    EXPECT_EQ(player.pickedUp(), 0);
}

// A game whose road stops for good (game time frozen once the puzzle is done) is reported
// once nothing has moved for a while.
TEST_F(AutoplayTest, AGameWhereNothingMovesFailsWithAClearMessage) {
    app::Autoplay::Options options;
    options.stuckSeconds = 30;
    app::Autoplay player(options, Record());
    host().scenes().Load(0);
    for (int i = 0; i < 60 * 200 && !player.finished(); ++i) {
        player.BeforeFrame();
        Step();
        if (player.phase() == app::Autoplay::Phase::Game && player.puzzlePartsPlaced() == 3 &&
            !host::FindComponent<PuzzleGame>())
            host::Time::SetTimeScale(0);
    }
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_EQ(player.failure(), "stuck for 30 s in Taxi at level 1: the car stands still");
    EXPECT_TRUE(Said("FAILED: stuck for 30 s"));
}

// A level whose end can never be reached while the car drives on (every gift and finish item
// is taken away as soon as it appears) is reported once the level has made no progress.
TEST_F(AutoplayTest, ALevelThatNeverEndsIsReportedThoughTheCarDrivesOn) {
    app::Autoplay::Options options;
    options.stuckSeconds = 20;
    app::Autoplay player(options, Record());
    host().scenes().Load(0);
    float firstX = NAN, lastX = NAN;
    for (int i = 0; i < 60 * 300 && !player.finished(); ++i) {
        player.BeforeFrame();
        Step();
        if (player.phase() != app::Autoplay::Phase::Game) continue;
        for (Collectable* c : host::FindComponents<Collectable>())
            if (!c->object().IsTemplate()) host::Destroy(c->object());
        if (auto* runner = host::FindComponent<SceneController>(); runner && runner->carController()) {
            lastX = runner->carController()->transform().position().x;
            if (std::isnan(firstX)) firstX = lastX;
        }
    }
    ASSERT_TRUE(player.finished());
    EXPECT_EQ(player.levelsFinished(), 0);
    EXPECT_EQ(player.failure(),
              "stuck for 20 s in Taxi at level 1: the car drives on but the level does not end");
    EXPECT_GT(lastX - firstX, 100); // it drove all along
}

// A carousel game that is only a picture has nothing to play: the run ends at once.
TEST_F(AutoplayTest, APlaceholderGameWithoutAMapFailsAtOnce) {
    // Every game of the carousel plays now: put the placeholder back in scene 9's place.
    host().scenes().Register(9, "Monster Truck",
                             [](host::Scene& s) { content::shell::BuildPlaceholderGame(s, 9); });
    app::Autoplay::Options options;
    options.game = 9;
    app::Autoplay player(options, Record());
    ASSERT_TRUE(Play(player, 60 * 60));
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_EQ(player.failure(), "scene 9 (Monster Truck) has no map to play: it is a placeholder");
}

TEST_F(AutoplayTest, AGameMissingFromTheCarouselFailsAtOnce) {
    app::Autoplay::Options options;
    options.game = 13; // the test scene has no carousel item
    app::Autoplay player(options, Record());
    ASSERT_TRUE(Play(player, 60 * 60));
    EXPECT_EQ(player.exitCode(), 1);
    EXPECT_EQ(player.failure(), "scene 13 is not on the carousel");
}

// The app itself, as `./run` starts it without a display.
TEST(AutoplayAppTest, TheHeadlessAppPlaysThroughAndExitsZero) {
    std::string dir = testing::TempDir() + "vroom-autoplay-" + std::to_string(::getpid());
    std::string out = dir + ".log";
    std::string cmd =
        std::string(VROOM_BINARY) + " --headless --autoplay --data-dir " + dir + " > " + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::string log = ReadFile(out);
    EXPECT_EQ(rc, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_NE(log.find("autoplay: scene 1 -> 5 (Taxi)"), std::string::npos);
    EXPECT_EQ(Count(log, "autoplay: level "), 5);
    EXPECT_NE(log.find("autoplay: back in the main menu after 5 levels"), std::string::npos);
    std::string settings = ReadFile(dir + "/settings.json");
    EXPECT_NE(settings.find("\"Puzzle_Taxi\""), std::string::npos);
    EXPECT_NE(settings.find("\"TaxiProgress\": 1"), std::string::npos);
    EXPECT_NE(settings.find("\"CoinData\""), std::string::npos);
    // Its calendar is the fixed one of scripted runs, whatever the day it is played on.
    EXPECT_NE(settings.find("\"Last_Played_Day_Of_Year\": 1,"), std::string::npos) << settings;
    std::remove(out.c_str());
    std::system(("rm -rf " + dir).c_str());
}

// `--game N` plays that game; a game that cannot be played, or a bad number, fails clearly.
TEST(AutoplayAppTest, TheGameFlagPlaysTheGameOrSaysWhyNot) {
    struct Case {
        const char* args;
        int rc;
        const char* said;
    };
    const Case cases[] = {
        // One whole game through the app is enough here: every game's full way is played in
        // process by the work tests and by the sanitized autoplays.
        {"--autoplay --game 8", 0, "autoplay: back in the main menu after 5 levels"},
        {"--autoplay --game 9", 0, "autoplay: back in the main menu after 5 levels"},
        {"--autoplay --game 7", 1, "autoplay: FAILED: scene 7 is not on the carousel"},
        {"--autoplay --game two", 2, "bad argument '--game'"},
        {"--autoplay --game -5", 2, "bad argument '--game'"},
        {"--autoplay --game", 2, "bad argument '--game'"},
        {"--game 2", 2, "--game picks the game of --autoplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string dir = testing::TempDir() + "vroom-autoplay-game-" + std::to_string(::getpid());
        std::string out = dir + ".log";
        std::string cmd = std::string(VROOM_BINARY) + " --headless " + c.args + " --data-dir " + dir + " > " +
                          out + " 2>&1";
        int rc = std::system(cmd.c_str());
        std::string log = ReadFile(out);
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), c.rc) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
        EXPECT_NE(log.find(c.said), std::string::npos)
            << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
        std::remove(out.c_str());
        std::system(("rm -rf " + dir).c_str());
    }
}

TEST(AutoplayAppTest, ARunCutShortBeforeTheMenuIsAFailure) {
    std::string dir = testing::TempDir() + "vroom-autoplay-short-" + std::to_string(::getpid());
    std::string out = dir + ".log";
    std::string cmd = std::string(VROOM_BINARY) + " --headless --autoplay --frames 600 --data-dir " + dir +
                      " > " + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::string log = ReadFile(out);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(log.find("autoplay: FAILED: stopped by the frame limit"), std::string::npos) << log;
    std::remove(out.c_str());
    std::system(("rm -rf " + dir).c_str());
}

} // namespace
