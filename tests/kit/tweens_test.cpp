/*
 * Runs tweens, waits and countdowns frame by frame on a test host and checks which effects come
 * inside the call, which need a later frame and which stay out when the object or scene goes away.
 * The fixture loads an empty scene; a test then makes its objects, starts work with a callback
 * that writes to a local, advances time with Step or StepSeconds and reads the result. The place
 * of a check relative to the steps matters: moving one across a Step tests a different promise.
 */
#include <vector>

#include "kit/SpriteAppire.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/tweens/AnimationSet.h"
#include "kit/tweens/Timer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class TweenTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host().scenes().Register(1, "Menu", [](Scene&) {});
        // Needed by the test that leaves the first scene and checks that the shared host goes with
        // it.
        host().scenes().Register(2, "Game", [](Scene&) {});
        host().scenes().Load(1);
    }
};

TEST_F(TweenTest, MoveWithZeroTimeSnapsInsideTheCall) {
    auto& o = SceneObject::Create("o");
    bool done = false;
    AnimationSet().MoveTo(o.transform(), Vector3{5, 0, 0}, 0, EaseType::Linear, [&] { done = true; });
    // No Step has run yet, so the callback must have been called by MoveTo itself.
    EXPECT_TRUE(done);
    EXPECT_EQ(o.transform().position(), (Vector3{5, 0, 0}));
}

TEST_F(TweenTest, BackOutOvershootsAndEndsExactly) {
    auto& o = SceneObject::Create("o");
    bool done = false;
    AnimationSet().MoveTo(o.transform(), Vector3{10, 0, 0}, 1, EaseType::BackOut, [&] { done = true; });
    float maxX = 0;
    // The cap of 70 frames leaves room for the one second and keeps a tween that does not finish
    // from hanging the run.
    for (int i = 0; i < 70 && !done; ++i) {
        Step();
        maxX = std::max(maxX, o.transform().position().x);
    }
    EXPECT_TRUE(done);
    // A curve without overshoot would peak at 10; more than 10.5 means passing the target by over
    // 5% of the way.
    EXPECT_GT(maxX, 10.5f);
    // Compared exactly, because the end must be the target itself and not a last sample close to
    // it.
    EXPECT_EQ(o.transform().position().x, 10);
}

TEST_F(TweenTest, ScaleStartsAFrameLateAndZeroTimeEndsAfterTheWait) {
    auto& o = SceneObject::Create("o");
    AnimationSet set;
    bool done = false;
    set.ScaleMove(o.transform(), Vector3{2, 2, 2}, 0, EaseType::Linear, [&] { done = true; });
    EXPECT_FALSE(done);
    Step(); // the wait of 0 lasts a frame, then the first end of frame snaps
    EXPECT_TRUE(done);
    EXPECT_EQ(o.transform().localScale(), (Vector3{2, 2, 2}));

    auto& p = SceneObject::Create("p");
    set.ScaleMove(p.transform(), Vector3{3, 3, 3}, 1, EaseType::Linear);
    EXPECT_EQ(p.transform().localScale(), (Vector3{1, 1, 1}));
    Step(); // first sample at one frame time
    // From 1 to 3 in one second is a gain of 2 per second, so each frame adds 2 x kFrame.
    EXPECT_NEAR(p.transform().localScale().x, 1 + 2 * kFrame, 1e-4);
    Step();
    EXPECT_NEAR(p.transform().localScale().x, 1 + 4 * kFrame, 1e-4);
}

