/*
 * Checks what the game reports to its two analytics sinks and in what form. Most tests replace
 * both sinks with recorders, load a numbered scene, call one reporting method and read the names
 * and properties back. The product sink receives events as written, while the platform sink gets a
 * converted copy with a normalised name and with values turned into numbers or texts. The scene
 * number decides which game an event is about, so loading comes before reporting. The last tests
 * use the local sinks, which write to a file, and a button in a canvas.
 */
#include <fstream>

#include "platform/input/Input.h"
#include "platform/storage/Json.h"
#include "services/AnalyticsGameEmpty.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class AnalyticsTest : public vroomtest::HostTest {
protected:
    // Both recorders are in place before the first scene loads. Scene 5 is the default because its
    // game row is Taxi, the name the expected events carry; the registered scene name plays no
    // part.
    void SetUp() override {
        HostTest::SetUp();
        for (int n : {1, 5, 13, 14, 16})
            host().scenes().Register(n, "scene" + std::to_string(n), [](Scene&) {});
        product = RecordProductAnalytics();
        platform = RecordPlatformAnalytics();
        Load(5);
    }
    // Runs one frame after the load, so the new scene is the current one before anything is
    // reported.
    void Load(int n) {
        host().scenes().Load(n);
        Step();
    }
    // Asks the accessor anew each time, so a test notices if the live object has been replaced.
    AnalyticsGameEmpty& A() { return AnalyticsGameEmpty::instant(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : product->events)
            out.push_back(e.name);
        return out;
    }
    // Needs at least one recorded event. The reference points into the recorder's list, so read it
    // before the next event is sent.
    const RecordingProductAnalytics::Event& Last() const { return product->events.back(); }
    RecordingProductAnalytics* product = nullptr;
    RecordingPlatformAnalytics* platform = nullptr;
};

// Fixes the conversion for the platform sink: whole numbers and texts that parse as numbers become
// doubles, while truth values and time spans become text. In the name, letters are lowered and
// spaces turn into underscores, including the last one, so `Some Event ` becomes some_event_.
TEST_F(AnalyticsTest, TheSecondSinkTurnsValuesIntoNumbersOrTexts) {
    AnalyticsGameEmpty::AnalyticsDataSend(
        "Some Event ",
        {{"i", 42LL}, {"b", true}, {"t", TimeSpan{61}}, {"n", std::string("2.5")}, {"s", std::string("x")}});
    ASSERT_EQ(platform->events.size(), 1u);
    auto& e = platform->events[0];
    EXPECT_EQ(e.name, "some_event_");
    ASSERT_EQ(e.parameters.size(), 5u);
    EXPECT_EQ(std::get<double>(e.parameters[0].value), 42.0);
    EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "True");
    EXPECT_EQ(std::get<std::string>(e.parameters[2].value), "00:01:01");
    EXPECT_EQ(std::get<double>(e.parameters[3].value), 2.5);
    EXPECT_EQ(std::get<std::string>(e.parameters[4].value), "x");
    EXPECT_EQ(product->events[0].name, "Some Event "); // the first sink gets it unchanged

    // A property without a value: the second sink drops the event, the first keeps it.
    AnalyticsGameEmpty::AnalyticsDataSend("empty", {{"v", AnalyticsValue{}}});
    EXPECT_EQ(product->events.size(), 2u);
    EXPECT_EQ(platform->events.size(), 1u);

    // A failing sink costs only its own copy of the event.
    product->fail = true;
    AnalyticsGameEmpty::AnalyticsDataSend("still sent");
    EXPECT_EQ(platform->events.back().name, "still_sent");
    EXPECT_TRUE(Logged("dropped"));
}

// Fractions are cut off, not rounded: 59.9 s reads as 59. A timer that was never started has zero
// as its origin and so gives the time since start-up.
TEST_F(AnalyticsTest, TimersCountWholeSecondsOfGameTime) {
    AnalyticsTimer t;
    t.Start();
    StepSeconds(59.9f);
    EXPECT_EQ(t.Current().seconds, 59);
    AnalyticsTimer never;
    EXPECT_EQ(never.Current().seconds, (long long)Time::time()); // since start-up
}

