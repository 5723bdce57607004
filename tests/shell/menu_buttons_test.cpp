// Every button of the shipped main menu, pressed as a player would: it leads somewhere, the
// player goes back the way the screen offers, and the menu takes input again.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsMenu.h"
#include "shell/AditionalMenu.h"
#include "shell/BackButtonController.h"
#include "shell/GameMenu.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ParentControlManager.h"
#include "shell/SettingsMenuController.h"
#include "tests/shell/ShellFixture.h"

using namespace host;

namespace {

// Declared ahead because the two types need each other: a row's functions take the fixture, and
// the fixture is parameterised on the row.
class MenuButtonsTest;

// One button: how the player presses it, where it must lead, and the way back.
struct MenuButton {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    // Plain function pointers, so the lambdas in the rows cannot capture. What `press` has to hand
    // on to `arrived` goes through a member of the fixture.
    void (*press)(MenuButtonsTest&);
    bool (*arrived)(MenuButtonsTest&);
    void (*back)(MenuButtonsTest&);
};

// GoogleTest finds this by argument lookup and prints the row's name in failures, instead of the
// raw bytes of the struct.
void PrintTo(const MenuButton& row, std::ostream* os) {
    *os << row.name;
}

// The rows' functions are not members of the fixture, so what they call has to be public here.
class MenuButtonsTest : public shelltest::ShellTest, public testing::WithParamInterface<MenuButton> {
public:
    // What the rows use of the fixtures.
    using HostTest::Tap;
    using HostTest::TapUi;
    using ShellTest::Carousel;
    using ShellTest::Centred;
    using ShellTest::ScreenOfItem;
    using ShellTest::Settle;

    // From the splash, as the app starts, until the carousel takes input.
    ::testing::AssertionResult MenuTakesInput() {
        // Several things can hold input back, and all must clear in the same frame: the menu scene
        // is active, the carousel has started and is not launching a game, the menu switch is on,
        // no gate is open and no coin animation runs. A menu without a coin presenter counts as
        // having no animation. The wait ends after 900 frames.
        return StepUntil(
            [&] {
                auto* coins = FindComponent<MenuCoinPresenter>();
                return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start &&
                       Carousel()->isActive && ScreenScroll::menuActive() && !Carousel()->launched() &&
                       !ParentControlManager::DialogOpen() && !(coins && coins->inAnimation());
            },
            Frames{900});
    }

    SettingsMenuController& Settings() { return *FindComponent<SettingsMenuController>(true); }
    bool SettingsOpen() { return Settings().menu->object().activeSelf(); }
    // Asks DialogOpen first, so a dialog that has been answered does not count as a gate even if
    // its object is still in the scene.
    ParentControl* Gate() {
        return ParentControlManager::DialogOpen() ? FindComponent<ParentControl>() : nullptr;
    }

    // The gate's tile a grown-up taps: the one with the number its question names.
    void AnswerTheGate() {
        // Keyed by the English question as it appears on screen, so this works only while the menu
        // shows English texts. A new question in the dialogs needs a row here.
        static const std::pair<const char*, const char*> named[] = {
            {"Tap forty-seven to go on", "47"},
            {"Tap twelve to go on", "12"},
            {"Tap eighty-three to go on", "83"},
        };
        ParentControl* dialog = Gate();
        // A failed ASSERT leaves only this helper. The row's function carries on, and the test
        // then stops at its next wait.
        ASSERT_NE(dialog, nullptr);
        std::string digits;
        for (RichText* t : dialog->object().GetComponentsInChildren<RichText>())
            for (auto [question, answer] : named)
                if (t->text == question) digits = answer;
        ASSERT_FALSE(digits.empty());
        // The tile is found by its label, since the place of the right number differs between
        // dialogs.
        for (auto& button : dialog->buttons) {
            RichText* label = button->object().GetComponentInChildren<RichText>();
            if (label && label->text == digits) {
                TapUi(button->object());
                return;
            }
        }
        FAIL() << "no tile shows " << digits;
    }

    // The game scene the centred vehicle started, once it runs.
    bool InGame() {
        int active = host().scenes().ActiveNumber();
        // Another active scene is not enough: the menu, scene 1, must also be unloaded. Scene 0,
        // the splash, does not count as a game.
        return active != 1 && active >= 2 && host().scenes().Find(1) == nullptr;
    }
    void TapCentred() { Tap(ScreenOfItem(Centred())); }
    void TapBackButton() {
        // The back button may not exist or be visible yet when the screen has just been reached,
        // so this waits for it before tapping.
        ASSERT_TRUE(StepUntil([] {
            auto* back = BackButtonController::instance().get();
            return back && back->rectTransform && back->rectTransform->object().activeInHierarchy();
        }));
        TapUi(BackButtonController::instance()->rectTransform->object());
    }
    // Set by the neighbour row's `press` and compared in its `arrived`.
    int centredBefore = -1;

