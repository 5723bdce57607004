/*
 * Checks the two animation players frame by frame. The sprite animator is a state machine:
 * triggers, booleans and the end of a state choose the next state, and notices report entering and
 * ending. The skeleton plays one named animation at a time and reports its end or each completed
 * loop. Both are stepped with short margins around their durations, so that an end coming too
 * early or too late is caught.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class HostAnimationTest : public vroomtest::HostTest {
protected:
    // Idle and Winter loop, Collect lasts half a second. Collect leads to Gone with no trigger,
    // just by ending. The transition to Winter names no source state, which is how it can leave
    // Idle on the boolean alone.
    SpriteAnimator& Coin() {
        auto& o = SceneObject::Create("coin");
        auto& a = o.AddComponent<SpriteAnimator>();
        a.states = {
            {"Idle", 1.0f, true}, {"Collect", 0.5f, false}, {"Gone", 1.0f, false}, {"Winter", 1.0f, true}};
        a.transitions = {{"Idle", "Collect", "Collect", {}, false},
                         {"Collect", "Gone", "", {}, true},
                         {"", "Winter", "", {{"Winter", true}}, false},
                         {"Winter", "Idle", "", {{"Winter", false}}, false}};
        return a;
    }
    // The animations differ in length (1, 0.5 and 2 seconds), so each test can pick one that ends,
    // or does not end, within its steps.
    Skeleton& Skel(bool loop = false) {
        auto data = std::make_shared<SkeletonData>();
        data->name = "car";
        data->animations = {{"driving normal", 1.0f}, {"Braking", 0.5f}, {"stoped", 2.0f}};
        auto& o = SceneObject::Create("skeleton");
        auto& s = o.AddComponent<Skeleton>();
        s.data = data;
        s.loop = loop;
        return s;
    }
};

TEST_F(HostAnimationTest, TriggersAndStateEndsMoveTheStateMachine) {
    SpriteAnimator& a = Coin();
    std::vector<std::string> entered;
    a.stateEntered.Add([&](const std::string& s) { entered.push_back(s); });
    Step(1);
    EXPECT_EQ(a.currentState(), "Idle");
    a.SetTrigger("Collect");
    EXPECT_TRUE(a.IsTriggerSet("Collect"));
    Step(1);
    EXPECT_EQ(a.currentState(), "Collect");
    EXPECT_FALSE(a.IsTriggerSet("Collect")); // used up
    StepSeconds(0.4f);
    EXPECT_EQ(a.currentState(), "Collect");
    // Now 0.6 seconds in, past the 0.5 of Collect; the check at 0.4 showed that it does not leave
    // early.
    StepSeconds(0.2f);
    EXPECT_EQ(a.currentState(), "Gone"); // after its half second
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Collect", "Gone"}));
    // A trigger no transition uses waits until one does.
    a.SetTrigger("Collect");
    StepSeconds(2);
    EXPECT_EQ(a.currentState(), "Gone");
    EXPECT_TRUE(a.IsTriggerSet("Collect"));
}

TEST_F(HostAnimationTest, BooleansAndPlaybackSpeed) {
    SpriteAnimator& a = Coin();
    Step(1);
    a.SetBool("Winter", true);
    Step(1);
    EXPECT_EQ(a.currentState(), "Winter");
    a.SetBool("Winter", false);
    Step(1);
    EXPECT_EQ(a.currentState(), "Idle");
    int loops = 0;
    a.stateEnded.Add([&](const std::string& s) { loops += s == "Idle"; });
    a.speed = 2;
    // The odd hundredth keeps the last end clear of a frame boundary: 2.01 seconds at speed 2 is
    // 4.02 seconds of play.
    StepSeconds(2.01f); // four plays of the one-second state at double speed
    EXPECT_EQ(loops, 4);
    // An unknown state is logged and the current one goes on.
    a.Play("nothing");
    EXPECT_TRUE(Logged("no state \"nothing\""));
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(HostAnimationTest, SkeletonEndNoticeComesAtTheEndAndAtEveryLoop) {
    Skeleton& s = Skel(false);
    std::vector<std::string> ends;
    s.animationEnded.Add([&](Skeleton&, const std::string& name) { ends.push_back(name); });
    int poses = 0;
    s.bonesUpdated.Add([&](Skeleton&) { ++poses; });
    s.SetAnimationName("Braking");
    StepSeconds(0.45f);
    EXPECT_TRUE(ends.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(ends, std::vector<std::string>{"Braking"});
    EXPECT_TRUE(s.complete());
    StepSeconds(1);
    EXPECT_EQ(ends.size(), 1u); // once for a non-looping animation
    // The animation's half second is only about 30 frames, so more than 60 poses show that bones
    // are still updated after it has ended.
    EXPECT_GT(poses, 60);

    // Replacing an animation raises nothing; a loop raises at each completion.
    ends.clear();
    s.loop = true;
    s.SetAnimationName("driving normal");
    // Three full loops of the one-second animation, with a hundredth to spare. After that a time
    // scale of 0 stops further ends.
    StepSeconds(3.01f);
    EXPECT_EQ(ends.size(), 3u);
    s.timeScale = 0;
    StepSeconds(3);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(HostAnimationTest, SkeletonSameNameKeepsRunningAndListsItsAnimations) {
    Skeleton& s = Skel(true);
    s.SetAnimationName("stoped");
    StepSeconds(1);
    float t = s.trackTime();
    EXPECT_GT(t, 0.9f);
    s.loop = false;
    s.SetAnimationName("stoped"); // the running one: not restarted
    // Compared exactly, since no frame has run: a restart would have put the time back to 0.
    EXPECT_EQ(s.trackTime(), t);
    ASSERT_EQ(s.animations().size(), 3u);
    EXPECT_EQ(s.animations()[1].name, "Braking");
    EXPECT_EQ(s.FindAnimation("stoped")->duration, 2.0f);
    s.SetAnimationName("flying");
    EXPECT_TRUE(Logged("no animation \"flying\""));
    // The name asked for is kept even though the data has no such animation, so callers cannot
    // take the name as proof that something plays.
    EXPECT_EQ(s.animationName(), "flying");
    Step(10); // nothing to play, nothing breaks
}

TEST_F(HostAnimationTest, SkeletonStartsItsAuthoredAnimation) {
    Skeleton& s = Skel(false);
    // The authored fields take effect on the first frame, and startingLoop replaces the loop value
    // of false set by Skel.
    s.startingAnimation = "driving normal";
    s.startingLoop = true;
    Step(1);
    EXPECT_EQ(s.animationName(), "driving normal");
    EXPECT_TRUE(s.loop);
}

} // namespace