TEST_F(AnalyticsTest, CatalogueNamesAndProperties) {
    // One catalogue entry: the call, the exact event name and the property keys in the order they
    // are sent. The calls are plain function pointers, so the lambdas can't capture anything.
    struct Case {
        void (*call)(AnalyticsGameEmpty&);
        const char* name;
        // Names are compared letter by letter. Mixed case, trailing spaces and unusual spellings
        // are part of what is sent, so changing one in the game breaks the matching row here.
        std::vector<std::string> keys;
    } cases[] = {
        {[](AnalyticsGameEmpty& a) { a.GameFinished(false, false, false); },
         "game_taxi_completed",
         {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.GameFinished(true, false, false); },
         "game_exited_taxi",
         {"duration", "movedToBackground", "kill"}},
        {[](AnalyticsGameEmpty& a) { a.CarCreated(); }, "car_created_taxi", {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.GameSelected(28); }, "car_selected_dump_truck_purpule", {}},
        {[](AnalyticsGameEmpty& a) { a.CarPartMoved(3); }, "car_part_moved_taxi_3", {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.AirportPartMoved(2); }, "Airport_part_moved_taxi_2", {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.WashingEnd(); }, "Car_Washing_Taxi", {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.TuningEnd(); }, "Car_Tuning_Taxi", {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.SendWashingButtonAnalytics(WashingIntrument::Sponge); },
         "car wash is active",
         {"gameName", "washingToolName"}},
        {[](AnalyticsGameEmpty& a) { a.SendTunningButtonAnalytics(TunningButton::tires); },
         "tuning is active",
         {"gameName", "tuningToolName"}},
        {[](AnalyticsGameEmpty& a) { a.ButtonEvent(ButtonType::Pick_up_sick_animal); },
         "Active_button_type",
         {"gameName", "buttonName"}},
        {[](AnalyticsGameEmpty& a) { a.FirePutoutEnded(true); },
         "put_down_fire_duration",
         {"duration", "back"}},
        {[](AnalyticsGameEmpty& a) { a.ParentalStart(); }, "parental_opened", {"sceneName"}},
        {[](AnalyticsGameEmpty& a) { a.ParentalPass(std::nullopt); },
         "Parental_Opened",
         {"Passed", "duration"}},
        {[](AnalyticsGameEmpty& a) { a.ClickedOnPrize("Bear"); }, "Prize_Bear", {}},
        {[](AnalyticsGameEmpty& a) { a.CloseGiftMenu(); }, "Close_Gift_Menu", {}},
        {[](AnalyticsGameEmpty& a) { a.PuzzleModeStarted(); }, "game_Taxi_puzzle_mode_started ", {}},
        {[](AnalyticsGameEmpty& a) { a.PuzzleModeEnded(); }, "game_Taxi_puzzle_mode_finished ", {}},
        {[](AnalyticsGameEmpty& a) { a.PuzzleModeClosed(); }, "game_Taxi_puzzle_mode_closed ", {}},
        {[](AnalyticsGameEmpty& a) { a.VersionUpdateAccepted(); }, "version_update_accepted", {}},
        {[](AnalyticsGameEmpty& a) { a.VersionUpdateCanceled(); }, "version_update_canceled", {}},
        {[](AnalyticsGameEmpty& a) { a.VersionUpdateClosed(); }, "version_update_closed", {}},
        {[](AnalyticsGameEmpty& a) { a.FirstOpen(); }, "First Open", {"date"}},
        {[](AnalyticsGameEmpty& a) { a.AirportMenuStart("Maldives"); },
         "aiport_Maldives_luggage_started",
         {}},
        {[](AnalyticsGameEmpty& a) { a.AirportMenuExited(); }, "Airport_exited", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportPrologGameEnd(); },
         "Airport_luggage_Taxi_completed",
         {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.AirportGameEnd("", false, false); },
         "game_Airport_GameEnd",
         {"duration"}},
        {[](AnalyticsGameEmpty& a) { a.AiportSelectCharecter("girl"); },
         "aiport_character_type_selected",
         {"type"}},
        {[](AnalyticsGameEmpty& a) { a.AirportScanerStart(); }, "aiport_scanner_started", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportScanerCompleted(); }, "aiport_scanner_completed", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportMetalStart(); }, "aiport_metal_started", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportMetalCompleted(); }, "aiport_metal_completed", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportLiquidStart(); }, "aiport_liquid_started", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportLiquidCompleted(); }, "aiport_liquid_completed", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportFoodStart(); }, "aiport_food_started", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportFoodCompleted(); }, "aiport_food_completed", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportSleepMaskStart(); }, "aiport_sleep_mask_started", {}},
        {[](AnalyticsGameEmpty& a) { a.AirportSleepMaskCompleted(); }, "aiport_sleep_mask_completed", {}},
    };
    // Each call must add exactly one event. This is asserted before Last is read, because
    // otherwise the previous row's event would be compared.
    for (auto& c : cases) {
        std::size_t before = product->events.size();
        c.call(A());
        ASSERT_EQ(product->events.size(), before + 1) << c.name;
        EXPECT_EQ(Last().name, c.name);
        // Only the keys are compared, since values such as durations and dates depend on when the
        // call is made.
        std::vector<std::string> keys;
        for (auto& [k, v] : Last().properties)
            keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
    // These indexes are row numbers counted from 0: row 10 is the button event, row 8 the washing
    // tool, row 16 the puzzle start. A row added above them shifts the numbers. The button's text
    // is its enum name with underscores shown as spaces.
    EXPECT_EQ(std::get<std::string>(product->events[10].properties[1].second), "Pick up sick animal");
    EXPECT_EQ(platform->events[8].name, "car_wash_is_active");
    EXPECT_EQ(platform->events[16].name, "game_taxi_puzzle_mode_started_");
}

