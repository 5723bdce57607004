/*
 * Drives the menu from the splash scene with simulated taps and drags and checks how the airport
 * page opens, switches worlds, hands over to the airport game and gives way to the carousel again.
 * StartApp must run first, as the other helpers look up objects the menu scene creates. Two things
 * connect the steps: page state read straight from the live components, and settings keys such as
 * AirportGame and AirportButton, which carry a choice across scene changes and restarts. Since
 * taps start movements that run over many frames, the tests step until a flag settles before they
 * tap again.
 */
#include <string>

#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/AditionalMenu.h"
#include "shell/AirportPage.h"
#include "shell/BackButtonController.h"
#include "shell/GameMenu.h"
#include "shell/MenuCoinPresenter.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

// The shipped menu from the splash on, with its two pages, the airport button and the back
// button the splash keeps.
class AirportPageTest : public ShellTest {
protected:
    // Loads scene 0 and waits for scene 1 with a carousel whose start flag is set, then takes one
    // more step before the test looks at the result. The limit of 600 frames turns a hang into a
    // failure. A failed ASSERT_TRUE leaves only this helper, so the calling test still goes on.
    void StartApp() {
        host().scenes().Load(0);
        ASSERT_TRUE(
            StepUntil([&] { return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start; },
                      Frames{600}));
        Step();
    }

    // These accessors look the component up on each call, so no reference outlives a scene change.
    // They dereference the result unchecked and are valid only while the menu exists.
    AirportPage& Page() { return *FindComponent<AirportPage>(true); }
    AditionalMenu& Slider() { return *FindComponent<AditionalMenu>(true); }
    GameMenu& MainPage() { return *Slider().mainMenu; }
    GameMenu& AirportMenu() { return *Slider().airportMenu; }
    SceneObject& AirportButton() { return *Slider().airportMenuButton; }
    SceneObject& Dot() { return *Slider().notifiButton; }
    BackButtonController& Back() { return *BackButtonController::instance(); }
    // rectTransform is tested first because the button may not be there yet. activeInHierarchy
    // also counts a switched-off parent as hidden.
    bool BackShown() { return Back().rectTransform && Back().rectTransform->object().activeInHierarchy(); }

    void TapAirportButton() { Tap(UiSystem::ScreenPointOf(AirportButton())); }
    void TapBack() { Tap(UiSystem::ScreenPointOf(Back().rectTransform->object())); }
    // Through the button, until the page takes input.
    void OpenAirportPage() {
        TapAirportButton();
        // Both conditions matter: isActive alone could hold while the page is still sliding, and a
        // tap aimed at a moving button would miss it.
        ASSERT_TRUE(StepUntil([&] { return Page().isActive && !AirportMenu().isMoving; }, Frames{120}));
    }
    void WaitForSwitch() {
        ASSERT_TRUE(StepUntil([&] { return !Page().inAnimation; }, Frames{120}));
    }

    // Screen points at the middle height, by the share of the width.
    static Vector2 At(float share) {
        // With a screen 1920 wide, a share of 0.7 gives x = 1344 and 0.3 gives x = 576, so the
        // swipes here cover 768 pixels.
        return {share * float(Screen::width()), 0.5f * float(Screen::height())};
    }
    Vector2 PlayButtonOf(int world) { return ScreenOf(Page().worldIteams[world].playButton->position()); }

    // The world the page shows: its globe, its name and its play button.
    void ExpectShows(int world) {
        // Looks the page up as a pointer, unlike Page(), so that an unwanted scene change is
        // reported as a failure instead of a null dereference.
        auto* page = FindComponent<AirportPage>(true);
        ASSERT_NE(page, nullptr) << "the menu is gone";
        AirportPage& p = *page;
        EXPECT_EQ(p.currentMenuIndex, world);
        EXPECT_EQ(p.worldRenderer->sprite, p.worldIteams[world].worldSprite);
        EXPECT_FLOAT_EQ(p.worldRenderer->color.a, 1);
        // A name is hidden by scaling it to zero, so the loop checks that exactly the shown
        // world's name has scale 1.
        for (int i = 0; i < int(p.worldIteams.size()); ++i)
            EXPECT_FLOAT_EQ(p.worldIteams[i].name->localScale().x, i == world ? 1.0f : 0.0f)
                << "name of " << i;
        EXPECT_TRUE(p.worldIteams[world].playButtonAnimator->enabled());
    }
};