    AditionalMenu& Pages() { return *FindComponent<AditionalMenu>(true); }
    GiftsMenu& Gifts() { return *FindComponent<GiftsMenu>(true); }
    bool GiftsShown() { return Gifts().object().activeInHierarchy() && !Gifts().menuItems.empty(); }
    void OpenSettings() {
        // The cog does not open the settings directly; the gate comes between and has to be
        // answered first.
        TapUi(Settings().settingsButton->object());
        AnswerTheGate();
        Settle(); // the panel pops up first
    }

    // Waits for what `press` started to show.
    bool Eventually(bool (*arrived)(MenuButtonsTest&)) {
        // Allows 600 frames and checks as it steps, so a quick screen does not cost the full wait.
        return StepUntil([&] { return arrived(*this); }, Frames{600});
    }
};

TEST_P(MenuButtonsTest, LeadsSomewhereAndBack) {
    const MenuButton& row = GetParam();
    // Each row starts again from the splash, so nothing an earlier row left open can affect it.
    host().scenes().Load(0);
    ASSERT_TRUE(MenuTakesInput());

    row.press(*this);
    ASSERT_TRUE(Eventually(row.arrived)) << row.name << " led nowhere";
    row.back(*this);
    ASSERT_TRUE(MenuTakesInput()) << "the menu does not take input after " << row.name;
    // Input coming back is not the whole check: both corner buttons must be visible again, and the
    // last tap must start a game, which a leftover panel or lock would prevent.
    EXPECT_TRUE(Settings().settingsButton->object().activeInHierarchy());
    EXPECT_TRUE(Settings().giftButton->object().activeInHierarchy());

    // A tap on the ring still starts a game.
    TapCentred();
    EXPECT_TRUE(StepUntil([&] { return InGame(); }, Frames{600}));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuButtonsTest,
    testing::Values(MenuButton{"SettingsCogToTheGate",
                               [](MenuButtonsTest& t) { t.TapUi(t.Settings().settingsButton->object()); },
                               [](MenuButtonsTest& t) { return t.Gate() != nullptr; },
                               [](MenuButtonsTest& t) { t.TapUi(t.Gate()->closeButton->object()); }},
                    MenuButton{"SettingsCogThroughTheGateToTheSettings",
                               [](MenuButtonsTest& t) {
                                   t.TapUi(t.Settings().settingsButton->object());
                                   t.AnswerTheGate();
                               },
                               [](MenuButtonsTest& t) { return t.SettingsOpen(); },
                               [](MenuButtonsTest& t) {
                                   t.Settle(); // the panel pops up first
                                   t.TapUi(t.Settings().buttonsParent->FindChild("Close")->object());
                               }},
                    MenuButton{"SettingsGiftsToTheGiftsMenu",
                               [](MenuButtonsTest& t) {
                                   // Goes through the gate and waits for the panel, because the
                                   // Gifts button sits inside the settings.
                                   t.OpenSettings();
                                   t.TapUi(t.Settings().buttonsParent->FindChild("Gifts")->object());
                               },
                               [](MenuButtonsTest& t) { return t.GiftsShown(); },
                               [](MenuButtonsTest& t) { t.TapUi(t.Gifts().backButton->object()); }},
                    MenuButton{"PinkGiftsButtonToTheGiftsMenu",
                               [](MenuButtonsTest& t) { t.TapUi(t.Settings().giftButton->object()); },
                               [](MenuButtonsTest& t) { return t.GiftsShown(); },
                               [](MenuButtonsTest& t) { t.TapUi(t.Gifts().backButton->object()); }},
                    MenuButton{"AirportButtonToTheAirportPage",
                               [](MenuButtonsTest& t) { t.TapUi(*t.Pages().airportMenuButton); },
                               [](MenuButtonsTest& t) {
                                   // The page turns active while it is still sliding in, so
                                   // arrival also requires that it has stopped moving.
                                   return t.Pages().airportMenu->isActive() &&
                                          !t.Pages().airportMenu->isMoving;
                               },
                               [](MenuButtonsTest& t) { t.TapBackButton(); }},
                    MenuButton{"CentredVehicleToItsGame", [](MenuButtonsTest& t) { t.TapCentred(); },
                               [](MenuButtonsTest& t) { return t.InGame(); },
                               [](MenuButtonsTest& t) { t.TapBackButton(); }},
                    MenuButton{
                        "NeighbourVehicleTurnsTheRing",
                        [](MenuButtonsTest& t) {
                            // Stored before the tap, as `arrived` can only tell that the ring
                            // turned by comparing with the old centre.
                            t.centredBefore = t.Centred();
                            t.Tap(t.ScreenOfItem(t.Carousel()->GetIndex(t.Carousel()->currentIndex + 1)));
                        },
                        [](MenuButtonsTest& t) { return t.Centred() != t.centredBefore; },
                        [](MenuButtonsTest& t) {
                            // The ring must come to rest first: currentIndex is read again for the
                            // way back, and one less than the new centre is the vehicle it started
                            // from. The second wait lets it stop before the final tap.
                            t.Settle();
                            t.Tap(t.ScreenOfItem(t.Carousel()->GetIndex(t.Carousel()->currentIndex - 1)));
                            t.Settle();
                        }}),
    [](const testing::TestParamInfo<MenuButton>& info) { return std::string(info.param.name); });

} // namespace
