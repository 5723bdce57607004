/*
 * Tests the menu's ring of vehicles through simulated touches: where items stand, how swipes and
 * taps turn the ring by one, and how a tap on the centred item drives it off and loads its game. A
 * second group covers the gift shown when the app is paused, which hides the menu and must hand
 * the input back. currentIndex names the centred item, and the static menuActive flag says whether
 * touches count. Turning, nudging, launching, coin counting and gifts all compete for the input,
 * so many tests start one of them during another.
 */
#include <cmath>

#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/GameNames.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/SceneChangeController.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class CarouselTest : public ShellTest {};

// Wraps around the list, so n may exceed the number of carousel games. The ring then holds
// repeated games, which does not matter for tests of positions and indexes.
std::vector<int> FirstGames(int n) {
    const auto& all = content::shell::CarouselScenes();
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(all[std::size_t(i) % all.size()]);
    return out;
}

TEST_F(CarouselTest, ThreeSlotsOnTheRingWithTheCentredItemLargeAndTheRestHidden) {
    // An offset of 0 is the centre, 1 the next item, -1 the previous one and nullopt a hidden
    // item. With 5 items and item 3 centred, items 2 and 4 get -1 and 1. With item 0 centred, item
    // 4 becomes the previous one by wrapping.
    struct Case {
        int count;
        int current;
        std::vector<std::optional<int>> offsets;
    } cases[] = {
        {1, 0, {0}},
        {2, 0, {0, 1}},
        {2, 1, {1, 0}}, // with two items the other one is always the left neighbour
        {5, 0, {0, 1, std::nullopt, std::nullopt, -1}},
        {5, 3, {std::nullopt, std::nullopt, -1, 0, 1}},
    };
    for (const auto& c : cases) {
        OpenMenu(FirstGames(c.count));
        ScreenScroll& s = *Carousel();
        // Setting the index by hand moves nothing, so UpdateTrainPositioning must follow before
        // the positions are read.
        s.currentIndex = c.current;
        s.UpdateTrainPositioning(false);
        Vector3 centre = s.scrollBar->position();
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(testing::Message() << c.count << " items, centred " << c.current << ", item " << i);
            EXPECT_EQ(s.GetOffset(i), c.offsets[std::size_t(i)]);
            Transform& t = *s.scrollItems[i].transform;
            if (!c.offsets[std::size_t(i)]) {
                EXPECT_EQ(t.localScale(), Vector3::zero());
                continue;
            }
            int o = *c.offsets[std::size_t(i)];
            // A slot is the upward vector of length radius turned by angle times the offset around
            // the bar's position, so offset 0 lies straight above it.
            Vector3 expected = centre + Quaternion::Euler(0, 0, s.angle * float(o)) * Vector3{0, s.radius, 0};
            EXPECT_NEAR(t.position().x, expected.x, 1e-3);
            EXPECT_NEAR(t.position().y, expected.y, 1e-3);
            if (o == 1) {
                EXPECT_LT(t.position().x, -1); // the next item stands to the left
            }
            if (o == -1) {
                EXPECT_GT(t.position().x, 1);
            }
            // The vehicles are drawn 3 x 1.5, wider than 1.2 times their height: the centred one
            // is scaled by its height.
            float expectedScale = o == 0 ? 0.6f * s.maxItemSize / 1.5f : s.minItemSize / 3.0f;
            EXPECT_NEAR(t.localScale().x, expectedScale, 1e-4);
            // Upright on the ring: turned by the slot's angle.
            float turn = std::fmod(t.eulerAngles().z - s.angle * float(o) + 540.0f, 360.0f) - 180.0f;
            EXPECT_NEAR(turn, 0, 0.05);
        }
    }
}

TEST_F(CarouselTest, OneItemStaysCentredThroughARingStep) {
    // With one item a turn leads from 0 back to 0. The scale check makes sure the item is not left
    // hidden or shrunk as if it had moved to a side slot.
    OpenMenu(FirstGames(1));
    Drag({400, 400}, {900, 400});
    Settle();
    EXPECT_EQ(Carousel()->currentIndex, 0);
    EXPECT_EQ(Carousel()->GetOffset(0), 0);
    EXPECT_GT(Carousel()->scrollItems[0].transform->localScale().x, 0.5f);
}