TEST_F(AirportPageTest, AMenuBuiltAfterAnAirportGameOpensOnTheAirportPageAtOnce) {
    // The key must be set before StartApp: it is consumed while the menu starts, which the HasKey
    // check below confirms.
    settings().SetInt("AirportGame", 1);
    StartApp();
    EXPECT_FALSE(settings().HasKey("AirportGame"));
    EXPECT_TRUE(Page().isActive);
    EXPECT_FALSE(Carousel()->isActive);
    // The visible page rests at x 0. The main page is parked at -100 and, when the carousel is in
    // front, the airport page at 100.
    EXPECT_FLOAT_EQ(AirportMenu().transform().position().x, 0);
    EXPECT_FLOAT_EQ(MainPage().transform().position().x, -100);
    EXPECT_FALSE(AirportMenu().isMoving);
    ExpectShows(0);
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(AirportButton().activeSelf());

    // The carousel page lies off screen and ignores a tap at the ring's centre.
    int game = Carousel()->scrollItems[Centred()].gameIndex;
    Tap(At(0.5f));
    StepSeconds(1);
    EXPECT_NE(host().scenes().ActiveNumber(), game);
    EXPECT_FALSE(Carousel()->launched());
}

TEST_F(AirportPageTest, TheFirstTapOnTheAirportButtonHidesTheDotForGoodEvenWhileTheStarsCount) {
    // A round of 40 coins waiting beside a total of 3 makes the counter run on arrival, which is
    // the busy state this test needs.
    settings().SetInt("CoinData", 3);
    settings().SetInt("LastCoinData", 40);
    StartApp();
    auto& coins = *Carousel()->menuCoinPresenter;
    ASSERT_TRUE(StepUntil([&] { return coins.inAnimation(); }, Frames{30}));
    EXPECT_TRUE(Dot().activeSelf());
    EXPECT_FALSE(settings().HasKey("AirportButton"));

    TapAirportButton();
    // The tap is recorded at once although the page change is refused, so the dot's state does not
    // depend on the page opening.
    EXPECT_EQ(settings().GetInt("AirportButton", 0), 1);
    EXPECT_FALSE(Dot().activeSelf());
    StepSeconds(1.2f);
    EXPECT_FALSE(Page().isActive); // the count holds the page change back
    EXPECT_TRUE(Carousel()->isActive);

    ASSERT_TRUE(StepUntil([&] { return !coins.inAnimation(); }, Frames{900}));
    OpenAirportPage();

    // The second start shows that the dot stays hidden because of the stored AirportButton value,
    // not because of state held in the running menu.
    Restart();
    content::Install(host());
    StartApp();
    EXPECT_FALSE(Dot().activeSelf());
    EXPECT_TRUE(AirportButton().activeSelf());
}

TEST_F(AirportPageTest, SwipesAndSideTapsChangeTheWorldAndWrapAround) {
    struct Case {
        const char* what;
        int from;
        float pressAt, releaseAt; // shares of the screen width; equal for a tap
        int shown;
    };
    const Case cases[] = {
        {"left swipe", 0, 0.7f, 0.3f, 1},
        {"left swipe on the last world", 2, 0.7f, 0.3f, 0},
        {"right swipe on the first world", 0, 0.3f, 0.7f, 2},
        {"tap at the far left on the first world", 0, 0.1f, 0.1f, 2},
        {"tap at the far right", 1, 0.9f, 0.9f, 2},
        {"tap at the far right on the last world", 2, 0.9f, 0.9f, 0},
    };
    StartApp();
    OpenAirportPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one running page, so each starts where the last one ended. The first
        // leaves world 1 and the second needs world 2, which SetMenuIndex brings about without any
        // input.
        if (Page().currentMenuIndex != c.from) {
            Page().SetMenuIndex(c.from);
            WaitForSwitch();
        }
        if (c.pressAt == c.releaseAt)
            Tap(At(c.pressAt));
        else
            Drag(At(c.pressAt), At(c.releaseAt), 12);
        // Without this check an ignored gesture would pass WaitForSwitch at once, and the failure
        // would only show up later as a wrong world.
        EXPECT_TRUE(Page().inAnimation);
        WaitForSwitch();
        ExpectShows(c.shown);
    }
}

