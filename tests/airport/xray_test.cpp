/*
 * Takes the airport scene to its X-ray belt and checks the search game there: which items ride,
 * how the belt moves, what a drop does and when the end action fires. The tests act through
 * pointer input and stepped frames, then read the controller's fields. Two of them put a counter
 * in place of the end action, so that a second call would show.
 */
#include <set>

#include "kit/airport/HowToPlayController.h"
#include "platform/core/Time.h"
#include "tests/airport/AirportScene.h"

namespace airporttest {
namespace {

using host::Vector3;

TEST_F(AirportTest, XRayBeltHasEightItemsThreeHiddenInDrawOrder) {
    ToXRayBelt();
    ASSERT_EQ(xray->scanCorrentIteams.size(), 8u);
    ASSERT_EQ(xray->hidenIteamsSprite.size(), 3u);
    // A set drops repeats, so a size of 3 below proves that the hidden names all differ; a drop is
    // aimed at a silhouette by name.
    std::set<std::string> hidden;
    for (auto& s : xray->hidenIteamsSprite)
        hidden.insert(s->name);
    EXPECT_EQ(hidden.size(), 3u);
    // A window of the pool that never reaches its last two sprites.
    const auto& pool = xray->scunIteams;
    std::size_t a = 0;
    while (a < pool.size() && pool[a] != xray->scanCorrentIteams[0])
        ++a;
    // Eight items from a end at a + 7, so this limit leaves the last two out: in a pool of 20, a
    // is at most 10 and the window ends at 17.
    ASSERT_LE(a, pool.size() - 10);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(xray->scanCorrentIteams[i], pool[a + i]);
    // The sample offered first is the first one drawn.
    EXPECT_EQ(Sample().object().name, xray->hidenIteamsSprite.front()->name);
}

TEST_F(AirportTest, XRayBeltLoopsAndStandsStillWhileDragging) {
    ToXRayBelt();
    StepSeconds(12); // more than a whole loop of 25.6 units at 3 units/s
    std::vector<float> xs;
    for (auto& t : xray->scanerIteams)
        xs.push_back(t->position().x);
    // Items that have looped no longer stand in list order, so the gaps are measured between
    // neighbours by x. Eight gaps of 3.2 make up the loop of 25.6.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], 3.2f, 0.1f);

    // Hold the sample where no silhouette reaches it: the belt stops.
    PressWorld(Sample().position());
    const float before = xray->scanerIteams[0]->position().x;
    Step(30);
    EXPECT_FLOAT_EQ(xray->scanerIteams[0]->position().x, before);
    host::Input::Get().Release();
    Step(30);
    EXPECT_NE(xray->scanerIteams[0]->position().x, before);
}

TEST_F(AirportTest, XRayWrongSilhouetteSendsTheSampleBackAndPausesOneSecond) {
    ToXRayBelt();
    std::string wrong;
    for (auto& s : xray->hidenIteamsSprite)
        if (s->name != Sample().object().name) wrong = s->name;
    // Noted before the drag, as the place the sample must have returned to once the pause is over.
    const Vector3 spot = xray->drugObjects.front()->startPosition;
    DragSampleOnto(wrong);
    EXPECT_TRUE(xray->updateSkip);
    EXPECT_EQ(xray->level, 0);
    // The two steps bracket the pause: still on after 0.8 s, over after 1.2 s.
    StepSeconds(0.8f);
    EXPECT_TRUE(xray->updateSkip);
    StepSeconds(0.4f);
    EXPECT_FALSE(xray->updateSkip);
    EXPECT_LE(Vector3::Distance(Sample().position(), spot), 0.05f);
}

TEST_F(AirportTest, XRayThreeFindsEndOnceAndClearTheBelt) {
    ToXRayBelt();
    int ends = 0;
    auto conductorEnd = xray->endAction;
    xray->endAction = [&] { ++ends; };
    // A copy of the references, because the controller's own list is empty by the end; the copies
    // still tell whether the items themselves are gone.
    std::vector<host::Ref<host::Transform>> items = xray->scanerIteams;
    for (int i = 0; i < 3; ++i)
        FindNext();
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }, Frames{300}));
    // Another 60 frames after the first end give a repeated call time to raise the count above 1.
    Step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(xray->level, 3);
    EXPECT_EQ(Count("aiport_scanner_completed"), 1);
    EXPECT_TRUE(xray->scanerIteams.empty());
    for (auto& t : items)
        EXPECT_FALSE(t);
}

TEST_F(AirportTest, XRayWithoutGameTablesOrWithTooFewItemsEndsAfterTheSweep) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    xray = conductor->sceneControllerScaner.get();
    int ends = 0;
    xray->endAction = [&] { ++ends; };
    xray->SetEnabled(true);
    // The order matters: the tables are put back after the first pass, so the second fails for its
    // short pool alone, while the cut to five items is not undone and has to come last.
    for (bool noTables : {true, false}) {
        SCOPED_TRACE(noTables);
        ends = 0;
        if (noTables) {
            auto tables = xray->gameTables;
            xray->gameTables.clear();
            xray->StartScun();
            ASSERT_TRUE(StepUntil([&] { return ends > 0; }, Frames{300}));
            xray->gameTables = tables;
        } else {
            // Fewer than eight items cannot fill the belt.
            xray->scunIteams.resize(5);
            xray->StartScun();
            ASSERT_TRUE(StepUntil([&] { return ends > 0; }, Frames{300}));
            EXPECT_TRUE(Logged("at least 8 items"));
        }
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(xray->scanerIteams.empty());
        EXPECT_TRUE(xray->drugObjects.empty());
    }
    // Covers both passes: an end without a game to play must not be reported as a completed scan.
    EXPECT_EQ(Count("aiport_scanner_completed"), 0);
}

} // namespace
} // namespace airporttest

namespace airporttest {
namespace {

TEST_F(AirportTest, XRayStripHoldsTheSampleOnlyWithAHintHand) {
    for (bool withHint : {false, true}) {
        SCOPED_TRACE(withHint);
        // Each pass starts from a fresh scene. The first TearDown closes the SetUp that gtest
        // made, and the last SetUp is closed by gtest's own TearDown.
        TearDown();
        SetUp();
        ToXRayBelt();
        // The shipped hall has a hand; a bare one stands in for it, or none.
        xray->howToPlayController = nullptr;
        if (withHint) {
            auto& hint = host::SceneObject::Create("Hint").AddComponent<Airplane::HowToPlayController>();
            xray->howToPlayController = hint;
        }
        ASSERT_TRUE(StepUntil([&] { return SampleReady(); }));
        const host::Vector3 spot = xray->drugObjects.front()->startPosition;
        PressWorld(Sample().position());
        // Out of the strip, well away from the belt.
        host::Input::Get().Move(ScreenOf(spot + host::Vector3{-7, -0.5f, 0}));
        // Taken after the pointer has moved, so only glides logged during the next 20 frames
        // count.
        const std::size_t logsBefore = logs().size();
        Step(20);
        int glides = 0;
        for (std::size_t i = logsBefore; i < logs().size(); ++i)
            glides += logs()[i].find("MoveBack") != std::string::npos;
        // With a hand, leaving the strip ends the drag although the pointer is still down, and
        // exactly one glide starts rather than one per frame. Without it the sample stays with the
        // pointer.
        if (withHint) {
            EXPECT_EQ(glides, 1);
            EXPECT_FALSE(xray->drugObjects.front()->isDraging);
        } else {
            EXPECT_EQ(glides, 0);
            EXPECT_LT(Sample().position().x, 77);
        }
        Release();
    }
}

} // namespace
} // namespace airporttest