TEST_F(CarouselTest, TheFirstStartCentresTheMiddleAndAReturnCentresTheOpenedGame) {
    // The middle is the lower of the two central indexes: 12 for 26 items and 10 for 22. A stored
    // index is used only from 0 to the count less one, so 21 is the last valid one for 22 items.
    struct Case {
        int items;
        std::optional<int> stored;
        int centred;
        bool warned;
    } cases[] = {
        {26, std::nullopt, 12, false},
        {22, std::nullopt, 10, false},
        {22, 3, 3, false},
        {22, 21, 21, false},
        {22, 99, 10, true}, // a stale index centres the middle instead of leaving the ring empty
        {22, -4, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, stored " << (c.stored ? *c.stored : -1000));
        // Settings last from case to case, so a case without a stored index has to delete the key
        // explicitly.
        if (c.stored)
            settings().SetInt("Menu_Pos_Index", *c.stored);
        else
            settings().DeleteKey("Menu_Pos_Index");
        OpenMenu(FirstGames(c.items));
        EXPECT_EQ(Carousel()->currentIndex, c.centred);
        EXPECT_EQ(Carousel()->GetOffset(c.centred), 0);
        EXPECT_FALSE(settings().HasKey("Menu_Pos_Index")); // deleted before the first frame
        // The warned cases stand last, so their log lines cannot disturb a case that expects no
        // warning, whether or not the log is cleared between menus.
        EXPECT_EQ(Logged("is not a ring item"), c.warned);
    }
}

TEST_F(CarouselTest, ReleasesTurnTheRingByOneItemOrNotAtAll) {
    // Screen 1920 x 1080; the coin counter's left edge is at x 1550.
    struct Case {
        const char* what;
        Vector2 from, to;
        int turn; // change of currentIndex, 0: no turn
    } cases[] = {
        {"swipe to the right", {500, 400}, {900, 400}, +1},
        {"swipe to the left", {900, 400}, {500, 400}, -1},
        {"tap at the far left", {250, 300}, {250, 300}, +1},
        {"tap at the far right", {1400, 300}, {1400, 300}, -1},
        {"tap near the centre", {1050, 200}, {1050, 200}, +1},
        {"press in the top quarter", {500, 900}, {900, 500}, 0},
        {"release right of the coin counter's edge", {1200, 400}, {1600, 400}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMenu();
        int before = Carousel()->currentIndex;
        if (c.from == c.to)
            Tap(c.from);
        else
            Drag(c.from, c.to);
        Settle();
        int n = int(Carousel()->scrollItems.size());
        // The second modulo handles a negative result, since % keeps the sign in C++. From index 0
        // with turn -1 and 22 items, -1 + 22 gives 21.
        EXPECT_EQ(Carousel()->currentIndex, ((before + c.turn) % n + n) % n);
        EXPECT_EQ(host().scenes().ActiveNumber(), 1);
    }
}

TEST_F(CarouselTest, QuickSwipesWaitForTheRunningStepAtDoubleSpeedAndAThirdIsDropped) {
    OpenMenu();
    ScreenScroll& s = *Carousel();
    int before = s.currentIndex;
    Drag({500, 400}, {900, 400}, 1);
    // The index changes as soon as the step is accepted, before the items have finished moving.
    EXPECT_EQ(s.currentIndex, before + 1);
    Step();
    // If no tweens were running, the second swipe would start at once and nothing would wait.
    ASSERT_FALSE(s.menuAnimations.empty()); // the first step's tweens run
    Drag({500, 400}, {900, 400}, 1);
    EXPECT_TRUE(s.inWaiting);
    EXPECT_TRUE(s.upspeed);
    EXPECT_EQ(s.currentIndex, before + 1); // the second step waits
    Drag({500, 400}, {900, 400}, 1);       // dropped while the second waits
    Settle();
    EXPECT_FALSE(s.inWaiting);
    EXPECT_EQ(s.currentIndex, before + 2);
    EXPECT_EQ(s.GetOffset(before + 2), 0);
}

TEST_F(CarouselTest, AStepCutShortByHidingTheMenuDoesNotBlockTheRing) {
    OpenMenu();
    ScreenScroll& s = *Carousel();
    int before = s.currentIndex;
    Drag({500, 400}, {900, 400}, 1);
    Step();
    Drag({500, 400}, {900, 400}, 1); // waiting for the first step's tweens
    ASSERT_TRUE(s.inWaiting);
    // Hiding the menu stops the first step's tweens while the second swipe is still waiting for
    // them. A waiting flag left set would then make the ring drop each later swipe.
    auto& registry = *GeneralTransformManager::instance();
    registry.Deactivete("Menu", true, false, true); // as a pause gift does
    Step();
    registry.Activate("Menu", true);
    Step();
    Drag({500, 400}, {900, 400}, 1);
    Settle();
    // Three swipes yield two turns, since one is lost over the interruption. The fourth must then
    // turn the ring normally, which shows that nothing is still waiting.
    EXPECT_EQ(s.currentIndex, before + 2);
    Drag({500, 400}, {900, 400}, 1);
    Settle();
    EXPECT_EQ(s.currentIndex, before + 3);
}

TEST_F(CarouselTest, ATapOnTheCentredItemDrivesItOffAndOpensItsGameBehindTheCover) {
    OpenMenu();
    ScreenScroll& s = *Carousel();
    // Index and game are read before the tap, because the menu is gone by the time they are
    // compared.
    int centred = Centred();
    int game = s.scrollItems[centred].gameIndex;
    Tap(ScreenOfItem(centred));
    EXPECT_FALSE(ScreenScroll::menuActive());
    EXPECT_TRUE(s.launched());
    // This is the value the next menu start uses to centre the opened game again.
    EXPECT_EQ(settings().GetInt("Menu_Pos_Index", -1), centred);
    EXPECT_TRUE(Sent("car_selected_" + AnalyticsGameEmpty::ToEventName(GameNames::GetGame(game))));
    ASSERT_NE(FindObject(std::to_string(game))->transform().FindChild("Anim"), nullptr);
    EXPECT_TRUE(FindObject(std::to_string(game))->transform().FindChild("Anim")->object().activeSelf());

    // A double tap: the second release still counts as a tap of the first press, but it
    // starts no second drive-off and no second scene change.
    Tap(ScreenOfItem(centred));
    StepSeconds(1.2f);
    EXPECT_EQ(host().scenes().ActiveNumber(), 1); // still driving the quarter turn
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == game; }, Frames{300}));
    // Exactly one DrowGUI shows that the double tap did not start a second scene change over the
    // first.
    EXPECT_EQ(FindComponents<DrowGUI>(true).size(), 1u);
    StepSeconds(0.5f);
    EXPECT_EQ(host().scenes().Find(1), nullptr); // the menu went away
    EXPECT_EQ(host().scenes().ActiveNumber(), game);
    EXPECT_FALSE(Logged("no scene with number"));
}

