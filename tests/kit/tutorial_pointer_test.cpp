/*
 * Checks an animated hint pointer: how its scenario string is built, how the characters play as
 * presses and moves, and when the pointer hides and returns. A test adds targets and a scenario,
 * calls Active and steps frames until the pointer shows. Times come from counting frames until a
 * condition holds. Running pointers count down one shared pause, so a test must destroy its
 * pointers before it starts a case that measures that pause.
 */
#include <functional>
#include <string>
#include <vector>

#include "kit/hints/HowToPlay.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// A wash tool with its pointer (hidden until it plays).
class TutorialPointerTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Wash");
        tool = &SceneObject::Create("Sprey");
        tool->transform().SetLocalPosition({-2, 1, 0});
    }
    // Image and component sit on separate objects, so the component can hide the image without
    // switching itself off.
    HowToPlay& Pointer(bool clickTrying = true) {
        auto& p = SceneObject::Create("Pointer");
        p.AddComponent<SpriteRenderer>().sprite = MakeSprite("Pointer");
        p.SetActive(false);
        auto& c = SceneObject::Create("Hint").AddComponent<HowToPlay>();
        c.pointer = p.transform();
        c.clickTrying = clickTrying;
        return c;
    }
    // Tests the condition before stepping, so it gives 0 when that already holds, and -1 once the
    // limit has passed.
    float SecondsUntil(const std::function<bool()>& done, float limit = 20) {
        float s = 0;
        while (!done()) {
            if (s > limit) return -1;
            Step();
            s += kFrame;
        }
        return s;
    }
    static bool Shown(const HowToPlay& h) { return h.pointer->object().activeSelf(); }

    SceneObject* tool = nullptr;
};

TEST_F(TutorialPointerTest, ScenariosAreBuiltFromLettersAndFromTheTextOfNumbers) {
    auto& h = Pointer();
    struct Case {
        std::function<void()> add;
        std::string expected;
    };
    // Numbers are joined as text, so 12 becomes two characters. Letters go in as they are; taken
    // as a number, '3' would give "51". Chained calls append, which is why Clear runs before each
    // case.
    const std::vector<Case> cases = {
        {[&] {
             h.AddScenario({3, 0, 0, 3, 1, 1});
         },
         "300311"},
        {[&] { h.AddScenario({12}); }, "12"},
        {[&] {
             h.AddScenario({'3', '0', '2'});
         },
         "302"},
        {[&] {
             h.AddScenario(std::vector<int>{3, 0})->AddScenario(std::vector<char>{'2'});
         },
         "302"},
    };
    for (const Case& c : cases) {
        h.Clear();
        c.add();
        EXPECT_EQ(h.scenatio, c.expected);
    }
    EXPECT_EQ(h.AddTarget(tool->transform())->AddTarget(Vector3(1, 2, 0)), &h);
}

TEST_F(TutorialPointerTest, TheGestureJumpsToItsFirstTargetOnlyOnTheFirstPassAndThenMovesThere) {
    auto& h = Pointer();
    // A 3 takes the next character as a target index: 3 0 goes to the tool, 0 presses, 3 1 goes to
    // the point, 1 releases.
    h.AddTarget(tool->transform())->AddTarget(Vector3(3, -1, 0))->AddScenario({3, 0, 0, 3, 1, 1});
    h.Active();
    EXPECT_NEAR(SecondsUntil([&] { return Shown(h); }), 5.0f, 0.05f);
    Transform& p = *h.pointer;
    EXPECT_EQ(p.position(), tool->transform().position()); // at once, without a move
    EXPECT_EQ(p.localScale(), Vector3::one());

    // "0": pressed to half size; "3 1": a move at speed 5 to the point; "1": released.
    EXPECT_LT(SecondsUntil([&] { return p.localScale() == Vector3::one() * 0.5f; }, 1), 0.2f);
    // Waits for the first moved frame, so that the next Step measures one whole frame of movement.
    SecondsUntil([&] { return p.position() != tool->transform().position(); }, 1);
    Vector3 before = p.position();
    Step();
    float stepLength = Vector3::Distance(before, p.position());
    EXPECT_NEAR(stepLength, 5 * kFrame, 1e-3f);
    // From (-2, 1) to (3, -1) is the root of 29, about 5.39 units, or 1.08 seconds at speed 5. Two
    // frames of the move are already behind us.
    EXPECT_NEAR(SecondsUntil([&] { return p.position() == Vector3(3, -1, 0); }, 3), 5.39f / 5 - 2 * kFrame,
                0.05f);
    EXPECT_LT(SecondsUntil([&] { return p.localScale() == Vector3::one(); }, 1), 0.2f);

    // The second pass goes back to the tool as a move, not a jump.
    SecondsUntil([&] { return p.position() != Vector3(3, -1, 0); }, 1);
    // A jump would show the whole 5.39 units here instead of one frame's worth.
    EXPECT_NEAR(Vector3::Distance(p.position(), Vector3(3, -1, 0)), 5 * kFrame, 1e-3f);
    EXPECT_GT(SecondsUntil([&] { return p.position() == tool->transform().position(); }, 3), 1.0f);
}

