/*
 * Checks the idle hint: a hand that appears after a wait without input, plays a scenario of digits
 * between two targets and goes away on a press. Each test builds its hint through one helper, then
 * steps whole frames until inAnima flips. That flag is the shared signal: it turns true when a
 * showing begins and false once the hide has ended. The tests finish by scanning the log, so
 * trouble that the host only writes down still fails them.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kit/hints/HowToPlayController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// A hint object whose first child is the hand sprite (authored at scale 0.8), two targets
// 6 units apart and a tap-ring template.
class HintTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Puzzle");
        assets().RegisterTemplate("Test/Ring", [](SceneObject& root) {
            // Clones are named after the root, not after the template path, so Rings() has to look
            // for "Ring(Clone)".
            root.name = "Ring";
            root.AddComponent<SpriteRenderer>().sprite = MakeSprite("Ring");
        });
        // The drag test's thresholds and its frame count follow from these two x values, -3 and 3,
        // so moving either target means working them out again.
        t1 = &SceneObject::Create("Piece").transform();
        t1->SetLocalPosition({-3, 0, 0});
        t2 = &SceneObject::Create("Slot").transform();
        t2->SetLocalPosition({3, 0, 0});
    }

    // With withChild false the hand still exists and is still assigned, but it stands outside the
    // root, so the hint has a hand and no child. With withHand false neither is made, and handObj
    // keeps its former value.
    HowToPlayController& Hint(const std::string& scenario, bool withChild = true, bool withHand = true) {
        auto& root = SceneObject::Create("HowToPlay");
        root.SetActive(false); // authored first, created on activation
        auto& c = root.AddComponent<HowToPlayController>();
        if (withHand) {
            auto& hand = SceneObject::Create("Hand", withChild ? &root.transform() : nullptr);
            hand.transform().SetLocalScale({0.8f, 0.8f, 1});
            hand.AddComponent<SpriteRenderer>().sprite = MakeSprite("Hand");
            hand.SetActive(false);
            c.hand = hand.transform();
            handObj = &hand;
        }
        c.target1 = t1;
        c.target2 = t2;
        c.scenario = scenario;
        c.clickPrefab = assets().LoadTemplate("Test/Ring")->transform();
        // The callback is how the tests count hides, whatever caused them.
        c.action = [this] { ++hides; };
        root.SetActive(true);
        return c;
    }
    // Seconds until `done` holds (stepping whole frames), or -1 past `limit`.
    float SecondsUntil(const std::function<bool()>& done, float limit = 20) {
        // The condition is tested before each step, so a state that already holds gives 0. That
        // leaves -1 free to mean only a timeout.
        float s = 0;
        while (!done()) {
            if (s > limit) return -1;
            Step();
            s += kFrame;
        }
        return s;
    }
    Transform& Hand() { return handObj->transform(); }
    int Rings() {
        int n = 0;
        host().ForEachObject(
            [&](SceneObject& o) {
                // Returning false lets the walk go on; a count of two rings depends on it.
                n += o.name == "Ring(Clone)" ? 1 : 0;
                return false;
            },
            false);
        return n;
    }
    // Looks for three phrases in the whole log of the test so far, so one early failure still
    // counts at the end.
    bool Faulted() const {
        for (auto& l : logs())
            if (l.find("skipped:") != std::string::npos || l.find("routine ended") != std::string::npos ||
                l.find("failed") != std::string::npos)
                return true;
        return false;
    }

    Transform* t1 = nullptr;
    Transform* t2 = nullptr;
    SceneObject* handObj = nullptr;
    int hides = 0;
};

TEST_F(HintTest, TheHandShowsAfterFiveIdleSecondsThenEightAfterAHideAndAnEarlyPressRestartsTheCount) {
    auto& hint = Hint("0213");
    EXPECT_EQ(hint.spriteRenderer->sortingLayerName, "hand");
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(SecondsUntil([&] { return hint.inAnima; }), 5.0f, 0.05f);
    EXPECT_TRUE(handObj->activeSelf());
    EXPECT_TRUE(Logged("sdfadsfa"));

    // Any press hides it over 0.2 s, and the next wait is 8 s.
    Step(60);
    QuickTap({100, 100});
    // inAnima stays true while the hand shrinks, so this measures the hide itself: about 12
    // frames.
    EXPECT_NEAR(SecondsUntil([&] { return !hint.inAnima; }), 0.2f, 0.04f);
    EXPECT_FALSE(handObj->activeSelf());
    EXPECT_LT(Hand().localScale().x, 0.1f);
    EXPECT_EQ(hides, 1);
    Step(3 * 60);
    QuickTap({100, 100}); // before it shows again: the count starts over
    EXPECT_FALSE(hint.inAnima);
    // Measured from the second press. Had the count gone on from the first hide, about 5 s would
    // be left here instead of 8.
    EXPECT_NEAR(SecondsUntil([&] { return hint.inAnima; }), 8.0f, 0.05f);

    // The first-wait value returns only when the owner re-arms it.
    QuickTap({100, 100});
    SecondsUntil([&] { return !hint.inAnima; });
    // Without this call the next wait would be 8 s again, as it was after the first hide.
    hint.HowToPlayInit(nullptr);
    EXPECT_NEAR(SecondsUntil([&] { return hint.inAnima; }), 5.0f, 0.05f);
    EXPECT_FALSE(Faulted());
}

TEST_F(HintTest, Scenario0213MovesToThePiecePressesDragsToTheSlotAndReleases) {
    auto& hint = Hint("0213");
    SecondsUntil([&] { return hint.inAnima; });
    EXPECT_EQ(Hand().position(), t1->position());
    // A showing starts at full scale, although the hand was authored at 0.8; the authored size
    // comes back only at the release.
    EXPECT_EQ(Hand().localScale(), Vector3::one());
    // The fade in: alpha climbs over 0.2 s.
    Step(6);
    float a = hint.spriteRenderer->color.a;
    EXPECT_GT(a, 0.3f);
    EXPECT_LT(a, 0.8f);

    struct Sample {
        float x, scale;
    };
    // Position and scale are recorded for four seconds first and searched afterwards, so the order
    // of press, drag and release can be checked from one run.
    std::vector<Sample> trace;
    for (int i = 0; i < 4 * 60; ++i) {
        Step();
        trace.push_back({Hand().position().x, Hand().localScale().x});
    }
    EXPECT_EQ(hint.spriteRenderer->color.a, 1.0f);
    // Gives trace.size() when nothing matches, so each result must pass its ASSERT_LT before it is
    // used as an index.
    auto firstWhere = [&](auto pred, std::size_t from = 0) {
        for (std::size_t i = from; i < trace.size(); ++i)
            if (pred(trace[i])) return i;
        return trace.size();
    };
    std::size_t leaves = firstWhere([](const Sample& s) { return s.x > -2.95f; });
    ASSERT_LT(leaves, trace.size());
    EXPECT_LT(trace[leaves].scale, 0.6f); // pressed before it moves
    EXPECT_GT(trace[leaves].scale, 0.5f); // just short of half
    std::size_t arrives = firstWhere([](const Sample& s) { return s.x > 2.9f; }, leaves);
    ASSERT_LT(arrives, trace.size());
    // After n frames the gap is 6 * 0.95^n. The first move already reaches x = -2.7, past -2.95,
    // so the hand leaves at n = 1; the gap falls below 0.1 at n = 80, which makes 79 frames
    // between them.
    EXPECT_NEAR(float(arrives - leaves), 79, 3); // speed 3: 0.05 of the gap a frame
    EXPECT_LT(trace[arrives].scale, 0.6f);       // still pressed while dragging
    std::size_t back = firstWhere([](const Sample& s) { return s.x < 2.8f; }, arrives);
    ASSERT_LT(back, trace.size());
    EXPECT_NEAR(trace[back].scale, 0.8f, 0.05f); // released to the authored scale, then round again
    EXPECT_FALSE(Faulted());
}

TEST_F(HintTest, DigitFourLeavesTwoTapRingsATenthApartThatAHideClearsAndFiveJumpsBack) {
    auto& hint = Hint("4");
    SecondsUntil([&] { return hint.inAnima; });
    SecondsUntil([&] { return Rings() > 0; }, 1);
    EXPECT_EQ(Rings(), 1);
    SceneObject* ring = FindObject("Ring(Clone)");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().position(), t1->position());
    // A tenth of a second is six frames; counting starts at the frame in which the first ring was
    // seen.
    EXPECT_NEAR(SecondsUntil([&] { return Rings() == 2; }, 1), 0.1f, 0.02f);
    Step(3);
    EXPECT_LT(ring->GetComponent<SpriteRenderer>()->color.a, 1.0f); // fading
    QuickTap({100, 100});
    SecondsUntil([&] { return !hint.inAnima; });
    // One more frame after the hide before the rings are counted.
    Step();
    EXPECT_EQ(Rings(), 0);

    // Digit 5 puts the hand back on the piece without a wait of its own.
    hint.scenario = "156";
    hint.HowToPlayInit(nullptr);
    SecondsUntil([&] { return hint.inAnima; });
    // The hand starts on the piece, so standing there proves nothing by itself. The loop stops
    // only when the hand has been within 0.1 of the slot and is back exactly on the piece, or
    // after 240 frames.
    float nearest = 10;
    for (int i = 0; i < 240; ++i) {
        Step();
        nearest = std::min(nearest, Vector3::Distance(Hand().position(), t2->position()));
        if (nearest < 0.1f && Hand().position() == t1->position()) break;
    }
    EXPECT_LT(nearest, 0.1f);
    EXPECT_EQ(Hand().position(), t1->position());
    EXPECT_FALSE(Faulted());
}

TEST_F(HintTest, TargetsTooCloseHideTheHandAndAMovedTargetHidesTheHint) {
    // Only 0.3 units from the piece at x = -3, too short a way for the scenario to play.
    t2->SetLocalPosition({-2.7f, 0, 0});
    auto& hint = Hint("0213");
    SecondsUntil([&] { return hint.inAnima; });
    Step(30);
    EXPECT_FALSE(handObj->activeSelf()) << "the reader hides the hand before each pass";
    // The showing itself goes on without the hand, so a press is still needed to end it.
    EXPECT_TRUE(hint.inAnima);
    QuickTap({100, 100});
    SecondsUntil([&] { return !hint.inAnima; });

    // With the targets apart again, moving the slot during the move step hides the hint.
    t2->SetLocalPosition({3, 0, 0});
    SecondsUntil([&] { return hint.inAnima; });
    // At x above -2.9 the hand has left the piece, so the slot moves while the drag is under way
    // and not before it.
    SecondsUntil([&] { return Hand().position().x > -2.9f; }, 2);
    t2->SetLocalPosition({3, 1, 0});
    EXPECT_LT(SecondsUntil([&] { return !hint.inAnima; }, 1), 0.3f);
    // One hide came from the press, the other from the moved slot.
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(Faulted());
}

// With an oval set, ButtonShow() hangs it under target1 and the showing turns it on in place of
// the hand's scenario. The press ends it within a frame, without the hand's 0.2 s shrink, and
// moves the button from target1 to target2.
TEST_F(HintTest, OvalModeHighlightsTheButtonUntilAPressThenWaitsSix) {
    auto& hint = Hint("0213");
    auto& button = SceneObject::Create("CallButton");
    button.transform().SetLocalPosition({2, -2, 0});
    auto& oval = SceneObject::Create("Oval");
    oval.SetActive(false);
    hint.oval = oval.transform();
    hint.target1 = button.transform();
    hint.ButtonShow();
    EXPECT_EQ(oval.transform().parent(), &button.transform());
    SecondsUntil([&] { return hint.inAnima; });
    Step(30);
    EXPECT_TRUE(oval.activeSelf());
    EXPECT_EQ(oval.transform().position(), button.transform().position());
    QuickTap({100, 100});
    Step();
    EXPECT_FALSE(hint.inAnima);
    EXPECT_FALSE(oval.activeSelf());
    EXPECT_FALSE(hint.target1);
    EXPECT_EQ(hint.target2.get(), &button.transform());
    // The next showing finds no button: it only keeps the oval off, every 6 s.
    int before = 0;
    // This line is logged once for a showing, so counting it before and after tells how many
    // showings took place.
    for (auto& l : logs())
        before += l == "sdfadsfa" ? 1 : 0;
    // Just over one wait of 6 s, long enough for one more showing and too short for two.
    StepSeconds(6.1f);
    int after = 0;
    for (auto& l : logs())
        after += l == "sdfadsfa" ? 1 : 0;
    EXPECT_EQ(after, before + 1);
    EXPECT_FALSE(oval.activeSelf());
    EXPECT_FALSE(Faulted());
}

TEST_F(HintTest, AHintObjectWithoutItsChildOrHandIsSkippedNotACrash) {
    struct Case {
        bool withChild, withHand;
    };
    // The renderer is missing in both cases, even when the hand has one: the hint finds it through
    // its child, not through the hand reference.
    for (Case c : {Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(c.withHand);
        auto& hint = Hint("0213", c.withChild, c.withHand);
        EXPECT_FALSE(hint.spriteRenderer);
        EXPECT_GT(SecondsUntil([&] { return hint.inAnima; }), 0);
        Step(120);
        // handObj is set only when a hand is made, so in the second case it still points at the
        // hand of the first and must not be read.
        if (c.withHand) {
            EXPECT_GT(Hand().position().x, 2.0f); // it plays, only without the fade
        }
        QuickTap({100, 100});
        EXPECT_GE(SecondsUntil([&] { return !hint.inAnima; }, 1), 0);
        // Removes the hint before the next case, so that two of them never react to the same tap.
        Destroy(hint.object());
        Step();
    }
    EXPECT_FALSE(Faulted());
}

} // namespace