TEST_F(CarouselTest, TheDriveOffEndsEvenWhenTheAuthoredCurveStopsShortOfOne) {
    OpenMenu();
    // The curve peaks at 0.6, so a drive-off that ended only on reaching a value of 1 would run
    // forever. The end has to depend on time.
    Carousel()->changeAnimation = AnimationCurve::Linear(0, 0, 1, 0.6f);
    int game = Carousel()->scrollItems[Centred()].gameIndex;
    Tap(ScreenOfItem(Centred()));
    EXPECT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == game; }, Frames{400}));
}

TEST_F(CarouselTest, ATapOnANeighbourDoesNotOpenItButTurnsTheRingTowardIt) {
    OpenMenu();
    ScreenScroll& s = *Carousel();
    // GetIndex wraps the neighbour's index, so this also works when the centred item is the last
    // one.
    int left = s.GetIndex(s.currentIndex + 1);
    Tap(ScreenOfItem(left));
    EXPECT_TRUE(ScreenScroll::menuActive()); // off only until the zero-length nudge ended
    EXPECT_FALSE(s.launched());
    Settle();
    EXPECT_EQ(Centred(), left);
    EXPECT_EQ(host().scenes().ActiveNumber(), 1);
}

TEST_F(CarouselTest, AfterALaunchTheMenuTakesNoMoreInput) {
    OpenMenu();
    ScreenScroll& s = *Carousel();
    Tap(ScreenOfItem(Centred()));
    // Taken after the launching tap, so the comparison isolates the swipe.
    int index = s.currentIndex;
    Drag({500, 400}, {900, 400});
    StepSeconds(0.2f);
    EXPECT_EQ(s.currentIndex, index);
    EXPECT_FALSE(ScreenScroll::menuActive());
}

