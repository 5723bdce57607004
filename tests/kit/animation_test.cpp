/*
 * Checks the animation toolkit by starting its routines on a host component and stepping frames of
 * a sixtieth of a second. A typical test starts an animation with a completion lambda, steps, and
 * compares the target's transform and the lambda's flag with a worked-out number of frames. Host
 * and animated object are separate scene objects, so a test can destroy, disable or stop one while
 * the other stays. Some routines can finish inside the starting call and others first act a frame
 * later, so the number of steps before a check matters. The last tests cover array scaling, swaps
 * and random sorting.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/kit/SoundContent.h"
#include "kit/animation/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;
using Animation::AnimationController;
using Animation::SortingType;

namespace {

class AnimationTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Menu");
        // The host owns the running routines: stopping or hiding it ends them, while destroying
        // the target leaves them running on a missing object.
        mono = &SceneObject::Create("host").AddComponent<EmptyMono>();
        target = &SceneObject::Create("target");
    }
    // Steps until `flag` holds; the number of frames it took, or -1 past `limit`.
    int FramesUntil(const bool& flag, int limit = 600) {
        // The flag is tested before the first step, so 0 means it was already set and a positive
        // result proves that frames were needed. It is taken by reference so that the completion
        // lambda's write is seen here.
        for (int n = 0; n <= limit; ++n) {
            if (flag) return n;
            Step();
        }
        return -1;
    }

    EmptyMono* mono = nullptr;
    SceneObject* target = nullptr;
    Transform& T() { return target->transform(); }
};

// --- scales -------------------------------------------------------------------------------

TEST_F(AnimationTest, TimeBasedScaleStartsAFrameLateFromTheScaleAfterTheWaitAndEndsExactly) {
    // Counting instead of setting a flag lets the last check show that the action runs once and
    // not again on later frames.
    int done = 0;
    AnimationController().ScaleMove(*mono, T(), {2, 2, 2}, 8, [&] { ++done; }); // 8 eighths: one second
    T().SetLocalScale({0.5f, 0.5f, 0.5f}); // read after the wait, not at the call
    EXPECT_EQ(T().localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    Step();
    EXPECT_EQ(T().localScale(), (Vector3{0.5f, 0.5f, 0.5f})); // the first frame writes the start itself
    Step(30);
    // Half-way through, the sine of 45 degrees is 0.707, so the scale is 0.5 + 1.5 x 0.707 = 1.56,
    // well past the linear midpoint of 1.25.
    float half = 0.5f + 1.5f * std::sin(0.5f * 1.5707964f); // quarter sine: fast, then slow
    EXPECT_NEAR(T().localScale().x, half, 0.02f);
    // That makes 1 + 30 + 28 = 59 frames, just short of the second; the three steps after it carry
    // the routine over its end.
    Step(28);
    EXPECT_EQ(done, 0);
    Step(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(T().localScale(), (Vector3{2, 2, 2}));
    Step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, TimeBasedScaleWithoutDurationSnapsAfterTheWaitAndAVanishedObjectStillGetsItsAction) {
    bool done = false;
    AnimationController().ScaleMove(*mono, T(), {3, 3, 3}, 0, [&] { done = true; });
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(T().localScale(), (Vector3{3, 3, 3})); // no 0 / 0 on the way

    bool gone = false;
    auto& doomed = SceneObject::Create("doomed");
    // The last argument delays the start by 0.5 s, so the object is destroyed during the wait,
    // before its scale is read for the first time.
    AnimationController().ScaleMove(
        *mono, doomed.transform(), {2, 2, 2}, 1, [&] { gone = true; }, 0.5f);
    host::Destroy(doomed);
    StepSeconds(0.55f);
    EXPECT_TRUE(gone);
}

TEST_F(AnimationTest, SpeedBasedScaleJumpsWhenTheTargetIsWithinTheTolerance) {
    struct Case {
        float from, to;
        bool jumps;
    };
    // A uniform 10 % change moves only above a scale of about 0.577 (0.1 x s x the diagonal).
    for (Case c : {Case{1, 1.05f, true}, Case{0.5f, 0.55f, true}, Case{0.55f, 0.605f, true},
                   Case{0.6f, 0.66f, false}, Case{1, 1.1f, false}, Case{1, 2, false}}) {
        T().SetLocalScale(Vector3::one() * c.from);
        bool done = false;
        AnimationController().ScaleMoveIE(*mono, T(), Vector3::one() * c.to, 1, [&] { done = true; });
        // Even a jump waits for the first frame; nothing is finished inside the call.
        EXPECT_FALSE(done);
        Step();
        EXPECT_EQ(done, c.jumps) << c.from << " -> " << c.to;
        EXPECT_EQ(T().localScale() == Vector3::one() * c.to, c.jumps) << c.from << " -> " << c.to;
        // The cases that travel are still running here and would go on writing the scale during
        // the next case.
        mono->StopAllRoutines();
    }
}

TEST_F(AnimationTest, PressFeedbackDipsToNinetyPercentHoldsAndClearsItsFlagBeforeOnDone) {
    AnimationController toolkit;
    bool flagAtDone = true;
    int done = 0;
    float smallest = 1;
    toolkit.ButtonClickAnimation(*mono, T(), [&] {
        // The flag is read inside the action because an action that starts another animation must
        // already find the toolkit free.
        flagAtDone = toolkit.inAnimation();
        ++done;
    });
    EXPECT_TRUE(toolkit.inAnimation());
    int frames = 0;
    int heldAtSmallest = 0;
    // The frame limit keeps a routine that never finishes from hanging the test; the check on done
    // then reports it.
    while (done == 0 && frames < 120) {
        Step();
        ++frames;
        if (T().localScale().x < smallest - 1e-6f) smallest = T().localScale().x;
        // Exact equality counts just the frames that rest on 0.9, not those passing near it; 0.1 s
        // is six frames.
        if (T().localScale() == Vector3::one() * 0.9f) ++heldAtSmallest;
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(flagAtDone);
    EXPECT_FALSE(toolkit.inAnimation());
    EXPECT_FLOAT_EQ(smallest, 0.9f);
    EXPECT_GE(heldAtSmallest, 6); // the 0.1 s pause at the bottom
    EXPECT_EQ(T().localScale(), Vector3::one());
    // About 0.07 s down, 0.1 s held, 0.07 s up, and a frame at each hand-over.
    EXPECT_GE(frames * kFrame, 0.24f);
    // The three phases add up to 0.07 + 0.1 + 0.07 = 0.24 s; the upper bound leaves six frames for
    // the hand-overs.
    EXPECT_LE(frames * kFrame, 0.34f);
}

TEST_F(AnimationTest, PressFeedbackStoppedWithItsHostDoesNotLockTheFlag) {
    AnimationController toolkit;
    bool done = false;
    toolkit.ButtonClickAnimation(*mono, T(), [&] { done = true; });
    Step(2);
    ASSERT_TRUE(toolkit.inAnimation());
    mono->object().SetActive(false); // a tab hidden mid-press
    // No frame is stepped in between: the flag has to clear as the routine is torn down, since a
    // stopped routine gets no later chance to do it.
    EXPECT_FALSE(toolkit.inAnimation());
    Step(30);
    EXPECT_FALSE(done);
}

TEST_F(AnimationTest, BouncePulsesBetweenTheScaleAndTenPercentMore) {
    // Starting from 2 shows that the pulse is relative to the current scale: 10 % more is 2.2,
    // where a fixed step of 0.1 would give 2.1.
    T().SetLocalScale(Vector3::one() * 2);
    mono->StartRoutine(AnimationController().BounceScale(T()));
    // The starting values lie outside the expected range, so the first frame replaces both.
    float biggest = 0, smallest = 10;
    for (int i = 0; i < 240; ++i) {
        Step();
        biggest = std::max(biggest, T().localScale().x);
        smallest = std::min(smallest, T().localScale().x);
    }
    EXPECT_FLOAT_EQ(biggest, 2.2f);
    EXPECT_FLOAT_EQ(smallest, 2.0f);
}

// --- waits --------------------------------------------------------------------------------

TEST_F(AnimationTest, WaitForCountsRealTimeEvenWhenTheGameIsFrozen) {
    // Both waits start before the time scale drops to 0, and the action with no delay still runs a
    // frame later, not inside the call.
    int zero = 0, half = 0;
    AnimationController().WaitFor(
        *mono, [&] { ++zero; }, 0);
    AnimationController().WaitFor(
        *mono, [&] { ++half; }, 0.5f);
    Time::SetTimeScale(0);
    EXPECT_EQ(zero, 0);
    Step();
    EXPECT_EQ(zero, 1);
    // Together with the step above this is 29 frames, or 0.483 s; the thirtieth reaches 0.5 s.
    Step(28);
    EXPECT_EQ(half, 0);
    Step();
    EXPECT_EQ(half, 1);
}

TEST_F(AnimationTest, ADelayedCallStoppedOrLosingItsHostNeverRuns) {
    // The first two actions add 1 and the last adds 10, so a total of 10 proves that the last one
    // alone ran.
    int runs = 0;
    auto handle = AnimationController().WaitFor(
        *mono, [&] { ++runs; }, 0.1f);
    handle.Stop();
    auto& other = SceneObject::Create("other").AddComponent<EmptyMono>();
    AnimationController().WaitFor(
        other, [&] { ++runs; }, 0.1f);
    host::Destroy(other.object());
    auto& disabled = SceneObject::Create("disabled").AddComponent<EmptyMono>();
    AnimationController().WaitFor(
        disabled, [&] { runs += 10; }, 0.1f);
    disabled.SetEnabled(false); // switching only the component off does not stop it
    StepSeconds(0.5f);
    EXPECT_EQ(runs, 10);
}

TEST_F(AnimationTest, WaitWhileTestsAtOnceAndThenOncePerFrame) {
    bool inside = false;
    AnimationController().WaitWhile(
        *mono, [] { return false; }, [&] { inside = true; });
    EXPECT_TRUE(inside);

    int calls = 0;
    bool done = false;
    // The first test happens in the call and makes calls 1. The next two frames make it 2 and 3
    // and keep waiting; the third makes it 4, which ends the wait.
    AnimationController().WaitWhile(
        *mono, [&] { return ++calls < 4; }, [&] { done = true; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FramesUntil(done), 3);
}

// --- moves --------------------------------------------------------------------------------

TEST_F(AnimationTest, MoveToAPointSnapsWhenCloseAndOtherwiseStepsFromTheNextFrame) {
    bool done = false;
    // 0.03 lies inside the 0.05 tolerance, so the move snaps and runs its action before the call
    // returns.
    T().SetPosition({0.03f, 0, 0});
    AnimationController().MoveTo(*mono, T(), {0, 0, 0}, 1, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(T().position(), Vector3::zero());

    done = false;
    AnimationController().MoveTo(*mono, T(), {3, 0, 0}, 6, [&] { done = true; });
    EXPECT_EQ(T().position(), Vector3::zero());
    Step();
    // At 6 units a second a frame covers 0.1, so 3 units take 30 steps; this is the first and 29
    // remain.
    EXPECT_NEAR(T().position().x, 6 * kFrame, 1e-5);
    EXPECT_EQ(FramesUntil(done), 29); // 3 units at 6 per second, less the 0.05 tolerance
    EXPECT_EQ(T().position(), (Vector3{3, 0, 0}));
}

TEST_F(AnimationTest, MoveToALocalPointWaitsItsDelayFrameByFrame) {
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    T().SetParent(&parent.transform(), false);
    bool done = false;
    AnimationController().MoveTo(
        *mono, T(), {0, 2, 0}, 100, [&] { done = true; }, true, 0.25f);
    // Fifteen frames are exactly the 0.25 s delay, and the object must not have moved yet.
    Step(15);
    EXPECT_EQ(T().localPosition(), Vector3::zero());
    // At 100 units a second a frame covers 1.67, so the 2 units take two steps, which leaves one
    // frame for the hand-over from the wait.
    EXPECT_EQ(FramesUntil(done), 3);
    // The goal is local: (0, 2, 0) under a parent at x = 10 is (10, 2, 0) in the world.
    EXPECT_EQ(T().position(), (Vector3{10, 2, 0}));
}

// The angles are stepped as plain numbers, so 350 counts down to 0 through 180 instead of crossing
// the 10 degrees that separate them on the circle.
TEST_F(AnimationTest, TurnToZeroFromJustBelowZeroGoesTheLongWayRound) {
    T().SetEulerAngles({0, 0, 350});
    bool done = false;
    bool passedHalf = false;
    AnimationController().MoveTo(
        *mono, T(), {0, 0, 0}, 5, [&] { done = true; }, false, 0, true);
    for (int i = 0; i < 600 && !done; ++i) {
        Step();
        float z = T().eulerAngles().z;
        // A band of 20 degrees is used because no frame has to land on 180 itself.
        if (z > 170 && z < 190) passedHalf = true;
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(passedHalf);
    float z = T().eulerAngles().z;
    // The turn may stop on either side of zero, where the angle reads as 0.05 or 359.95, so the
    // shorter distance is taken.
    EXPECT_LE(std::min(z, 360 - z), 0.1f);
}

TEST_F(AnimationTest, TheStaggeredSpriteMoveStartsIndexHundredthsOfASecondLater) {
    auto& sr = target->AddComponent<SpriteRenderer>();
    bool done = false;
    // At half speed a frame is 1/60 s for the delay but 1/120 s for the move. Three frames give
    // 0.05 s, still below the delay of 6 hundredths.
    Time::SetTimeScale(0.5f); // the delay is real time, the move game time
    AnimationController().MoveTo(
        *mono, sr, {1, 0, 0}, 60, [&] { done = true; }, false, 0, false, 6);
    Step(3);
    EXPECT_EQ(T().position(), Vector3::zero());
    Step(); // 0.067 s: past the 0.06 s delay, the move starts and tests its distance
    EXPECT_EQ(T().position(), Vector3::zero());
    Step();
    // 60 units a second over 1/120 s is 0.5, so two steps cover the single unit.
    EXPECT_NEAR(T().position().x, 0.5f, 1e-4);
    EXPECT_EQ(FramesUntil(done), 1);
}

TEST_F(AnimationTest, FollowEndsOnlyWhenPositionAndRotationAreBothClose) {
    auto& leader = SceneObject::Create("leader");
    leader.transform().SetEulerAngles({0, 0, 90});
    // 0.01 is close enough to count as arrived, which leaves the 90 degrees of rotation as the
    // reason to keep going.
    T().SetPosition({0.01f, 0, 0});
    bool done = false;
    AnimationController().MoveTo(*mono, T(), leader.transform(), 1, [&] { done = true; });
    EXPECT_FALSE(done); // the position is close, the rotation is not
    int frames = FramesUntil(done);
    EXPECT_GT(frames, 20);
    // Both values are compared exactly: the end of the routine writes the leader's pose instead of
    // leaving the last approximate step.
    EXPECT_EQ(T().position(), Vector3::zero());
    EXPECT_EQ(T().rotation(), leader.transform().rotation());
}

TEST_F(AnimationTest, LocalFollowUnderAMovedParentEnds) {
    // The parent's offset makes local and world coordinates differ, so a routine that mixed them
    // would miss the leader or run into the frame limit.
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetPosition({5, 5, 0});
    T().SetParent(&parent.transform(), false);
    auto& leader = SceneObject::Create("leader");
    leader.transform().SetPosition({8, 5, 0});
    bool done = false;
    AnimationController().MoveTo(
        *mono, T(), leader.transform(), 10, [&] { done = true; }, true);
    // More than 0 excludes both an end inside the call and the -1 of a move that never finishes.
    EXPECT_GT(FramesUntil(done), 0);
    EXPECT_EQ(T().position(), (Vector3{8, 5, 0}));
}

TEST_F(AnimationTest, BubbleMoveSwaysSidewaysAndEndsAtThePoint) {
    bool done = false;
    AnimationController().MoveToBubble(*mono, T(), {0, 4, 0}, 2, [&] { done = true; });
    float left = 0, right = 0;
    // A straight move would need 4 / 2 = 2 s; the limit of 300 frames allows 5 s for the swaying
    // path.
    for (int i = 0; i < 300 && !done; ++i) {
        Step();
        left = std::min(left, T().position().x);
        right = std::max(right, T().position().x);
    }
    EXPECT_TRUE(done);
    EXPECT_LT(left, -0.15f);
    EXPECT_GT(right, 0.15f);
    EXPECT_EQ(T().position(), (Vector3{0, 4, 0}));
}

// Which routines still run their completion action when the object they move is destroyed
// part way through.
TEST_F(AnimationTest, ADestroyedObjectEndsEachRoutineWithOrWithoutItsAction) {
    // start launches one routine on the given object with the given action; actionRuns tells
    // whether that action is expected once the object is gone.
    struct Case {
        const char* name;
        std::function<void(Transform&, std::function<void()>)> start;
        bool actionRuns;
    };
    AnimationController a;
    std::vector<Case> cases = {
        {"time scale",
         [&](Transform& t, auto f) {
             a.ScaleMove(*mono, t, {5, 5, 5}, 8, f);
         },
         true},
        {"speed scale",
         [&](Transform& t, auto f) {
             a.ScaleMoveIE(*mono, t, {5, 5, 5}, 1, f);
         },
         true},
        {"move",
         [&](Transform& t, auto f) {
             a.MoveTo(*mono, t, {9, 0, 0}, 1, f);
         },
         true},
        {"bubble",
         [&](Transform& t, auto f) {
             a.MoveToBubble(*mono, t, {0, 9, 0}, 1, f);
         },
         false},
        {"wobble",
         [&](Transform& t, auto f) {
             a.ShakePosition(t, {3, 0, 0}, *mono, 1, 3, f);
         },
         false},
        {"rotation", [&](Transform& t, auto f) { a.Shake(t, 80, *mono, 1, 2, f); }, false},
        {"squash", [&](Transform& t, auto f) { mono->StartRoutine(a.Shake(t, 1, 0.2f, f)); }, false},
        {"turn",
         [&](Transform& t, auto f) {
             // Rotate is given no action, so a small routine awaits it and then runs one. The
             // lambda captures nothing on purpose: parameters are kept in the routine's own frame,
             // while captures would die with the temporary lambda. The expected false means that
             // the waiting routine is not resumed either.
             mono->StartRoutine([](Routine r, std::function<void()> g) -> Routine {
                 co_await r;
                 g();
             }(a.Rotate(t, {0, 0, 170}, 0.5f), f));
         },
         false},
    };
    for (auto& c : cases) {
        auto& o = SceneObject::Create(c.name);
        o.transform().SetPosition({0.5f, 0.5f, 0});
        bool done = false;
        c.start(o.transform(), [&] { done = true; });
        // Five frames get the routine under way; the assertion makes sure that an action seen
        // later comes from the destruction and not from a normal end.
        Step(5);
        ASSERT_FALSE(done) << c.name;
        host::Destroy(o);
        Step(5);
        EXPECT_EQ(done, c.actionRuns) << c.name;
        // The action refers to this pass's local flag, so a routine that survived the pass would
        // write to a variable that no longer exists.
        mono->StopAllRoutines();
    }
}

TEST_F(AnimationTest, AStoppedRoutineNeverRunsItsAction) {
    bool done = false;
    auto handle = AnimationController().MoveTo(*mono, T(), {1, 0, 0}, 1, [&] { done = true; });
    Step(10);
    handle.Stop();
    // The position is noted after the stop, so the following two seconds also show that nothing is
    // snapped to the goal.
    Vector3 where = T().position();
    Step(120);
    EXPECT_FALSE(done);
    EXPECT_EQ(T().position(), where);
}

// --- tween and wobbles --------------------------------------------------------------------

TEST_F(AnimationTest, PropertyAnimationNeverPassesItsStartValue) {
    // The first number is the value the animation ends on and the second the one it comes from.
    // Here they are only 0.005 apart, so the end value is written once, inside the call.
    std::vector<float> seen;
    bool done = false;
    AnimationController().PropertyAnimation(
        *mono, nullptr, [&](float f) { seen.push_back(f); }, 0.005f, 0, 1, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(seen, std::vector<float>{0.005f});

    seen.clear();
    done = false;
    Step(); // a frame time to step with
    // This one runs from 1 down to 0 at 5 a second, so its first write is 1 - 5/60, about 0.917.
    AnimationController().PropertyAnimation(
        *mono, nullptr, [&](float f) { seen.push_back(f); }, 0, 1, 5, [&] { done = true; });
    EXPECT_TRUE(seen.empty());
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 1 - 5 * kFrame, 1e-5);
    FramesUntil(done);
    EXPECT_EQ(seen.back(), 0);
    // The value before the last is still above 0, so the end is reached by clamping and not by
    // stepping below it and returning.
    EXPECT_GT(seen[seen.size() - 2], 0);
}

TEST_F(AnimationTest, SquashWithoutCyclesEndsInsideTheCallAndOneCycleRestoresTheScale) {
    // A scale other than 1 shows that the original scale is restored, not a default one.
    T().SetLocalScale({2, 2, 2});
    bool done = false;
    // The closing 0 is the number of cycles; the second call leaves it out and gets one cycle.
    mono->StartRoutine(AnimationController().Shake(
        T(), 1, 5, [&] { done = true; }, 0.1f, 0));
    EXPECT_TRUE(done);
    EXPECT_EQ(T().localScale(), (Vector3{2, 2, 2}));

    done = false;
    mono->StartRoutine(AnimationController().Shake(T(), 1, 5, [&] { done = true; }));
    bool wobbled = false;
    for (int i = 0; i < 300 && !done; ++i) {
        Step();
        wobbled = wobbled || T().localScale().x != 2;
    }
    EXPECT_TRUE(wobbled);
    EXPECT_TRUE(done);
    EXPECT_EQ(T().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(AnimationTest, RotationWobbleEndsForSwingsOnEitherSide) {
    // A party item swings by a random whole angle from -90 to 89 at rate 10, once.
    for (float amp : {-90.0f, -45.0f, -1.0f, 35.0f, 89.0f}) {
        T().SetEulerAngles({0, 0, 0});
        bool done = false;
        float furthest = 0;
        AnimationController().Shake(T(), amp, *mono, 10, 1, [&] { done = true; });
        for (int i = 0; i < 600 && !done; ++i) {
            Step();
            // DeltaAngle turns the 0 to 360 reading into a signed angle, so a swing to -45 is not
            // seen as 315. The furthest value is chosen by size but keeps its sign, to be compared
            // with amp.
            float z = Mathf::DeltaAngle(0, T().eulerAngles().z);
            if (std::fabs(z) > std::fabs(furthest)) furthest = z;
        }
        EXPECT_TRUE(done) << amp;
        EXPECT_NEAR(furthest, amp, 1) << amp;
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(0, T().eulerAngles().z)), 0.1f) << amp;
    }
}

TEST_F(AnimationTest, SineSwingSwingsOnceAndOnlyEasesBackWithoutZero) {
    // With zero set the swing leaves the object near 0 degrees and not at its starting 30; without
    // it the routine goes on past 0.5 s to ease back to 30.
    for (bool zero : {true, false}) {
        T().SetEulerAngles({0, 0, 30});
        bool done = false;
        mono->StartRoutine(AnimationController().IEshakeRot(
            T(), 10, [&] { done = true; }, 0.5f, 5, zero));
        int frames = FramesUntil(done);
        float z = Mathf::DeltaAngle(0, T().eulerAngles().z);
        if (zero) {
            EXPECT_NEAR(frames * kFrame, 0.5f, 0.06f); // one swing, not five
            EXPECT_LT(std::fabs(z), 2);                // left just past the zero crossing
        } else {
            EXPECT_GT(frames * kFrame, 0.5f);
            EXPECT_NEAR(z, 30, 1);
        }
    }
}

TEST_F(AnimationTest, SineSwingOfNoLengthLeavesAValidRotation) {
    bool done = false;
    mono->StartRoutine(AnimationController().IEshakeRot(
        T(), 10, [&] { done = true; }, 0));
    EXPECT_GT(FramesUntil(done), 0);
    // Testing for NaN first names the cause when a length of 0 ends up in a division; the equality
    // below would fail without saying why.
    EXPECT_FALSE(std::isnan(T().rotation().w));
    EXPECT_EQ(T().rotation(), Quaternion::Identity());
}

TEST_F(AnimationTest, PositionWobbleWithoutTimesOnlyReturnsTowardTheStart) {
    T().SetPosition({1, 1, 0});
    bool done = false;
    // The 0 is the number of swings, and since the object is already at its start the return ends
    // inside the call.
    AnimationController().ShakePosition(T(), {2, 0, 0}, *mono, 5, 0, [&] { done = true; });
    EXPECT_TRUE(done);

    done = false;
    float right = 1;
    // One swing of 2 from x = 1 peaks near 3. The return counts as finished within 0.1 of the
    // start, so the last check is not exact.
    AnimationController().ShakePosition(T(), {2, 0, 0}, *mono, 5, 1, [&] { done = true; });
    for (int i = 0; i < 600 && !done; ++i) {
        Step();
        right = std::max(right, T().position().x);
    }
    EXPECT_TRUE(done);
    EXPECT_GT(right, 2.8f);
    EXPECT_LE(Vector3::Distance(T().position(), {1, 1, 0}), 0.1f);
}

TEST_F(AnimationTest, FadeInStopsJustBelowOpaque) {
    auto& sr = target->AddComponent<SpriteRenderer>();
    sr.color = Color(0.2f, 0.4f, 0.6f, 0);
    AnimationController().SpriteAlpha(*mono, sr);
    // 1.5 s leave the fade time to settle, so the bounds describe where it stays and not a moment
    // on the way.
    StepSeconds(1.5f);
    EXPECT_LT(sr.color.a, 1);
    EXPECT_GT(sr.color.a, 0.95f);
    // An unchanged red shows that the fade writes the alpha and keeps the colour.
    EXPECT_EQ(sr.color.r, 0.2f);
}

// --- groups and swaps ---------------------------------------------------------------------

TEST_F(AnimationTest, ArrayScaleSortsByXAndScalesEachAfterItsOwnWaitWithItsSound) {
    content::sound::CreateAudioManager();
    std::vector<Ref<Transform>> items;
    for (float x : {3.0f, -1.0f, 2.0f}) {
        auto& o = SceneObject::Create("item");
        o.transform().SetPosition({x, 0, 0});
        items.emplace_back(o.transform());
    }
    // The order is now 3, empty, -1, 2. Sorting by x must give -1, empty, 2, 3, with the gap still
    // at index 1.
    items.insert(items.begin() + 1, Ref<Transform>()); // a missing entry keeps its place
    auto unsorted = items;
    AnimationController a;
    a.ArrayScaleAnimation(items, SortingType::byY, *mono, {2, 2, 2}, 0);
    EXPECT_EQ(items, unsorted);
    // The scales started by the call above would otherwise run alongside those of the next call.
    mono->StopAllRoutines();

    // The waits are 0.25 s plus 0.5 s for each place in the array, so the sounds come at 0.25,
    // 0.75, 1.25 and 1.75 s.
    a.ArrayScaleAnimation(items, SortingType::byX, *mono, {0, 0, 0}, 1, true, 0.5f, 0.25f, 3);
    ASSERT_TRUE(items[0] && items[2] && items[3]);
    EXPECT_FALSE(items[1]);
    EXPECT_EQ(items[0]->position().x, -1);
    EXPECT_EQ(items[2]->position().x, 2);
    EXPECT_EQ(items[3]->position().x, 3);
    const std::string sound = "PlayByIndex : 3";
    StepSeconds(0.26f);
    EXPECT_EQ(CountLogged(sound), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(CountLogged(sound), 2); // the missing entry plays too, and scales nothing
    StepSeconds(1.5f);
    EXPECT_EQ(CountLogged(sound), 4);
    // A Ref to a destroyed object tests as false, so this checks the deletion without touching the
    // objects.
    EXPECT_FALSE(items[0] || items[2] || items[3]); // deleted at their ends
}

// The swap and the sort work through these two member names, so a small struct with them can take
// the place of a full draggable piece.
struct Piece {
    Transform* transform;
    Vector3 startPosition;
};

TEST_F(AnimationTest, SwapsMoveDraggablePiecesAndTheirStartPositions) {
    std::vector<Piece> pieces;
    for (int i = 0; i < 6; ++i) {
        auto& o = SceneObject::Create("piece");
        o.transform().SetPosition({float(i), 0, 0});
        pieces.push_back({&o.transform(), o.transform().position()});
    }
    AnimationController a;
    a.MoveTransfromInsted(pieces[1], pieces[2]);
    EXPECT_EQ(pieces[1].transform->position().x, 2);
    EXPECT_EQ(pieces[1].startPosition.x, 2);
    EXPECT_EQ(pieces[2].startPosition.x, 1);
    // Swapping the bare transforms undoes the first swap for the positions alone, so position and
    // startPosition now disagree.
    a.MoveTransfromInsted(*pieces[1].transform, *pieces[2].transform);
    EXPECT_EQ(pieces[1].transform->position().x, 1);
    EXPECT_EQ(pieces[1].startPosition.x, 2); // plain objects have no start position

    for (int round = 0; round < 20; ++round) {
        // Brings both positions back in step before each sort; the swaps above left them apart,
        // and the check below would fail for that reason.
        for (auto& p : pieces)
            p.startPosition = p.transform->position();
        a.RundomSort(pieces);
        for (auto& p : pieces)
            EXPECT_EQ(p.startPosition, p.transform->position());
    }
}

// Counts the start-position writes: each swap writes two.
struct CountedPiece {
    // Ignores the value and counts assignments from a Vector3. The counter is held by pointer, so
    // pieces copied into the vector still share it.
    struct Start {
        int* writes;
        Start& operator=(const Vector3&) {
            ++*writes;
            return *this;
        }
    };
    Transform* transform;
    Start startPosition;
};

TEST_F(AnimationTest, RandomSortMakesAtMostFiveSwaps) {
    int writes = 0;
    std::vector<CountedPiece> pieces;
    for (int i = 0; i < 8; ++i)
        pieces.push_back({&SceneObject::Create("piece").transform(), {&writes}});
    int most = 0, total = 0;
    // The number of swaps is random, so 200 rounds are used to meet the maximum of 5 at least once
    // and a smaller number at least once.
    for (int round = 0; round < 200; ++round) {
        writes = 0;
        AnimationController().RundomSort(pieces);
        most = std::max(most, writes / 2);
        total += writes / 2;
    }
    EXPECT_EQ(most, 5);
    EXPECT_LT(total, 200 * 5);
}

} // namespace
