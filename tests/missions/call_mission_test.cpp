/*
 * Drives the taxi, fire and train call modes against a fake control panel that decides whether the
 * car is free and records what it is asked. A mode polls CanCall until it gets true and then hands
 * over an accept action through Call. The test plays the child by running that action, and for the
 * taxi it also plays the road by running the callback that came with the item request. Step the
 * game between these moves, as the polling runs on game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driving/controls/IControllProvider.h"
#include "missions/fire/FireCall.h"
#include "missions/taxi/TaxiCall.h"
#include "missions/train/TrainCall.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

namespace {

// A control panel that answers CanCall as told and records what the mode asks of it.
class RecordingProvider : public host::Component, public IControllProvider {
public:
    bool free = true;
    std::vector<double> tests; // game time of every CanCall
    // Names in order of arrival, read by Count(). CanCall is kept apart in tests, with its times.
    std::vector<std::string> calls;
    Action offered;        // the accept action of the last Call
    TriggerCallback armed; // the callback of the last PlaceIteam or Mission
    RoadItemType placed = RoadItemType::None;

    void Signal() override {}
    void Siren() override {}
    void Dance() override {}
    void Tuning() override {}
    void Wash() override {}
    void Jump() override {}
    void ShowJumpButton() override {}
    void HideJumpButton() override {}
    // Forwards with an empty callback, so a request is recorded once and replaces any callback
    // armed before.
    void PlaceIteam(RoadItemType t) override { PlaceIteam(t, nullptr); }
    void PlaceIteam(RoadItemType t, TriggerCallback cb) override {
        calls.push_back("PlaceIteam");
        placed = t;
        // Kept and not run, so the test chooses the moment when the item is reached.
        armed = std::move(cb);
    }
    void Call(Action a) override {
        calls.push_back("Call");
        offered = std::move(a);
    }
    bool CanCall() override {
        // Recorded before answering, so refused tests are counted too.
        tests.push_back(host::Time::timeAsDouble());
        return free;
    }
    void OnMissionComplete() override { calls.push_back("OnMissionComplete"); }
    void Mission(TriggerCallback cb) override {
        calls.push_back("Mission");
        armed = std::move(cb);
    }
    int Count(const std::string& what) const { return int(std::count(calls.begin(), calls.end(), what)); }
};

class CallMissionTest : public vroomtest::HostTest {
public:
    // Makes a fresh mode and a fresh panel and points provider at the newest panel, so the counts
    // start from zero. The mode gets its panel before the caller runs StartMode.
    template <class M> M& Mode() {
        host::SceneObject& o = host::SceneObject::Create("Mode");
        provider = &host::SceneObject::Create("Panel").AddComponent<RecordingProvider>();
        M& mode = o.AddComponent<M>();
        mode.controllProvider = provider;
        return mode;
    }
    RecordingProvider* provider = nullptr;
};

TEST_F(CallMissionTest, TheCallIsOfferedAtEachModesFirstTestAndThenEveryThreeSecondsUntilTheCarIsFree) {
    struct Case {
        const char* mode;
        std::function<CompleteGameMode&(CallMissionTest&)> make;
        double firstTest; // seconds after the game start
    } cases[] = {
        {"taxi", [](CallMissionTest& t) -> CompleteGameMode& { return t.Mode<Taxi::TaxiCall>(); }, 1},
        {"fire", [](CallMissionTest& t) -> CompleteGameMode& { return t.Mode<FireCall>(); }, 3},
        {"train", [](CallMissionTest& t) -> CompleteGameMode& { return t.Mode<TrainCall>(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CompleteGameMode& mode = c.make(*this);
        provider->free = false;
        double start = host::Time::timeAsDouble();
        mode.StartMode();
        // Ends after the second test and before a third: the taxi tests at 1 and 4 seconds and
        // this stops at 4.5, with the next due at 7.
        StepSeconds(float(c.firstTest) + 3.5f); // two tests
        ASSERT_EQ(provider->tests.size(), 2u);
        EXPECT_NEAR(provider->tests[0] - start, c.firstTest, 0.05);
        EXPECT_NEAR(provider->tests[1] - provider->tests[0], 3, 0.05);
        EXPECT_EQ(provider->Count("Call"), 0);
        provider->free = true; // between two tests: nothing until the next one
        // For the taxi this reaches 5.5 seconds, still short of the test at 7; the 2.1 seconds
        // after it reach 7.6 and take in that test.
        StepSeconds(1);
        EXPECT_EQ(provider->Count("Call"), 0);
        StepSeconds(2.1f);
        EXPECT_EQ(provider->Count("Call"), 1);
        EXPECT_EQ(provider->tests.size(), 3u);
        StepSeconds(7);
        EXPECT_EQ(provider->tests.size(), 3u); // offered once; no more polling
        // Removes the mode before the next case makes its own, so modes from different cases do
        // not run side by side.
        host::Destroy(mode.object());
        Step();
    }
}

TEST_F(CallMissionTest, TheTaxiCallFetchesAPassengerAndItsReportStartsTheMission) {
    auto& mode = Mode<Taxi::TaxiCall>();
    mode.StartMode();
    // Just past the taxi's first test at one second, which finds the panel free and makes the
    // offer.
    StepSeconds(1.1f);
    ASSERT_TRUE(provider->offered);
    provider->offered();
    EXPECT_EQ(provider->Count("PlaceIteam"), 1);
    EXPECT_EQ(provider->placed, RoadItemType::place); // crossed: place brings a character
    ASSERT_TRUE(provider->armed);
    provider->armed(TakeIteam(nullptr, RoadItemType::place)); // whatever item it gets
    EXPECT_TRUE(Logged("no mission part"));                   // MissionStart ran
    mode.MissionComplete();
    EXPECT_EQ(provider->Count("OnMissionComplete"), 1);
}

// The child may send the taxi for someone with its own button while the call is offered.
TEST_F(CallMissionTest, AnAcceptedTaxiCallWaitsForTheTaxiToBeFreeBeforeAskingForItsPassenger) {
    auto& mode = Mode<Taxi::TaxiCall>();
    mode.StartMode();
    StepSeconds(1.1f);
    ASSERT_TRUE(provider->offered);
    // Taken after the offer was made, so the accept action itself has to notice that the taxi is
    // busy.
    provider->free = false;
    provider->offered();
    StepSeconds(2);
    EXPECT_EQ(provider->Count("PlaceIteam"), 0);
    provider->free = true;
    // Two frames are enough, so this wait does not follow the three-second beat of the offer.
    Step(2);
    EXPECT_EQ(provider->Count("PlaceIteam"), 1);
}

TEST_F(CallMissionTest, FireAndTrainCallsStartTheirMissionAtTheTap) {
    auto& fire = Mode<FireCall>();
    fire.StartMode();
    StepSeconds(3.1f);
    ASSERT_TRUE(provider->offered);
    provider->offered();
    // Unlike the taxi, no item is requested first: the tap leads straight to the mission.
    EXPECT_EQ(provider->Count("PlaceIteam"), 0);
    EXPECT_TRUE(Logged("no mission part"));
    auto& train = Mode<TrainCall>();
    train.StartMode();
    // No step has run since StartMode, so the offer was made inside that call. provider is now the
    // train's panel, and the fire call is not in its count.
    ASSERT_TRUE(provider->offered); // in the frame of the game start
    EXPECT_EQ(provider->Count("Call"), 1);
}

} // namespace