TEST_F(CarouselTest, TapsAreIgnoredWhileTheCoinCounterCounts) {
    // Has to be stored before the menu opens, as the counter picks the round up at its start.
    settings().SetInt("LastCoinData", 30);
    OpenMenu();
    ASSERT_TRUE(StepUntil([&] { return Carousel()->menuCoinPresenter->inAnimation(); }, Frames{10}));
    Tap(ScreenOfItem(Centred()));
    StepSeconds(0.5f);
    EXPECT_FALSE(Carousel()->launched());
    EXPECT_TRUE(ScreenScroll::menuActive());
}

// --- the pause gift ---------------------------------------------------------------------

class PauseGiftTest : public ShellTest {
protected:
    // Asks the registry for the menu because it still has to be found while it is hidden.
    bool MenuShown() { return GeneralTransformManager::instance()->TryFind("Menu")->object().activeSelf(); }
    // The show ends by itself when its animation has run.
    void CloseGift() {
        // While inProcess holds, the menu is covered, so tests call this before checking that the
        // input is back.
        ASSERT_TRUE(StepUntil([] { return !GiftsManager::inProcess(); }, Seconds{10}));
    }
};

TEST_F(PauseGiftTest, WithinTheFirstSecondAPauseChangesNothing) {
    OpenMenu();
    // Pause and resume come right after opening, before a second has passed, so no gift may appear
    // and the input must stay on.
    host().NotifyPause(true);
    host().NotifyPause(false);
    Step();
    EXPECT_TRUE(ScreenScroll::menuActive());
    EXPECT_EQ(FindObject("Gift"), nullptr);
    EXPECT_TRUE(Logged("ShowGift 0"));
}

TEST_F(PauseGiftTest, LaterAPauseHidesTheMenuUnderAGiftAndItsCloseGivesTheInputBack) {
    OpenMenu();
    StepSeconds(1.2f);
    host().NotifyPause(true);
    EXPECT_FALSE(ScreenScroll::menuActive());
    ASSERT_NE(FindObject("Gift"), nullptr);
    EXPECT_FALSE(MenuShown());
    host().NotifyPause(false); // the hidden menu does not hear the resume
    CloseGift();
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(ScreenScroll::menuActive()); // 0.2 s of real time later
    StepSeconds(0.25f);
    EXPECT_TRUE(ScreenScroll::menuActive());
    EXPECT_EQ(FindObject("Gift"), nullptr);
    int before = Carousel()->currentIndex;
    Drag({500, 400}, {900, 400});
    Settle();
    EXPECT_EQ(Carousel()->currentIndex, before + 1);
}

TEST_F(PauseGiftTest, AResumeWithoutAGiftLeavesTheInputOn) {
    OpenMenu();
    StepSeconds(0.5f);
    // The pause falls at 0.5 s and the resume at 1.5 s. No gift may follow, so the time that
    // counts is that of the pause, and the resume must not wait for a gift's close.
    host().NotifyPause(true); // too early for a gift
    StepSeconds(1.0f);
    host().NotifyPause(false);
    Step();
    EXPECT_TRUE(ScreenScroll::menuActive());
}

TEST_F(PauseGiftTest, NothingHappensWhileTheCoinCounterCounts) {
    // A round of 600 counts for four seconds, so it is still running at 1.5 s. That is also past
    // the first second, which leaves the counter as the reason why no gift appears.
    settings().SetInt("LastCoinData", 600);
    OpenMenu();
    StepSeconds(1.5f);
    ASSERT_TRUE(Carousel()->menuCoinPresenter->inAnimation());
    host().NotifyPause(true);
    EXPECT_EQ(FindObject("Gift"), nullptr);
    EXPECT_TRUE(ScreenScroll::menuActive());
}

TEST_F(PauseGiftTest, AGiftShownDuringANudgeStillGivesTheInputBack) {
    OpenMenu();
    Carousel()->ofsetDir = 40; // a nudge of 0.4 s at speed 100
    StepSeconds(1.2f);
    Tap(ScreenOfItem(Carousel()->GetIndex(Carousel()->currentIndex + 1)));
    ASSERT_FALSE(ScreenScroll::menuActive()); // nudging
    host().NotifyPause(true);
    ASSERT_NE(FindObject("Gift"), nullptr);
    CloseGift();
    // Covers both delays that might restore the input: 0.2 s after the gift's close and the 0.4 s
    // of the nudge it interrupted.
    StepSeconds(0.5f);
    EXPECT_TRUE(ScreenScroll::menuActive());
}

} // namespace
