/*
 * A throw from a component step, a routine, a contact handler or a scene build must be caught by
 * the host and logged, while everything else keeps running. The fixture records each log line
 * through a sink, and Thrower fails on demand while Counter stands by to show that others still
 * get their calls. The single test is one long run: its frame counts add up across all the steps,
 * so adding or removing a Step changes the later expectations.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// Each step kind throws once the test arms it.
struct Thrower : Component {
    bool frame = false, missing = false, contact = false;
    int frames = 0;
    // Never assigned, so using it in OnFrame stands for a reach through an empty reference.
    Ref<Transform> gone;
    void OnFrame() override {
        // Counted before the throws, so a step that fails is still included.
        ++frames;
        if (frame) throw std::runtime_error("boom");
        if (missing) gone->position();
    }
    void OnTriggerEnter(Collider&) override {
        if (contact) throw std::runtime_error("splash");
    }
};

struct Counter : Component {
    int frames = 0, contacts = 0;
    void OnFrame() override { ++frames; }
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

Routine Failing() {
    // The wait comes first so that the throw happens when a later frame resumes the routine, not
    // in the call that starts it.
    co_await NextFrame{};
    throw std::runtime_error("late");
}

class GuardTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The text arrives as a view, so it is copied into a string to keep it after the call. The
        // sink holds this fixture, which is why TearDown removes it first.
        sink =
            Log::AddSink([this](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        HostTest::TearDown();
    }
    bool Heard(LogLevel level, const std::string& text) const {
        for (auto& [l, t] : lines)
            if (l == level && t == text) return true;
        return false;
    }
    int sink = 0;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(GuardTest, AThrowingGameCallbackIsLoggedWithItsContextAndTheGameGoesOn) {
    auto& thrower = SceneObject::Create("Thrower").AddComponent<Thrower>();
    auto& after = SceneObject::Create("After").AddComponent<Counter>();
    Step(1);

    thrower.frame = true;
    Step(2);
    EXPECT_TRUE(Heard(LogLevel::Error, "step of 'Thrower' failed: boom"));
    EXPECT_EQ(thrower.frames, 3);
    EXPECT_EQ(after.frames, 3) << "a later component lost its step";

    // A missing object is the game's null test left out: quiet, not an error.
    thrower.frame = false;
    thrower.missing = true;
    Step(1);
    EXPECT_TRUE(Heard(LogLevel::Debug, "step of 'Thrower' skipped: reached a destroyed or missing object"));

    thrower.StartRoutine(Failing());
    Step(2);
    EXPECT_TRUE(Heard(LogLevel::Error, "routine failed: late"));

    // A contact handler that throws: the other side still hears the contact.
    thrower.contact = true;
    thrower.object().AddComponent<BoxCollider>().isTrigger = true;
    // The ball stays at the origin, on top of Thrower, and without gravity it does not fall away,
    // so the two overlap from the start.
    auto& ball = SceneObject::Create("Ball");
    ball.AddComponent<CircleCollider>();
    ball.AddComponent<Body>().SetGravityScale(0);
    auto& ear = ball.AddComponent<Counter>();
    Step(3);
    EXPECT_TRUE(Heard(LogLevel::Error, "contact step of 'Thrower' failed: splash"));
    EXPECT_EQ(ear.contacts, 1);
    // The steps so far are 1 + 2 + 1 + 2 + 3 = 9, and none of the failures cost this component a
    // frame.
    EXPECT_EQ(after.frames, 9);

    // The builder makes an object before it throws, so the failure hits a scene that is already
    // partly filled.
    host().scenes().Register(3, "Broken", [](Scene&) {
        SceneObject::Create("Half built");
        throw std::runtime_error("no road");
    });
    host().scenes().Load(3);
    Step(1);
    EXPECT_TRUE(Heard(LogLevel::Error, "scene 3 failed to build: no road"));
    EXPECT_EQ(host().scenes().ActiveNumber(), 3) << "a scene that failed to build is still loaded";
}

} // namespace
