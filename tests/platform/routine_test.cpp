/*
 * Checks when routines start, wait, resume and stop, on a host that is stepped by hand. The bodies
 * are small coroutines that write to vectors or counters owned by the test, so the entries show
 * which part ran in which frame. StartRoutine runs a body up to its first wait, and later calls to
 * Step resume it when its wait is over. Routines belong to the component that started them, which
 * is why several tests stop, disable or destroy that component.
 */
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// A null trace keeps the probe silent, so it can also serve as a plain routine host.
struct Probe : Component {
    std::vector<std::string>* trace = nullptr;
    void OnFrame() override {
        if (trace) trace->push_back("frame");
    }
    void OnLateFrame() override {
        if (trace) trace->push_back("late");
    }
};

class RoutineTest : public vroomtest::HostTest {
protected:
    Probe& MakeHost(const std::string& name = "host") {
        auto& p = SceneObject::Create(name).AddComponent<Probe>();
        // Frame callbacks and routine marks share this one list, which makes their order
        // comparable.
        p.trace = &trace;
        return p;
    }
    std::vector<std::string> trace;
};

// Waits n times. With n = 2 the start call gives "step0", the first frame "step1" and the second
// "done"; with n = 0 it ends without waiting.
Routine Steps(std::vector<std::string>& out, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back("step" + std::to_string(i));
        co_await NextFrame{};
    }
    out.push_back("done");
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    auto& h = MakeHost();
    std::vector<std::string> out;
    auto handle = h.StartRoutine(Steps(out, 2));
    EXPECT_EQ(out, (std::vector<std::string>{"step0"}));
    EXPECT_TRUE(handle.Running());
    Step();
    EXPECT_EQ(out.back(), "step1");
    Step();
    EXPECT_EQ(out.back(), "done");
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(handle.Done());

    std::vector<std::string> instant;
    // The body ends inside the start call, so the handle that comes back is already finished.
    auto finished = h.StartRoutine(Steps(instant, 0));
    EXPECT_EQ(instant, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(finished.Running());
}

Routine Wait(float seconds, bool real, int& resumed) {
    if (real)
        co_await WaitRealSeconds{seconds};
    else
        co_await WaitSeconds{seconds};
    ++resumed;
}

TEST_F(RoutineTest, SecondWaitsLastAtLeastOneFrameAndCountTheirClock) {
    auto& h = MakeHost();
    // At 1/60 s a frame, 0.1 s takes 6 frames and 0.5 s takes 30. A wait of zero still costs one
    // frame.
    struct Case {
        float seconds;
        bool real;
        int framesUntilResume; // at 1/60 s a frame
    } cases[] = {{0, false, 1}, {0, true, 1}, {0.1f, false, 6}, {0.5f, true, 30}};
    for (auto c : cases) {
        int resumed = 0;
        h.StartRoutine(Wait(c.seconds, c.real, resumed));
        int frames = 0;
        // The bound turns a wait that never ends into a failed check instead of a hang.
        while (!resumed && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResume) << c.seconds << (c.real ? " real" : " game");
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    auto& h = MakeHost();
    int game = 0, real = 0;
    h.StartRoutine(Wait(0.1f, false, game));
    h.StartRoutine(Wait(0.1f, true, real));
    Time::SetTimeScale(0);
    // 30 frames are 0.5 s of real time, well past the 0.1 s wait, while game time gains nothing.
    Step(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(Time::deltaTime(), 0);
    Time::SetTimeScale(1);
    // 0.1 s needs six frames; seven leave one to spare.
    Step(7);
    EXPECT_EQ(game, 1);
}

// Passes through three kinds of wait in turn and leaves a mark after each, so the trace shows
// where in the frame it was resumed.
Routine Marks(std::vector<std::string>& trace) {
    co_await NextFrame{};
    trace.push_back("next-frame");
    co_await EndOfFrame{};
    trace.push_back("end-of-frame");
    co_await NextPhysicsStep{};
    trace.push_back("physics");
}

TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
    auto& h = MakeHost();
    h.StartRoutine(Marks(trace));
    Step(); // the probe starts and runs; the routine resumes after the frame step
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "next-frame", "late", "end-of-frame"}));
    // Cleared so that the front entry is the first thing to happen after that frame.
    trace.clear();
    Step(2);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "physics"), trace.end());
    EXPECT_EQ(trace.front(), "physics"); // physics comes before the frame steps
}

Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner-start");
    co_await NextFrame{};
    out.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer-start");
    // Awaiting a routine directly runs it at once up to its own first wait, within the same start
    // call.
    co_await Inner(out);
    out.push_back("outer-end");
}

