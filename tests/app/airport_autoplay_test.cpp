// The scripted player's airport run: from the splash through the menu's airport page into a
// world, the season prologue to the airport, and the passenger's whole way back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/CharecterController.h"
#include "app/AirportAutoplay.h"
#include "app/Autoplay.h"
#include "content/Content.h"
#include "platform/core/Host.h"
#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "shell/SceneButton.h"
#include "tests/support/HostFixture.h"

namespace {

// Gives each test a host with the content installed and two records to check: the analytics
// events, and the lines the player reports. PlayUntil is the frame loop that joins player and
// host.
class AirportAutoplayTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        analytics = RecordProductAnalytics();
        content::Install(host());
        host().settings().SetInt("Last_Played_Day_Of_Year", 366); // no daily gift show
    }

    // Plays (from the splash, the first time) until `done` holds or the player stops; false
    // when it ran out of frames.
    template <class Player>
    bool PlayUntil(Player& player, const std::function<bool()>& done, int maxFrames = 60 * 60 * 5) {
        // The splash is loaded only while no scene is active, so a later call with the same player
        // carries on where the last one stopped.
        if (host().scenes().ActiveNumber() < 0) host().scenes().Load(0);
        for (int i = 0; i < maxFrames; ++i) {
            // The goal is tested before each frame and asked again when the player stops, so a
            // player that gives up short of it yields false. A goal with side effects may
            // therefore run twice in one pass.
            if (done() || player.finished()) return done();
            // The player acts first, so that the frame stepped next already sees its input.
            player.BeforeFrame();
            Step();
        }
        return done();
    }
    // Matches the whole event name, so the tests can demand exactly one event, not merely some.
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : analytics->events)
            n += e.name == event;
        return n;
    }
    // Finds part of a line anywhere in the record; it says nothing about the order of the lines.
    bool Said(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The callback holds this fixture's address, so a player that uses it must not outlive the
    // test.
    app::Autoplay::Report Record() {
        return [this](const std::string& l) { lines.push_back(l); };
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    std::vector<std::string> lines;
};

TEST_F(AirportAutoplayTest, TheAirportIsPlayedFromTheMenuToTheLandingPartyAndBack) {
    app::Autoplay::Options options;
    options.game = 16;
    app::Autoplay player(options, Record());
    // Since the goal is the player's own finish, false here means the frames ran out. Whether the
    // run went well is a separate question, asked on the next line.
    ASSERT_TRUE(PlayUntil(player, [&] { return player.finished(); })) << player.failure();
    EXPECT_TRUE(player.succeeded()) << player.failure();
    EXPECT_TRUE(Said("scene 0 -> 1 (Main Menu)"));
    EXPECT_TRUE(Said("opening the airport page"));
    EXPECT_TRUE(Said("opening Airport"));
    EXPECT_TRUE(Said("scene 1 -> 16 (Airport)"));
    EXPECT_TRUE(Said("the bag at the check-in"));
    EXPECT_TRUE(Said("X-ray find 3"));
    EXPECT_EQ(Count("aiport_Airport_luggage_started"), 1);
    EXPECT_EQ(Count("aiport_character_type_selected"), 1);
    EXPECT_EQ(Count("aiport_scanner_completed"), 1);
    EXPECT_TRUE(Said("metal scan turn 3"));
    EXPECT_EQ(Count("aiport_metal_completed"), 1);
    EXPECT_TRUE(Said("cabin course 3 served"));
    EXPECT_EQ(Count("aiport_sleep_mask_completed"), 1);
    EXPECT_EQ(Count("game_Airport_GameEnd"), 1);
    EXPECT_TRUE(Said("scene 16 -> 1 (Main Menu)"));
    EXPECT_TRUE(Said("back in the main menu after the airport"));
}

TEST_F(AirportAutoplayTest, EachPrologueIsPackedToTheFadeIntoTheAirport) {
    struct Case {
        int game;
        const char* opened;
        const char* ended;
    };
    const Case cases[] = {
        {14, "scene 1 -> 14 (Airport_Switzerland)", "Airport_luggage_Airport_Switzerland_completed"},
        {15, "scene 1 -> 15 (Airport_Maldives)", "Airport_luggage_Airport_Maldives_completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        // Each prologue needs a new host: with no scene active, PlayUntil starts again from the
        // splash instead of going on from the airport.
        TearDown();
        SetUp();
        app::AirportAutoplay player({c.game}, Record());
        // Stops as soon as scene 16 is active, while the player is still unfinished, so the same
        // run can be taken further below.
        ASSERT_TRUE(PlayUntil(player, [&] { return host().scenes().ActiveNumber() == 16; }))
            << player.failure();
        EXPECT_TRUE(Said(c.opened));
        EXPECT_EQ(player.itemsPacked(), 3);
        EXPECT_TRUE(Said("item 3 packed"));
        EXPECT_EQ(Count(c.ended), 1);
        // The airport takes the run over after the fade.
        ASSERT_TRUE(PlayUntil(
            player, [&] { return player.stage() == "the choice of a passenger"; }, 60 * 30));
    }
}

TEST_F(AirportAutoplayTest, APassengerThatCannotBeChosenFailsTheRunAsStuck) {
    app::AirportAutoplay::Options options;
    // Five seconds without progress are enough to give up, which keeps the wait well inside the
    // 7200 frames allowed below.
    options.stuckSeconds = 5;
    app::AirportAutoplay player(options, Record());
    // The passengers take no taps: their buttons are gone as soon as they come.
    auto noButtons = [&] {
        // Only buttons on an object that is also a passenger are removed, so the player can still
        // find its way through the menu.
        for (auto* b : host::FindComponents<Airplane::SceneButton>())
            if (b->object().GetComponent<AirportCharecter>()) host::Destroy(*b);
        // Passed as the goal, this runs before every frame and never holds, so only the player's
        // own stop or the frame limit ends the loop. That is why PlayUntil's result is ignored and
        // finished() is checked instead.
        return false;
    };
    PlayUntil(player, noButtons, 60 * 60 * 2);
    ASSERT_TRUE(player.finished());
    EXPECT_FALSE(player.succeeded());
    // The failure must name the stage where the run stuck, so that getting stuck earlier, say in
    // the menu, would not pass.
    EXPECT_NE(player.failure().find("the choice of a passenger"), std::string::npos) << player.failure();
    EXPECT_TRUE(Said("FAILED: stuck for"));
}

} // namespace
