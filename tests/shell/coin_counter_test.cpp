/*
 * Checks the counter that adds the coins of the last round to the stored total when the menu
 * opens. It flies to the middle of the screen, counts up, flies back and stores the result at the
 * end. CoinData holds the total and LastCoinData the round still to be added. Both must be set
 * before Open, and leaving early must change neither.
 */
#include "platform/storage/Settings.h"
#include "shell/MenuCoinPresenter.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class CoinCounterTest : public ShellTest {
protected:
    MenuCoinPresenter* Counter() { return FindComponent<MenuCoinPresenter>(true); }
    std::string Shown() { return Counter()->coinTextField->text; }

    // The menu built and its first frame stepped, with OnShow heard from the start.
    void Open() {
        // Registered on each call, so one test can open the menu several times. Each load builds a
        // new menu and a new counter.
        host().scenes().Register(1, "Main Menu", [](Scene& s) { content::shell::BuildMenu(s, {2, 3, 4}); });
        host().scenes().Load(1);
        // Added after the load, when the counter exists, and before the first step, when OnShow is
        // raised. The handler goes on a new counter each time, so shows has to be cleared between
        // cases.
        Counter()->OnShow.Add([this](bool v) { shows.push_back(v); });
        Step();
    }
    std::vector<bool> shows;
};

TEST_F(CoinCounterTest, TheCountUpAddsTheRoundIntoTheTotalOverAtLeastOneAndAtMostFourSeconds) {
    // The times fit 60 coins a second, held between one and four seconds: 120 coins take 2 s, 30
    // would take 0.5 s and are raised to 1 s, and 600 would take 10 s and are cut to 4 s.
    struct Case {
        int total, last;
        bool shown;
        float countSeconds; // 0: no count-up
        int totalAfter, lastAfter;
    } cases[] = {
        {0, 0, false, 0, 0, 0},
        {5, 1, true, 1, 6, 0},
        {0, 120, true, 2, 120, 0},
        {0, 600, true, 4, 600, 0},
        {10, 30, true, 1, 40, 0},
        {7, -3, true, 0, 7, 0}, // shown, never added, and not left to spoil the next round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " + " << c.last);
        settings().SetInt("CoinData", c.total);
        settings().SetInt("LastCoinData", c.last);
        shows.clear();
        Open();
        ASSERT_EQ(shows, std::vector<bool>{c.shown});
        EXPECT_EQ(Counter()->object().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Shown(), std::to_string(c.total));
        }
        if (c.countSeconds == 0) {
            // A few frames give a count-up that should not happen the chance to start.
            Step(5);
            EXPECT_FALSE(Counter()->inAnimation());
        } else {
            EXPECT_TRUE(Counter()->inAnimation());
            double started = host().clock().realTime;
            // The total is stored only at the end.
            StepSeconds(1.5f);
            EXPECT_EQ(settings().GetInt("CoinData", 0), c.total);
            EXPECT_TRUE(StepUntil([&] { return !Counter()->inAnimation(); }, Frames{600}));
            // A flight out and back of about a second each around the count-up.
            double took = host().clock().realTime - started;
            // For a round of 120 that is 2 s of counting plus 2 s of flight. The tolerance allows
            // a few frames for the changes between phases.
            EXPECT_NEAR(took, c.countSeconds + 2, 0.12);
            EXPECT_EQ(Shown(), std::to_string(c.total + c.last));
        }
        // The default of -1 tells a stored zero from a missing key.
        EXPECT_EQ(settings().GetInt("CoinData", -1), c.totalAfter);
        EXPECT_EQ(settings().GetInt("LastCoinData", -1), c.lastAfter);
        EXPECT_EQ(MenuCoinPresenter::collectedCoins(), c.totalAfter);
    }
}

TEST_F(CoinCounterTest, TheCounterFliesToTheMiddleCountsWithRisingTicksAndFliesBack) {
    settings().SetInt("CoinData", 5);
    settings().SetInt("LastCoinData", 60);
    Open();
    MenuCoinPresenter& c = *Counter();
    Vector3 rest = c.screenPlace->position();
    int ticks = 0;
    auto token = MenuCoinPresenter::AddCoin().Add([&] { ++ticks; });
    // Just past the flight of about a second, so the counter has arrived and the count is
    // beginning. Half a second later a round of 60, which counts for one second, is about half
    // done.
    StepSeconds(1.05f);
    EXPECT_NEAR(c.transform().position().x, c.screenCentere->position().x, 1e-2);
    EXPECT_NEAR(c.transform().localScale().x, c.screenCentere->localScale().x, 1e-3);
    EXPECT_TRUE(c.particleSystem->object().activeSelf());
    StepSeconds(0.5f);
    int midway = std::stoi(c.coinTextField->text);
    EXPECT_GT(midway, 5);
    EXPECT_LT(midway, 65);
    EXPECT_GT(c.audioSource->pitch, 1.0f);
    EXPECT_LE(c.audioSource->pitch, 1.5f);
    EXPECT_GT(c.particleSystem->emittedCount(), 10);
    ASSERT_TRUE(StepUntil([&] { return !c.inAnimation(); }, Frames{300}));
    // AddCoin is static and outlives this test, while the handler refers to the local ticks, so it
    // has to be removed before the function returns.
    MenuCoinPresenter::AddCoin().Remove(token);
    EXPECT_NEAR(ticks, 60, 2); // one per counted frame
    EXPECT_FALSE(c.particleSystem->object().activeSelf());
    EXPECT_NEAR(c.transform().position().x, rest.x, 1e-2);
    EXPECT_NEAR(c.transform().position().y, rest.y, 1e-2);
    EXPECT_EQ(settings().GetInt("CoinData", 0), 65);
}

TEST_F(CoinCounterTest, LeavingTheMenuDuringTheCountKeepsTheRoundForTheNextVisit) {
    settings().SetInt("CoinData", 4);
    settings().SetInt("LastCoinData", 9);
    Open();
    // Past the flight and about 0.3 s into the count, so the shown number has already moved while
    // the stored values must not have.
    StepSeconds(1.3f);
    ASSERT_TRUE(Counter()->inAnimation());
    OpenEmptyScene(2, "Ambulance");
    Step();
    EXPECT_EQ(settings().GetInt("CoinData", 0), 4);
    EXPECT_EQ(settings().GetInt("LastCoinData", 0), 9);
    Open();
    EXPECT_TRUE(StepUntil([&] { return !Counter()->inAnimation(); }, Frames{300}));
    // 4 + 9, added once: nothing from the interrupted count has been kept.
    EXPECT_EQ(settings().GetInt("CoinData", 0), 13);
    EXPECT_EQ(settings().GetInt("LastCoinData", -1), 0);
}

} // namespace