Routine Awaits(RoutineHandle other, std::vector<std::string>& out) {
    co_await WaitForRoutine{other};
    out.push_back("waiter");
}

Routine Until(bool& flag, std::vector<std::string>& out) {
    // The predicate is a named local, so it lives in the coroutine's frame for as long as the wait
    // asks it.
    auto raised = [&] { return flag; };
    co_await WaitUntil{raised};
    out.push_back("until");
}

TEST_F(RoutineTest, NestedRoutinesPredicatesAndWaitingOnAnother) {
    auto& h = MakeHost();
    std::vector<std::string> out;
    auto outer = h.StartRoutine(Outer(out));
    EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start"}));
    auto waiter = h.StartRoutine(Awaits(outer, out));
    Step();
    EXPECT_EQ(out[2], "inner-end");
    EXPECT_EQ(out[3], "outer-end"); // the outer goes on as soon as the inner ends
    // The waiter is given a second frame; the test fixes only that its entry is last by then.
    Step();
    EXPECT_EQ(out.back(), "waiter");

    bool flag = false;
    out.clear();
    h.StartRoutine(Until(flag, out));
    // The predicate is false for three frames, and the routine must stay suspended without giving
    // up.
    Step(3);
    EXPECT_TRUE(out.empty());
    flag = true;
    Step();
    EXPECT_EQ(out, (std::vector<std::string>{"until"}));
}

// A stop does not count as completion. The waiter stays suspended and still reports Running, so
// code that waits on a routine someone may stop needs another way out.
TEST_F(RoutineTest, AWaiterOnAStoppedRoutineIsNeverResumed) {
    auto& h = MakeHost();
    std::vector<std::string> out, ignored;
    auto target = h.StartRoutine(Steps(ignored, 100));
    auto waiter = h.StartRoutine(Awaits(target, out));
    target.Stop();
    Step(5);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(waiter.Running());
}

TEST_F(RoutineTest, StoppedRoutinesRunNoFurtherStepAndNoCompletion) {
    auto& h = MakeHost();
    std::vector<std::string> a, b, c;
    auto ha = h.StartRoutine(Steps(a, 5));
    h.StartRoutine(Steps(b, 5));
    ha.Stop();
    // Five waits end well within ten frames, so b reaches "done" while a keeps just the entry from
    // its start call.
    Step(10);
    EXPECT_EQ(a, (std::vector<std::string>{"step0"}));
    EXPECT_EQ(b.back(), "done");

    h.StartRoutine(Steps(c, 5));
    h.StopAllRoutines();
    Step(10);
    EXPECT_EQ(c, (std::vector<std::string>{"step0"}));
    ha.Stop(); // a stopped handle stops nothing else
}

// A routine depends on its host existing and being active in the hierarchy, not on the component
// being enabled.
TEST_F(RoutineTest, HostDestroyedOrDeactivatedStopsRoutinesButDisablingDoesNot) {
    struct Case {
        const char* what;
        void (*act)(Probe&);
        bool keepsRunning;
    } cases[] = {
        {"disable", [](Probe& p) { p.SetEnabled(false); }, true},
        {"deactivate", [](Probe& p) { p.object().SetActive(false); }, false},
        {"deactivate parent", [](Probe& p) { p.transform().parent()->object().SetActive(false); }, false},
        {"destroy component", [](Probe& p) { Destroy(p); }, false},
        {"destroy object", [](Probe& p) { Destroy(p.object()); }, false},
    };
    for (auto& c : cases) {
        auto& parent = SceneObject::Create("parent");
        // The probe sits on a child so that one row can switch off the parent and leave the
        // child's own flag alone.
        auto& p = SceneObject::Create("child", &parent.transform()).AddComponent<Probe>();
        std::vector<std::string> out;
        p.StartRoutine(Steps(out, 3));
        c.act(p);
        // Three waits fit into five frames: a surviving routine reaches "done", a stopped one
        // keeps its single "step0".
        Step(5);
        EXPECT_EQ(out.back() == "done", c.keepsRunning) << c.what;
        EXPECT_EQ(out.size() == 1, !c.keepsRunning) << c.what;
    }
}