TEST_F(TweenTest, CombinedMoveWithZeroTimeLeavesTheRotation) {
    auto& o = SceneObject::Create("o");
    auto& target = SceneObject::Create("t");
    target.transform().SetLocalPosition({1, 2, 0});
    target.transform().SetLocalScale({3, 3, 1});
    target.transform().SetEulerAngles({0, 0, 90});
    bool done = false;
    AnimationSet().MoveTo(o.transform(), target.transform(), 0, EaseType::Linear, [&] { done = true; });
    EXPECT_EQ(o.transform().position(), (Vector3{1, 2, 0}));
    // The position arrived inside the call, but the scale and the callback need frames to pass.
    Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(o.transform().localScale(), (Vector3{3, 3, 1}));
    // The target stands at 90 degrees, so 0 shows that its rotation was not taken over.
    EXPECT_NEAR(o.transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(TweenTest, ARoutineOnADestroyedObjectEndsWithoutItsAction) {
    auto& o = SceneObject::Create("o");
    bool done = false;
    AnimationSet().MoveTo(o.transform(), Vector3{10, 0, 0}, 0.5f, EaseType::Linear, [&] { done = true; });
    Step(3);
    Destroy(o);
    // Twice the tween's 0.5 s, so a routine that had survived would have called back by now.
    StepSeconds(1);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, GameTimeDelayAndTheSharedHostPerScene) {
    AnimationSet a;
    auto* mono = AnimationSet::mono().get();
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->object().name, "Mono");
    AnimationSet b;
    EXPECT_EQ(AnimationSet::mono().get(), mono); // one host per scene
    bool waited = false;
    b.WaitFor(0.5f, [&] { waited = true; });
    Time::SetTimeScale(0);
    StepSeconds(1);
    EXPECT_FALSE(waited); // game time
    Time::SetTimeScale(1);
    StepSeconds(0.6f);
    EXPECT_TRUE(waited);

    bool orphan = false;
    b.WaitFor(0.1f, [&] { orphan = true; });
    // The host goes with its scene, and the pending wait of 0.1 s goes with it.
    host().scenes().Load(2);
    Step();
    EXPECT_FALSE(AnimationSet::mono());
    b.WaitFor(0, [&] { orphan = true; }); // no host: nothing runs
    StepSeconds(0.5f);
    EXPECT_FALSE(orphan);
    // Constructing a set gives the new scene its host; the older set b did not do so when it was
    // asked to wait.
    AnimationSet c;
    EXPECT_TRUE(AnimationSet::mono());
    EXPECT_EQ(AnimationSet::mono()->object().scene()->number(), 2);
}

TEST_F(TweenTest, TimerCountsDownWithCallbacks) {
    Timer timer;
    bool ended = false;
    timer.SetTimer(0, [&] { ended = true; });
    EXPECT_TRUE(ended);

    std::vector<float> seen;
    ended = false;
    timer.SetTimer(
        0.1f, [&] { ended = true; }, [&](float t) { seen.push_back(t); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 0);
    StepSeconds(0.2f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(seen.size(), 6u); // 0 and five frames below 0.1
    for (float t : seen)
        EXPECT_LT(t, 0.1f);
    // The elapsed time can step past the end within a frame, so the ratio may exceed 1.
    EXPECT_GE(timer.currentNormalizedTime(), 1);
}

TEST_F(TweenTest, TwoCountdownsShareOneElapsedTime) {
    Timer timer;
    int ends = 0;
    // Each countdown adds the frame time to the same counter, so 0.3 s count as about 0.6 s. A
    // single one would still be running.
    timer.SetTimer(0.5f, [&] { ++ends; });
    timer.SetTimer(0.5f, [&] { ++ends; });
    StepSeconds(0.3f); // twice as fast: both pass 0.5 around 0.25 s
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenTest, EmptyMonoRelaysStartAndFrame) {
    auto& m = SceneObject::Create("m").AddComponent<EmptyMono>();
    int starts = 0, frames = 0;
    // Subscribed before the first frame, since the start is raised once and a later listener would
    // miss it.
    m.start.Add([&] { ++starts; });
    m.update.Add([&] { ++frames; });
    Step(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(frames, 3);
}

TEST_F(TweenTest, SpriteAppirePicksALookAndRemovesItself) {
    auto& o = SceneObject::Create("o");
    auto& r = o.AddComponent<SpriteRenderer>();
    auto& a = o.AddComponent<SpriteAppire>();
    a.sprites = {MakeSprite("a"), MakeSprite("b")};
    a.spriteRenderer = r;
    Step();
    ASSERT_TRUE(r.sprite);
    EXPECT_TRUE(r.sprite->name == "a" || r.sprite->name == "b");
    float s = o.transform().localScale().x;
    EXPECT_GE(s, 0.8f);
    EXPECT_LE(s, 1.1f);
    // The removal shows a frame later and takes the component alone, not the object or its
    // renderer.
    Step();
    EXPECT_EQ(o.GetComponent<SpriteAppire>(), nullptr);
    EXPECT_NE(o.GetComponent<SpriteRenderer>(), nullptr);
}

} // namespace
