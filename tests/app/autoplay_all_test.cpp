// `vroom --autoplay --all`: every game in turn in one host, a table of the run, and the check that
// each game leaves the menu's figures as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>

#include "app/AutoplayAll.h"
#include "content/Content.h"
#include "driving/car/CarBaseController.h"
#include "platform/core/SceneObject.h"
#include "tests/support/HostFixture.h"

namespace {

class AutoplayAllTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host().settings().SetInt("Last_Played_Day_Of_Year", 366); // the daily gift stays away
    }

    // From the splash until the player is done; `eachFrame` runs before every frame.
    bool Play(app::AutoplayAll& all, const std::function<void()>& eachFrame = nullptr,
              int maxFrames = 60 * 60 * 60) {
        host().scenes().Load(0);
        for (int i = 0; i < maxFrames && !all.finished(); ++i) {
            if (eachFrame) eachFrame();
            all.BeforeFrame();
            Step();
        }
        return all.finished();
    }

    static app::AutoplayAll::Options Games(std::vector<int> games) {
        app::AutoplayAll::Options o;
        o.games = std::move(games);
        return o;
    }
    app::ScriptedPlayer::Report Quiet() {
        return [](const std::string&) {};
    }
};

TEST_F(AutoplayAllTest, PlaysGamesInTurnAndEachReturnsTheMenusFigures) {
    app::AutoplayAll all(Games({5, 14}), Quiet());
    ASSERT_TRUE(Play(all));
    ASSERT_TRUE(all.succeeded()) << all.Table();
    ASSERT_TRUE(all.menuFigures());
    const auto& menu = *all.menuFigures();
    EXPECT_GT(menu.objects, 0u);
    ASSERT_EQ(all.rows().size(), 2u);
    const auto& taxi = all.rows()[0];
    EXPECT_EQ(taxi.game, 5);
    EXPECT_GT(taxi.levels, 0);
    EXPECT_GT(taxi.stars, 0);
    EXPECT_GT(taxi.gameSeconds, 10);
    EXPECT_GT(taxi.framesPerSecond, 0);
    EXPECT_EQ(all.rows()[1].game, 14);
    for (const auto& row : all.rows()) {
        EXPECT_TRUE(row.passed) << row.name << ": " << row.failure;
        EXPECT_EQ(row.figures.GrowthFrom(menu), "") << row.name;
    }
    std::string table = all.Table();
    EXPECT_NE(table.find("game"), std::string::npos);
    EXPECT_NE(table.find("reference"), std::string::npos);
    EXPECT_NE(table.find("2 of 2 games passed"), std::string::npos) << table;
}

// An object each game leaves behind, kept across scenes, is a leak the run must report: once it may be a
// singleton made on first use, twice it is growth.
TEST_F(AutoplayAllTest, AGameThatLeavesAnObjectBehindEveryTimeFails) {
    app::AutoplayAll all(Games({5, 5}), Quiet());
    int planted = 0;
    bool inGame = false;
    ASSERT_TRUE(Play(all, [&] {
        bool now = host().scenes().ActiveNumber() == 5;
        if (now && !inGame) {
            host::SceneObject::Create("left behind").KeepAcrossScenes();
            ++planted;
        }
        inGame = now;
    }));
    ASSERT_EQ(planted, 2);
    ASSERT_EQ(all.rows().size(), 2u);
    EXPECT_FALSE(all.succeeded());
    EXPECT_TRUE(all.rows()[0].passed) << all.rows()[0].failure;
    EXPECT_FALSE(all.rows()[1].passed);
    EXPECT_NE(all.rows()[1].failure.find("2 \"left behind\" (menu 0)"), std::string::npos)
        << all.rows()[1].failure;
    EXPECT_NE(all.Table().find("1 of 2 games passed"), std::string::npos);
}

// A failed game stops wherever it was: the menu is loaded afresh, and the games after it are still
// played from the menu instead of failing one after the other.
TEST_F(AutoplayAllTest, AFailedGameLeavesTheGamesAfterItToBePlayed) {
    auto options = Games({5, 5});
    options.stuckSeconds = 30;
    app::AutoplayAll all(options, Quiet());
    bool stopped = false;
    ASSERT_TRUE(Play(all, [&] {
        if (stopped || host().scenes().ActiveNumber() != 5) return;
        if (auto* car = host::FindComponent<CarBaseController>()) {
            host::Destroy(car->object()); // the first taxi has nothing left to drive
            stopped = true;
        }
    }));
    ASSERT_TRUE(stopped);
    ASSERT_EQ(all.rows().size(), 2u);
    EXPECT_FALSE(all.rows()[0].passed);
    EXPECT_NE(all.rows()[0].failure.find("stuck"), std::string::npos) << all.rows()[0].failure;
    EXPECT_TRUE(all.rows()[1].passed) << all.rows()[1].failure;
    EXPECT_EQ(all.rows()[1].levels, 5);
}

// The binary: bad combinations are refused, and a run cut short prints its table and fails.
TEST(AutoplayAllBinary, RefusesBadFlagsAndFailsARunCutShort) {
    auto run = [](const std::string& flags, std::string& out) {
        std::string cmd = std::string(VROOM_BINARY) + " --headless --data-dir " + testing::TempDir() +
                          "/vroom-all " + flags + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        out.clear();
        while (p && fgets(buf, sizeof buf, p))
            out += buf;
        int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run("--all", out), 2);
    EXPECT_EQ(run("--autoplay --all --game 5", out), 2);
    EXPECT_EQ(run("--autoplay --all --seconds 5", out), 1);
    EXPECT_NE(out.find("reference"), std::string::npos) << out;
    EXPECT_NE(out.find("games passed"), std::string::npos) << out;
}

} // namespace
