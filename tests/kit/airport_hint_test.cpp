/*
 * Drives the airport hint frame by frame and checks when it shows, when it hides and what it
 * leaves behind. The fixture opens an empty scene with two targets; each test builds a hint
 * through one helper, gives it targets or starts its loop, then steps frames and injects presses.
 * Results are read from the controller's inAnima flag, from the hand, highlight and ring objects,
 * from the log, and from a counter that the hint's hide action raises. Targets and counter belong
 * to the fixture, so moving a target or hiding a hint affects the later checks of the same test.
 */
#include <functional>
#include <string>

#include "kit/airport/HowToPlayController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;
using Airplane::HowToPlayController;

namespace {

// A hint whose first child is the hand sprite, two targets 4 units apart, a select
// highlight and a tap-ring template.
class AirportHintTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Airport");
        assets().RegisterTemplate("Test/Ring", [](SceneObject& root) {
            root.name = "Ring";
            root.AddComponent<SpriteRenderer>().sprite = MakeSprite("Ring");
        });
        t1 = &SceneObject::Create("Bag").transform();
        t1->SetLocalPosition({-2, 0, 0});
        t2 = &SceneObject::Create("Belt").transform();
        t2->SetLocalPosition({2, 0, 0});
    }
    // The root stays inactive until the end, so whatever the controller does on activation finds
    // its fields filled in. A second call in one test points handObj at the newer hand.
    HowToPlayController& Hint(const std::string& scenario) {
        auto& root = SceneObject::Create("HowToPlay");
        root.SetActive(false);
        auto& c = root.AddComponent<HowToPlayController>();
        auto& hand = SceneObject::Create("Hand", &root.transform());
        hand.AddComponent<SpriteRenderer>().sprite = MakeSprite("Hand");
        hand.SetActive(false);
        c.hand = hand.transform();
        handObj = &hand;
        auto& sel = SceneObject::Create("Select");
        sel.SetActive(false);
        c.select = sel.transform();
        c.hideWhenNull = true;
        c.scenario = scenario;
        c.clickPrefab = assets().LoadTemplate("Test/Ring")->transform();
        c.action = [this] { ++hides; };
        root.SetActive(true);
        return c;
    }
    // Counts the showings over `seconds` (rising edges of inAnima).
    int Showings(HowToPlayController& hint, float seconds, const std::function<void(float)>& each = nullptr) {
        // Starting from the current flag keeps a showing already in progress out of the count. The
        // callback runs before the frame, so a press it makes is there for that frame to see.
        int n = 0;
        bool was = hint.inAnima;
        for (float s = 0; s < seconds; s += kFrame) {
            if (each) each(s);
            Step();
            if (hint.inAnima && !was) ++n;
            was = hint.inAnima;
        }
        return n;
    }
    void Tap() {
        Input::Get().Press({100, 100});
        Input::Get().Release();
    }
    // The template root is named "Ring" while its copies carry the "(Clone)" suffix, so the
    // template itself is not counted. Returning false lets the visit go on to the next object.
    int Rings() {
        int n = 0;
        host().ForEachObject(
            [&](SceneObject& o) {
                n += o.name == "Ring(Clone)" ? 1 : 0;
                return false;
            },
            false);
        return n;
    }

    Transform* t1 = nullptr;
    Transform* t2 = nullptr;
    SceneObject* handObj = nullptr;
    int hides = 0;
};

TEST_F(AirportHintTest, TheReArmLoopShowsEverySixSecondsUnlessThePlayerPressedTwice) {
    // One pass lasts 6.2 s, just beyond the single check at 6 s, so a hint that is allowed to show
    // does so exactly once.
    struct Case {
        int presses;
        bool shown;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        auto& hint = Hint("0213");
        hint.runInit(6);
        EXPECT_TRUE(Logged("How To play"));
        // Presses early in the period, long before the check at 6 s.
        int n = Showings(hint, 6.2f, [&](float s) {
            // The window is one frame wide, so the tap falls in a single step near 1 s; the second
            // window does the same near 2 s.
            if (c.presses > 0 && s > 1 && s < 1 + kFrame) Tap();
            if (c.presses > 1 && s > 2 && s < 2 + kFrame) Tap();
        });
        EXPECT_EQ(n, c.shown ? 1 : 0) << c.presses << " presses";
        // The hint must be gone before the next case, or two controllers would react to the same
        // taps.
        Destroy(hint.object());
        Step();
    }
}