// On an inactive host not even the part before the first wait runs. The caller gets a handle that
// is not running, and a message is logged.
TEST_F(RoutineTest, StartingOnAnInactiveHostRunsNothing) {
    auto& p = MakeHost();
    p.object().SetActive(false);
    std::vector<std::string> out;
    auto handle = p.StartRoutine(Steps(out, 1));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(Logged("inactive"));
}

// Stops its own host's routines from inside a running one.
struct SelfStopper : Component {
    std::vector<std::string> out;
    Routine Body() {
        out.push_back("before-stop");
        StopAllRoutines();
        out.push_back("rest-of-step");
        co_await NextFrame{};
        out.push_back("never");
    }
};

// The stop does not unwind the step in progress: the body runs on to its next co_await and is not
// resumed from there.
TEST_F(RoutineTest, AStopInsideAStepTakesEffectAtTheNextWait) {
    auto& s = SceneObject::Create("s").AddComponent<SelfStopper>();
    auto handle = s.StartRoutine(s.Body());
    Step(2);
    EXPECT_EQ(s.out, (std::vector<std::string>{"before-stop", "rest-of-step"}));
    EXPECT_FALSE(handle.Running());
}

Routine MoveForever(Ref<SceneObject> target, int& steps) {
    for (;;) {
        // Once the target is destroyed the routine ends here, on reaching through the reference,
        // so the counter below is not raised again.
        Vector3 p = target->transform().localPosition();
        p.x += 1;
        target->transform().SetLocalPosition(p);
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, ARoutineReachingADestroyedObjectEndsQuietly) {
    auto& h = MakeHost();
    auto& target = SceneObject::Create("target");
    int steps = 0;
    auto handle = h.StartRoutine(MoveForever(target, steps));
    Step(2);
    Destroy(target);
    Step(3);
    // One step in the start call and two from Step(2); the frames after the destruction add none.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, DelayedCallsByName) {
    auto& h = MakeHost();
    int a = 0, b = 0, r = 0;
    h.Invoke("A", 0.1f, [&] { ++a; });
    h.Invoke("B", 0.1f, [&] { ++b; });
    h.InvokeRepeating("R", 0, 0.1f, [&] { ++r; });
    EXPECT_TRUE(h.IsInvoking("A"));
    h.CancelInvoke("B");
    EXPECT_FALSE(h.IsInvoking("B"));
    // 0.35 s lies midway between the fourth and fifth repeat, so rounding to whole frames cannot
    // change the count.
    StepSeconds(0.35f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(r, 4); // at 0, 0.1, 0.2 and 0.3 s
    EXPECT_FALSE(h.IsInvoking("A"));
    // Without a name it cancels what is still pending, here the repeating call.
    h.CancelInvoke();
    StepSeconds(0.3f);
    EXPECT_EQ(r, 4);
}

TEST_F(RoutineTest, RoutinesStartedWhileResumingWaitForTheNextFrame) {
    auto& h = MakeHost();
    int inner = 0;
    // Both lambdas take what they need as parameters, which are copied into the coroutine frame.
    // Captures would stay in the lambda object, and the inner one is a temporary that is gone
    // before its routine resumes.
    auto spawner = [](Probe& host, int& count) -> Routine {
        co_await NextFrame{};
        host.StartRoutine([](int& c) -> Routine {
            ++c;
            co_await NextFrame{};
            ++c;
        }(count));
    };
    h.StartRoutine(spawner(h, inner));
    Step();
    // The new routine has run its start part only. A count of 2 would mean it was resumed in the
    // same pass that started it.
    EXPECT_EQ(inner, 1);
    Step();
    EXPECT_EQ(inner, 2);
}

} // namespace