TEST_F(TutorialPointerTest, APressHidesThePointerWhichReturnsAfterTheSharedPauseAndFiveIdleSeconds) {
    struct Case {
        int pointers;
        float back; // seconds from the press
    };
    // Eight seconds are a 3-second pause plus 5 idle ones. Counted down twice a frame, the pause
    // lasts 1.5 seconds, which gives 6.5.
    for (Case c : {Case{1, 8.0f}, Case{2, 6.5f}}) { // two pointers count the shared pause down twice
        SCOPED_TRACE(c.pointers);
        std::vector<HowToPlay*> all;
        for (int i = 0; i < c.pointers; ++i) {
            auto& h = Pointer();
            h.AddTarget(tool->transform())->AddScenario({'3', '0', '2'});
            h.Active();
            all.push_back(&h);
        }
        HowToPlay::Trying(); // alone it starts no pause
        EXPECT_NEAR(SecondsUntil([&] { return Shown(*all[0]); }), 5.0f, 0.05f);
        Step(30);
        QuickTap({50, 50});
        for (auto* h : all)
            EXPECT_FALSE(Shown(*h));
        EXPECT_NEAR(SecondsUntil([&] { return Shown(*all[0]); }) + kFrame, c.back, 0.05f);
        for (auto* h : all)
            h->Deactiveate();
        // Longer than either return time, so a pointer that was still armed would have shown up.
        Step(60 * 10);
        for (auto* h : all)
            EXPECT_FALSE(Shown(*h)); // switched off for good
        // A pointer left over would count the shared pause down as well and spoil the next case.
        for (auto* h : all)
            Destroy(h->object());
        Step();
    }
}

TEST_F(TutorialPointerTest, ADestroyedTargetYieldsTheZeroPointAndBrokenScenariosDoNotStall) {
    EXPECT_EQ(FakeTransform(Vector3(1, 2, 3)).GetPosition(), Vector3(1, 2, 3));
    auto& gone = SceneObject::Create("Gone");
    gone.transform().SetLocalPosition({4, 4, 0});
    FakeTransform ft(gone.transform());
    EXPECT_EQ(ft.GetPosition(), Vector3(4, 4, 0));
    Destroy(gone);
    // Zero comes back right after Destroy, with no frame in between.
    EXPECT_EQ(ft.GetPosition(), Vector3::zero());

    auto& empty = Pointer(false);
    empty.Active();
    Step(12 * 60);
    EXPECT_FALSE(Shown(empty)); // an empty scenario never plays

    struct Case {
        const char* scenario;
        Vector3 firstJump;
    };
    // "3" lacks its index and "39" names a tenth target where one exists, so both leave the
    // pointer in place. "300" names a target that was added and then destroyed, which yields the
    // zero point.
    for (Case c : {Case{"3", {9, 9, 0}}, Case{"39", {9, 9, 0}}, Case{"300", {0, 0, 0}}}) {
        SCOPED_TRACE(c.scenario);
        auto& h = Pointer(false);
        auto& target = SceneObject::Create("Window");
        target.transform().SetLocalPosition({2, 2, 0});
        h.AddTarget(target.transform());
        h.scenatio = c.scenario;
        // Away from zero, so that staying put and jumping to the zero point can be told apart.
        h.pointer->SetLocalPosition({9, 9, 0});
        Destroy(target);
        h.Active();
        EXPECT_GT(SecondsUntil([&] { return Shown(h); }), 0);
        EXPECT_EQ(h.pointer->position(), c.firstJump);
        const long long frame = host().clock().frame;
        Step(60);
        // A scenario that looped without using up time would hang inside Step and never get here.
        EXPECT_EQ(host().clock().frame, frame + 60);
        h.Stop();
        EXPECT_FALSE(Shown(h));
        Destroy(h.object());
        Step();
    }
    EXPECT_TRUE(Logged("names a target that does not exist"));
}

} // namespace