TEST_F(AirportHintTest, TargetsMoreThanFiveApartOrALoneFirstTargetAreNeverShown) {
    auto& hint = Hint("0213");
    t2->SetLocalPosition({4, 0, 0}); // 6 apart
    hint.SetTarget(t1, t2);
    // Thirteen seconds reach past two six-second periods, so a hint that is merely late would be
    // caught too.
    EXPECT_EQ(Showings(hint, 13), 0);

    // Demonstrating needs both ends: a missing second target shows nothing and breaks nothing.
    hint.SetTarget(t1, nullptr);
    EXPECT_EQ(Showings(hint, 7), 0);
    EXPECT_TRUE(Logged("no second target"));

    // Targets that drift apart during a move hide the hint.
    t2->SetLocalPosition({2, 0, 0});
    hint.SetTarget(t1, t2);
    EXPECT_EQ(Showings(hint, 6.1f), 1);
    EXPECT_TRUE(Logged("How To play Show1"));
    Step(20);
    EXPECT_TRUE(handObj->activeSelf()) << "the move step shows the hand";
    // t1 is still at -2, so the gap becomes 8 and passes the limit of 5 in the middle of the move.
    t2->SetLocalPosition({6, 0, 0});
    Step(30);
    EXPECT_FALSE(hint.inAnima);
    EXPECT_GE(hides, 1);
}

TEST_F(AirportHintTest, ScenarioSixPulsesTheFirstTargetAndAPressRestoresItsScale) {
    auto& hint = Hint("6");
    hint.howtosamePos = true; // one target for both ends
    hint.SetSameTarget(t1);
    EXPECT_TRUE(Logged("Set Target: Bag"));
    hint.StartPlay();
    float hi = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        hi = std::max(hi, t1->localScale().x);
    }
    EXPECT_NEAR(hi, 1.05f, 1e-4f);
    EXPECT_FALSE(handObj->activeSelf()) << "scenario 6 never shows the hand";
    // Press mid-pulse: the hint hides and the target goes back to its noted scale.
    for (int i = 0; i < 60 && t1->localScale().x < 1.02f; ++i)
        Step();
    // The loop also ends when its 60 frames run out, so this confirms that the press really lands
    // in mid-pulse.
    ASSERT_GE(t1->localScale().x, 1.02f);
    Tap();
    Step(30);
    EXPECT_FALSE(hint.inAnima);
    EXPECT_EQ(t1->localScale(), Vector3::one());
    hint.SetSameTarget(nullptr);
    EXPECT_TRUE(Logged("Set Target: none"));
}

TEST_F(AirportHintTest, AForcedHideWithNothingShowingStillHidesRunsTheActionAndClearsTheRings) {
    auto& hint = Hint("4");
    hint.SetTarget(t1, t2);
    hint.StartPlay();
    Step(40);
    ASSERT_GT(Rings(), 0);
    // Holding the button clears the rings at once.
    Press({100, 100});
    EXPECT_EQ(Rings(), 0);
    Input::Get().Release();
    Step(30);
    EXPECT_FALSE(hint.inAnima);
    // The press above may already have run the action, so the calls below are measured against
    // this count.
    const int before = hides;

    hint.Sethide(false);
    Step(30);
    EXPECT_EQ(hides, before) << "nothing showing, not forced";
    hint.Sethide(true);
    Step(30);
    EXPECT_EQ(hides, before + 1);
    EXPECT_FALSE(handObj->activeSelf());

    // Select mode shows and hides only the highlight.
    hint.handshow = false;
    hint.scenario = "0213";
    hint.StartPlay();
    Step();
    EXPECT_TRUE(hint.select->object().activeSelf());
    Tap();
    Step();
    EXPECT_FALSE(hint.select->object().activeSelf());
    EXPECT_FALSE(hint.inAnima);
}

} // namespace