TEST_F(AirportPageTest, APlayTapDuringASwitchDoesNothing) {
    StartApp();
    OpenAirportPage();
    Drag(At(0.7f), At(0.3f), 12);
    ASSERT_TRUE(Page().inAnimation);
    // Aims at the button of world 1, the one the running switch is bringing in, so the tap lands
    // where a play button is about to be usable.
    Tap(PlayButtonOf(1));
    WaitForSwitch();
    // Leaves time for a delayed scene change to show itself. The checks below then cover the
    // stored key, both analytics events and the active scene.
    StepSeconds(1.5f);
    EXPECT_FALSE(settings().HasKey("AirportGame"));
    EXPECT_FALSE(Sent("aiport_Airport_luggage_started"));
    EXPECT_FALSE(Sent("aiport_Airport_Switzerland_luggage_started"));
    ASSERT_EQ(host().scenes().ActiveNumber(), 1);
    ExpectShows(1);
    EXPECT_TRUE(Page().isActive);
}

TEST_F(AirportPageTest, LeavingAndComingBackShowsTheFirstWorldWhosePlayButtonOpensTheAirport) {
    StartApp();
    OpenAirportPage();
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(AirportButton().activeSelf());
    // Moves on to world 1 first, so that finding world 0 after the return proves a reset and not
    // just an untouched index.
    Drag(At(0.7f), At(0.3f), 12);
    WaitForSwitch();
    ExpectShows(1);

    TapBack();
    EXPECT_TRUE(Sent("Airport_exited"));
    ASSERT_TRUE(StepUntil([&] { return Carousel()->isActive && !MainPage().isMoving; }, Frames{120}));
    EXPECT_FALSE(Page().isActive);
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(AirportButton().activeSelf());
    EXPECT_FLOAT_EQ(AirportMenu().transform().position().x, 100);

    OpenAirportPage();
    ExpectShows(0);
    Tap(PlayButtonOf(0));
    // The key is written by the tap itself, before scene 16 is active, and the menu built after
    // the game reads it to open on the airport page.
    EXPECT_EQ(settings().GetInt("AirportGame", 0), 1);
    EXPECT_TRUE(Sent("aiport_Airport_luggage_started"));
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == 16; }, Frames{200}));

    // The airport game's back button brings the child back to the airport page.
    StepSeconds(1);
    // Asserted rather than expected because TapBack dereferences rectTransform.
    ASSERT_TRUE(BackShown());
    TapBack();
    ASSERT_TRUE(StepUntil(
        [&] { return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start; }, Frames{200}));
    Step();
    EXPECT_TRUE(Page().isActive);
    EXPECT_FALSE(Carousel()->isActive);
    // Consumed again on return, so a later menu start would open on the carousel.
    EXPECT_FALSE(settings().HasKey("AirportGame"));
}

TEST_F(AirportPageTest, BackFromTheAirportPageGivesTheCarouselItsTapsAgain) {
    StartApp();
    OpenAirportPage();
    TapBack();
    ASSERT_TRUE(StepUntil([&] { return Carousel()->isActive && !MainPage().isMoving; }, Frames{120}));
    int centred = Centred();
    int game = Carousel()->scrollItems[centred].gameIndex;
    // The real test is this tap: the carousel could look active after the return and still ignore
    // input.
    Tap(ScreenOfItem(centred));
    EXPECT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == game; }, Frames{400}));
}

TEST_F(AirportPageTest, FiveQuietSecondsShowTheSwipeHintOnceAndASwitchBeforeThatSuppressesIt) {
    StartApp();
    OpenAirportPage();
    // Steps frame by frame for at most the given time and stops at the first frame where the arrow
    // is more than half opaque. A true result therefore leaves the hint still on screen.
    auto hintShows = [&](float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Step();
            if (Page().arrow->color.a > 0.5f) return true;
        }
        return false;
    };
    EXPECT_TRUE(hintShows(6.5f));
    // Lets the hint fade out, so the second search cannot be satisfied by the tail of the first
    // showing.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Page().arrow->color.a, 0);
    EXPECT_FALSE(hintShows(7));

    // A fresh start is needed because the hint has already been used up in the first run.
    Restart();
    content::Install(host());
    StartApp();
    OpenAirportPage();
    Tap(At(0.9f));
    WaitForSwitch();
    EXPECT_FALSE(hintShows(7));
}

} // namespace