// Events that name a game are dropped when the scene or the selected number has no game behind it,
// so no report goes out with a made-up name.
TEST_F(AnalyticsTest, NothingForScenesWithoutAGameRow) {
    A().GameSelected(1); // the menu row is not a game
    Load(13);            // the test scene has no row
    A().SendWashingButtonAnalytics(WashingIntrument::Sponge);
    A().CarCreated();
    A().GameFinished(false, false, false);
    EXPECT_TRUE(product->events.empty());
    // The button event is the exception: it is sent even without a game, with a fixed text in the
    // place of the name.
    A().ButtonEvent(ButtonType::Close);
    EXPECT_EQ(std::get<std::string>(Last().properties[0].second), "No game name");
}

// Going to the background counts as leaving a road game. The exit has to come before the session
// event, and its flags must say background and not kill.
TEST_F(AnalyticsTest, PausingInARoadGameReportsTheExitThenTheSession) {
    auto& a = A();
    Step();
    a.GamePuzzleStarted();
    StepSeconds(3);
    host().NotifyPause(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game_exited_taxi", "session_duration"}));
    auto& exit = product->events[0];
    // Three seconds were played before the pause; the odd frames around them disappear in the
    // whole seconds.
    EXPECT_EQ(std::get<TimeSpan>(exit.properties[0].second).seconds, 3);
    EXPECT_EQ(std::get<bool>(exit.properties[1].second), true);  // movedToBackground
    EXPECT_EQ(std::get<bool>(exit.properties[2].second), false); // kill
    // The run timer is never started, so after a resume it still counts from start-up.
    host().NotifyPause(false);
    StepSeconds(2);
    // Quitting reports the session once more, so the last event is read and not a fixed index.
    host().NotifyQuit();
    auto& session = Last();
    EXPECT_EQ(session.name, "session_duration");
    EXPECT_EQ(std::get<TimeSpan>(session.properties[0].second).seconds, (long long)Time::time());
    EXPECT_EQ(std::get<bool>(session.properties[1].second), true);
}

// In an airport world the name of the closing event depends on whether back was ever clicked.
// Without it a pause reports the game's end, with it an exit.
TEST_F(AnalyticsTest, AirportWorldsEndByTheStickyBackFlag) {
    Load(16);
    auto& a = A();
    host().NotifyPause(true);
    EXPECT_EQ(product->events[0].name, "game_Airport_GameEnd");
    a.backed = true; // a back click anywhere stays set for the process
    // Each pause adds two events, the airport one and then the session, so the second pause begins
    // at index 2.
    host().NotifyPause(true);
    EXPECT_EQ(product->events[2].name, "game_Airport_exited");
}

// The reporting object must survive a scene change, and a second one made by hand has to remove
// itself without taking over.
TEST_F(AnalyticsTest, OneObjectKeptAcrossScenes) {
    auto& a = A();
    Step();
    Load(1);
    EXPECT_EQ(&A(), &a);
    auto& copy = SceneObject::Create("Analytics").AddComponent<AnalyticsGameEmpty>();
    // A reference that becomes empty when its object is destroyed, so the test can ask about the
    // copy after it has gone.
    Ref<SceneObject> copyObject(copy.object());
    Step();
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(&A(), &a);
}

} // namespace

namespace {

using LocalAnalytics = vroomtest::HostTest;

// Runs without recorders, so events reach the local sinks, which append one JSON object per line
// to a file in the test's data folder.
TEST_F(LocalAnalytics, EventsGoToAJsonLinesLogInTheDataFolder) {
    AnalyticsGameEmpty::AnalyticsDataSend("car wash is active",
                                          {{"gameName", std::string("Taxi")}, {"n", 3LL}});
    // Starting the sink writes a line of its own. With one event written by each of the two sinks,
    // this makes three lines.
    host::Services::Get().productAnalytics().Initialize("secret-key");
    std::ifstream in(dataDir / "analytics.jsonl");
    std::vector<host::Json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(host::Json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "car wash is active");
    // The product line keeps the whole number and stores it under properties; the platform line
    // stores it as a double under parameters.
    EXPECT_EQ(lines[0]["properties"]["n"], 3);
    EXPECT_EQ(lines[1]["event"], "car_wash_is_active");
    EXPECT_EQ(lines[1]["parameters"]["n"], 3.0);
    EXPECT_EQ(lines[2].dump().find("secret-key"), std::string::npos); // keys are not written out
}

// A full press and release gives a single event whose text comes from buttonType, here Night mode;
// the object's name, Mute, isn't used.
TEST_F(LocalAnalytics, AnalyticsButtonsReportOnPointerUp) {
    auto* product = RecordProductAnalytics();
    auto& canvas = host::SceneObject::Create("Canvas").AddComponent<host::Canvas>();
    auto& button = host::SceneObject::Create("Mute", &canvas.transform());
    button.AddComponent<host::RectTransform>();
    button.AddComponent<host::Image>();
    button.AddComponent<AnalyticsUIButton>().buttonType = ButtonType::Night_mode;
    Step();
    // The button keeps its default rectangle under the canvas, and this point has to lie on it for
    // the press to count.
    Press({960, 540});
    Release();
    ASSERT_EQ(product->events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(product->events[0].properties[1].second), "Night mode");
}

} // namespace
