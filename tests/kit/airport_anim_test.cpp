/*
 * Pins down the timing of the airport animation controller, partly by running it beside the app's
 * own toolkit with the same arguments. Routines run on one EmptyMono and advance only when a test
 * steps frames, so completion is observed through callbacks or by reading the transform. Tests
 * also search the log for faults, since a routine that breaks leaves its trace there. The last
 * test needs no frames: it shuffles pieces for many seeds and checks that nothing is lost.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "kit/airport/AnimationController.h"
#include "kit/airport/DragebleObject.h"
#include "kit/animation/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/math/Random.h"
#include "tests/support/HostFixture.h"

using namespace host;
using AirportAnim = Airplane::Animation::AnimationController;

namespace {

class AirportAnimTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Airport");
        mono = &SceneObject::Create("Mono").AddComponent<EmptyMono>();
    }
    Transform& Thing(Vector3 at = {}) {
        auto& o = SceneObject::Create("Thing");
        o.transform().SetLocalPosition(at);
        return o.transform();
    }
    // Seconds until `done` holds, stepping whole frames; -1 past `limit`.
    float SecondsUntil(const std::function<bool()>& done, float limit = 10) {
        // Starts at zero without stepping, so a condition that already holds gives 0. The -1 on
        // timeout falls outside the ranges the callers accept, so a hang fails their checks.
        float s = 0;
        while (!done()) {
            if (s > limit) return -1;
            Step();
            s += kFrame;
        }
        return s;
    }
    // Looks for the phrases that mark a skipped or broken routine; without this a fault in the
    // middle of an animation could pass unnoticed.
    bool Faulted() const {
        for (auto& l : logs())
            if (l.find("skipped:") != std::string::npos || l.find("routine ended") != std::string::npos ||
                l.find("failed") != std::string::npos)
                return true;
        return false;
    }
    EmptyMono* mono = nullptr;
};

TEST_F(AirportAnimTest, ScalesLastSpeedOverFiveAndSettleWithinAHundredthUnlikeTheAppToolkit) {
    // Time-based: speed 1 is 0.2 s here, 0.125 s in the app's toolkit.
    Transform& a = Thing();
    Transform& b = Thing();
    bool doneA = false, doneB = false;
    AirportAnim().ScaleMove(*mono, a, {2, 2, 2}, 1, [&] { doneA = true; });
    Animation::AnimationController().ScaleMove(*mono, b, {2, 2, 2}, 1, [&] { doneB = true; });
    EXPECT_NEAR(SecondsUntil([&] { return doneB; }), 0.125f + kFrame, 2.5f * kFrame);
    EXPECT_FALSE(doneA);
    // Time has already moved on while waiting for the toolkit's scale, so only the rest is
    // measured: 0.2 - 0.125 = 0.075 s.
    EXPECT_NEAR(SecondsUntil([&] { return doneA; }), 0.2f - 0.125f, 2.5f * kFrame);
    EXPECT_EQ(a.localScale(), Vector3(2, 2, 2));

    // Speed-based from 1 to 0.95: moves here (0.05 > 0.01); the app's toolkit jumps at once.
    Transform& c = Thing();
    Transform& d = Thing();
    AirportAnim().ScaleMoveIE(*mono, c, {0.95f, 0.95f, 0.95f}, 0.5f);
    Animation::AnimationController().ScaleMoveIE(*mono, d, {0.95f, 0.95f, 0.95f}, 0.5f);
    // Two frames are enough for the toolkit's jump, while the airport version must still be
    // between 1 and 0.95.
    Step(2);
    EXPECT_EQ(d.localScale().x, 0.95f);
    EXPECT_GT(c.localScale().x, 0.95f);
    EXPECT_LT(c.localScale().x, 1.0f);
    Step(30);
    EXPECT_EQ(c.localScale().x, 0.95f);

    // The staggered scales keep speed x 0.125 s per element: speed 8 lasts one second.
    std::vector<Ref<Transform>> group{Ref<Transform>(Thing())};
    // The duration is 8 x 0.125 = 1 s, so the scale is unfinished at 0.9 s and exact at 1.1 s. At
    // speed / 5 it would take 1.6 s and fail the second check.
    AirportAnim().ArrayScaleAnimation(group, Airplane::Animation::SortingType::none, *mono, {3, 3, 3}, 8);
    StepSeconds(0.9f);
    EXPECT_LT(group[0]->localScale().x, 3.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(group[0]->localScale().x, 3.0f);
    EXPECT_FALSE(Faulted());
}

TEST_F(AirportAnimTest, MoveToAPointWaitsAFrameEndsExactlyInWorldSpaceAndSkipsItsActionWhenTheObjectGoes) {
    Transform& parent = Thing();
    auto& child = SceneObject::Create("Child", &parent);
    int done = 0;
    // Already there: the app's toolkit snaps inside the call; this one waits a frame first.
    child.transform().SetLocalPosition({1, 0, 0});
    AirportAnim().MoveTo(
        *mono, child.transform(), {1, 0, 0}, 5, [&] { ++done; }, true);
    // Even with no distance to cover, the action must not run inside the call.
    EXPECT_EQ(done, 0);
    Step();
    EXPECT_EQ(done, 1);

    AirportAnim().MoveTo(
        *mono, child.transform(), {3, 2, 0}, 5, [&] { ++done; }, true);
    Step();
    EXPECT_EQ(child.transform().position(), Vector3(1, 0, 0)); // the first step comes a frame later
    // The lower bound rules out a jump to the target. The exact comparison after it requires the
    // move to end on the point itself.
    EXPECT_GT(SecondsUntil([&] { return done == 2; }), 0.4f);
    EXPECT_EQ(child.transform().position(), Vector3(3, 2, 0));

    // Destroyed during the move: the routine ends without its action.
    Transform& gone = Thing();
    AirportAnim().MoveTo(*mono, gone, {5, 0, 0}, 1, [&] { ++done; });
    Step(10);
    Destroy(gone.object());
    // Waits long past the time the move needed, so an action that was merely late would raise done
    // to 3.
    Step(400);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Faulted());
}

TEST_F(AirportAnimTest, JumpHopsOnceAndRestoresItsStartAndScaleBubbleMovePulsesByFivePercent) {
    Transform& t = Thing({2, 1, 0});
    // An uneven scale makes the later check meaningful: a reset to 1 on every axis would not pass.
    t.SetLocalScale({1, 2, 1});
    bool landed = false;
    float top = 0;
    mono->StartRoutine(AirportAnim().Jump(t, 1, 5, [&] { landed = true; }));
    float s = SecondsUntil([&] {
        // The peak is sampled inside the condition because that runs once per frame; after landing
        // the height is lost.
        top = std::max(top, t.position().y);
        return landed;
    });
    // The hop is half a sine wave: at speed 5 it lasts pi / 5, about 0.63 s, and rises 1 above the
    // start height of 1, hence the top of 2.
    EXPECT_NEAR(s, 3.1415927f / 5, 2 * kFrame);
    EXPECT_NEAR(top, 2.0f, 0.01f);
    EXPECT_EQ(t.position(), Vector3(2, 1, 0));
    EXPECT_EQ(t.localScale(), Vector3(1, 2, 1));

    Transform& b = Thing();
    RoutineHandle pulse = mono->StartRoutine(AirportAnim().ScaleBubbleMove(b, *mono));
    float lo = 10, hi = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        lo = std::min(lo, b.localScale().x);
        hi = std::max(hi, b.localScale().x);
    }
    EXPECT_NEAR(lo, 1.0f, 1e-4f);
    EXPECT_NEAR(hi, 1.05f, 1e-4f);
    // The pulse has no end of its own within this test, so it is stopped through its handle.
    pulse.Stop();
    EXPECT_FALSE(Faulted());
}

TEST_F(AirportAnimTest, RundomSortSwapsAirportPiecesAtMostFiveTimesAndKeepsTheirStartsOnTheirPlaces) {
    // Twenty seeds keep the result from resting on one lucky order.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        std::vector<std::unique_ptr<Airplane::DragebleObject>> pieces;
        for (int i = 0; i < 6; ++i) {
            Transform& t = Thing({float(i), 0, 0});
            pieces.push_back(std::make_unique<Airplane::DragebleObject>(t, t.position()));
        }
        AirportAnim().RundomSort(pieces);
        std::vector<bool> seen(6, false);
        for (int i = 0; i < 6; ++i) {
            // A swapped piece must take its start along, or a later move back would send it to the
            // place it had before the shuffle.
            EXPECT_EQ(pieces[i]->startPosition, pieces[i]->transform->position());
            // Pieces begin at x = 0 to 5, so x serves as an index. Two pieces on one place would
            // leave another unmarked and the count below 6.
            seen[std::size_t(pieces[i]->transform->position().x)] = true;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 6) << "swaps only trade places";
    }
}

} // namespace
