/*
 * Runs the real menu scene and follows its settings panel from the corner button to the links
 * inside it. A tap on that button opens a gate of pictures, and only the right one shows the
 * panel. While the gate, the panel or the gifts screen is open, the carousel's static menuActive
 * flag is off, so the tests check it after nearly every step. The last test covers where the
 * corner buttons are placed.
 */
#include "kit/sound/AudioManager.h"
#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsMenu.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ParentControlManager.h"
#include "shell/SettingsMenuController.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class SettingsPanelTest : public ShellTest {
protected:
    // The safe area set by a test belongs to the global screen, so without the reset it would
    // carry over into later tests.
    void TearDown() override {
        Screen::Reset();
        ShellTest::TearDown();
    }
    SettingsMenuController& Settings() { return *FindComponent<SettingsMenuController>(true); }
    bool PanelOpen() { return Settings().menu->object().activeSelf(); }
    // The settings button, then the gate's right or wrong picture.
    void OpenThroughGate(bool right) {
        Tap(UiSystem::ScreenPointOf(Settings().settingsButton->object()));
        auto* dialog = FindComponent<ParentControl>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(ScreenScroll::menuActive()); // off while the gate is open
        // Entry j of colors describes button j, so the flag found here tells which button to tap.
        // It returns after one tap, since the answer closes the gate.
        for (std::size_t j = 0; j < dialog->colors.size(); ++j)
            if (dialog->colors[j].isCorrect == right) {
                Tap(UiSystem::ScreenPointOf(dialog->buttons[j]->object()));
                return;
            }
    }
};

TEST_F(SettingsPanelTest, TheGateDecidesAndTheButtonClosesSubmenuFirst) {
    OpenMenu();
    EXPECT_FALSE(PanelOpen());

    OpenThroughGate(false);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(ScreenScroll::menuActive());
    EXPECT_TRUE(Logged("shown : True"));

    StepSeconds(0.2f);
    OpenThroughGate(true);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Settings().shown);
    EXPECT_FALSE(ScreenScroll::menuActive());
    EXPECT_TRUE(Logged("shown : False"));
    // The pop: from nothing to 0.6, growing to 0.93.
    EXPECT_EQ(Settings().menu->localScale().x, 0);
    // The pop starts in the first frame after opening: the scale is 0 until this step, then jumps
    // to about 0.6.
    Step();
    EXPECT_NEAR(Settings().menu->localScale().x, 0.6f, 0.05f);
    StepSeconds(0.3f);
    EXPECT_NEAR(Settings().menu->localScale().x, 0.93f, 1e-3f);

    Settings().ShowLangMenu();
    // With the language menu open, the toggle closes only that and leaves the panel up; it takes a
    // second call to close the panel and free the carousel.
    Settings().MenuTuggle();
    EXPECT_TRUE(PanelOpen());
    EXPECT_FALSE(Settings().languageMenu->activeSelf());
    EXPECT_FALSE(ScreenScroll::menuActive());
    Settings().MenuTuggle();
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(ScreenScroll::menuActive());
}

TEST_F(SettingsPanelTest, MuteGiftsAndLinks) {
    OpenMenu();
    auto& s = Settings();
    Transform& mark = *s.mute->GetChild(0);
    EXPECT_FALSE(mark.object().activeSelf());
    s.AudioMute();
    // The menu may run without an audio manager; the mark over the button is then not checked.
    EXPECT_TRUE(AudioManager::audioMute() || !AudioManager::instance());
    if (AudioManager::instance()) {
        EXPECT_TRUE(mark.object().activeSelf());
    }

    // The gifts screen hides the corner buttons and closes an open gate; its back button
    // gives the airport button back as it was.
    SceneObject& airport = SceneObject::Create("Airport", &s.transform());
    // A button made here and visible beforehand, so that hiding and giving back can both be seen.
    s.airportButton = airport.AddComponent<RectTransform>();
    ParentControlManager::parentControl()->Lock([](bool) {});
    s.ShowGifts();
    EXPECT_FALSE(ParentControlManager::DialogOpen());
    EXPECT_FALSE(s.settingsButton->object().activeSelf());
    EXPECT_FALSE(s.giftButton->object().activeSelf());
    EXPECT_FALSE(ScreenScroll::menuActive());
    EXPECT_FALSE(airport.activeSelf());
    ASSERT_TRUE(s.giftsMenu);
    // Calls the back handler directly, without a tap on the gifts screen.
    s.giftsMenu->onBack(false);
    EXPECT_TRUE(airport.activeSelf());

    settings().SetString("ContactMail", "help@example.test");
    s.ContactUs();
    ASSERT_FALSE(System::Get().openedUrls().empty());
    // Subject and body are percent-encoded: the colons around Body become %3A.
    EXPECT_EQ(System::Get().openedUrls().back(), "mailto:help@example.test?subject=Subject&body=%3ABody%3A");
}

TEST_F(SettingsPanelTest, CornerButtonsFollowTheCounterAndStayInsideTheSafeArea) {
    // A notch cuts 400 pixels off the right edge.
    Screen::SetSafeArea(Rect(0, 0, float(Screen::width()) - 400, float(Screen::height())));
    OpenMenu();
    auto& s = Settings();
    auto* b = s.settingsButton.get();
    // Half the button's width in screen units. Added to its centre it gives the right edge, which
    // must meet the safe area: 1520 on a screen 1920 wide.
    float h = b->rect().width * b->transform().lossyScale().x / 2;
    EXPECT_NEAR(b->transform().position().x + h, float(Screen::width()) - 400, 0.5f);
    EXPECT_NEAR(s.giftButton->transform().position().x, b->transform().position().x, 0.5f); // moved together

    // The airport button jumps beside the counter while the counter shows.
    SceneObject& airport = SceneObject::Create("Airport", &s.transform());
    SceneObject& point = SceneObject::Create("AirportPoint", &s.transform());
    s.airportButton = airport.AddComponent<RectTransform>();
    s.airportButtonPoint = point.AddComponent<RectTransform>();
    point.transform().SetPosition({100, 200, 0});
    // Raised by hand, so the move is tested without waiting for a real count of coins. Height 200
    // is the point's; once the counter hides, the button returns to the star button's row.
    s.menuCoinPresenter->OnShow.Raise(true);
    EXPECT_NEAR(airport.transform().position().y, 200, 0.5f);
    s.menuCoinPresenter->OnShow.Raise(false);
    EXPECT_NEAR(airport.transform().position().y, s.starButton->transform().position().y, 0.5f);
}

} // namespace
