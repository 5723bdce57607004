/*
 * Runs the settings panel with its language list, mute mark, gift entry and mail link. While the
 * panel is up the carousel's input must be off, so the code keeps `shown` and the menu-active
 * switch opposite to each other. MenuTuggle opens the panel through the parental gate, whose
 * callback flips `shown`, and closes it without asking. The coin presenter's OnShow event moves
 * the airport button, after which the button column is fitted to the safe area again.
 */
#include "shell/SettingsMenuController.h"

#include <cstdio>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "localisation/LocalizationLoader.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "progression/GiftsManager.h"
#include "progression/GiftsMenu.h"
#include "shell/BackButtonController.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ParentControlManager.h"
#include "shell/RateUsManager.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct SettingsMenuControllerState {
    bool isLangMenuShowing = false;
};
} // namespace

bool& SettingsMenuController::isLangMenuShowing() {
    return host::Host::Current().State<SettingsMenuControllerState>().isLangMenuShowing;
}

namespace {
// A null reference counts as hidden, so a missing button is later restored as hidden.
bool Visible(const Ref<RectTransform>& r) {
    return r && r->object().activeSelf();
}
void Show(const Ref<RectTransform>& r, bool on) {
    if (auto* t = r.get()) t->object().SetActive(on);
}
// Works byte by byte, so a multi-byte character becomes several escapes; ":Body:" gives
// "%3ABody%3A". The bytes are read as unsigned because std::isalnum is undefined for negative
// values.
std::string PercentEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}
} // namespace

void SettingsMenuController::OnStart() {
    RefreshMute();
    if (auto* b = buttonsParent.get()) b->SetLocalScale({1.2f, 1.2f, 1.2f});
    ShowPanel(false);
    MenuController = nullptr;
    // The first component that implements IMenu wins. If there is none, the pointer stays null and
    // SetMenuActive falls back to the carousel's static switch.
    if (auto* o = menuController.get())
        for (auto& c : o->components())
            if (auto* m = dynamic_cast<IMenu*>(c.get())) {
                MenuController = m;
                break;
            }
    SetMenuActive(true);
    if (auto* coins = menuCoinPresenter.get()) {
        // The handler holds a Ref rather than `this`, so an event raised after the controller is
        // gone does nothing.
        Ref<SettingsMenuController> self(*this);
        coins->OnShow.Add(*this, [self](bool showing) {
            if (auto* s = self.get()) s->UpdateButtons(showing);
        });
    }
    UIIssue();
}

// Without a presenter this is false, so a missing coin display never blocks the menu.
bool SettingsMenuController::Counting() const {
    auto* coins = menuCoinPresenter.get();
    return coins && coins->inAnimation();
}

void SettingsMenuController::SetMenuActive(bool on) {
    if (MenuController)
        MenuController->SetMenuActive(on);
    else
        ScreenScroll::menuActive() = on;
}

void SettingsMenuController::ShowPanel(bool on) {
    if (auto* m = menu.get()) m->object().SetActive(on);
}

void SettingsMenuController::MenuTuggle() {
    if (Counting() || GiftsManager::Showing()) return; // a gift show owns the screen
    // Provisional value: input goes off ahead of opening and on ahead of closing. The branches
    // below correct it where the outcome differs.
    SetMenuActive(shown);
    if (shown) {
        // With the language list open, a press closes only the list; the panel stays up, so input
        // is switched off again. The next press closes the panel.
        if (isLangMenuShowing()) {
            HideLangMenu();
            SetMenuActive(false);
        } else {
            shown = false;
            SetMenuActive(true);
            ShowPanel(false);
        }
        return;
    }
    auto* gate = ParentControlManager::parentControl().get();
    // Input was switched off above, so it must come back on here, or the menu would stay dead with
    // no panel to close.
    if (!gate) {
        Log::Error("Settings: no parental gate");
        SetMenuActive(true);
        return;
    }
    SetMenuActive(false);
    Ref<SettingsMenuController> self(*this);
    gate->Lock(
        [self](bool a) {
            auto* s = self.get();
            if (!s) {
                // The controller vanished while the gate was up. Its IMenu can't be reached any
                // more, so the static switch is released directly.
                ScreenScroll::menuActive() = true;
                return;
            }
            if (a) {
                s->shown = !s->shown;
                s->ShowPanel(s->shown);
                LocalizationLoader::UpdateLocalization();
                s->MenuShowAnimation();
            }
            // Runs for either answer: a refusal leaves `shown` false and so gives input back,
            // while a pass opens the panel and keeps input off.
            s->SetMenuActive(!s->shown);
            Log::Info(std::string("shown : ") + (!s->shown ? "True" : "False"));
            ScreenScroll::menuActive() = !s->shown;
        },
        false, Color::clear());
}

void SettingsMenuController::ShowMenu() {
    if (Counting()) return;
    SetMenuActive(false);
    ShowPanel(true);
    shown = true;
    LocalizationLoader::UpdateLocalization();
    Show(settingsButton, false);
}

void SettingsMenuController::HideMenu() {
    if (Counting()) return;
    SetMenuActive(true);
    ShowPanel(false);
    shown = false;
    Show(settingsButton, true);
}

void SettingsMenuController::ShowLangMenu() {
    // The flag is shared across the host, not held per controller, and MenuTuggle reads it to
    // decide what a press closes.
    isLangMenuShowing() = true;
    if (auto* l = languageMenu.get()) l->SetActive(true);
}

void SettingsMenuController::HideLangMenu() {
    isLangMenuShowing() = false;
    if (auto* l = languageMenu.get()) l->SetActive(false);
}

void SettingsMenuController::AudioMute() {
    if (auto* audio = AudioManager::instance().get()) audio->Mute(!AudioManager::audioMute());
    RefreshMute();
}

void SettingsMenuController::RefreshMute() {
    auto* m = mute.get();
    if (!m || m->childCount() == 0) return;
    m->GetChild(0)->object().SetActive(AudioManager::audioMute());
}

void SettingsMenuController::ShowGifts() {
    if (Counting() || GiftsManager::Showing()) return; // a gift show owns the screen
    if (auto* g = giftsMenu.get()) {
        g->object().SetActive(true);
        g->ShowMenu(true);
    }
    // HideMenu turns input on and shows the settings button, so the calls that switch both off
    // have to come after it.
    HideMenu();
    HideLangMenu();
    SetMenuActive(false);
    Show(giftButton, false);
    Show(settingsButton, false);
    Show(starButton, false);
    if (auto* gate = ParentControlManager::parentControl().get()) gate->BreakParental();
    // Visibility is recorded before hiding; in the other order BackFromGift would always restore a
    // hidden button. The back button below follows the same rule.
    airportButtonActivation = Visible(airportButton);
    Show(airportButton, false);
    if (auto* back = BackButtonController::instance().get()) {
        backButtonActivation = Visible(back->rectTransform);
        back->ShowBackButton(false);
    }
}

void SettingsMenuController::BackFromGift() {
    if (auto* back = BackButtonController::instance().get()) back->ShowBackButton(backButtonActivation);
    Show(airportButton, airportButtonActivation);
}

void SettingsMenuController::MenuShowAnimation() {
    // Stops a routine still waiting for its frame, so that two of them don't set the scale of the
    // same panel.
    if (showAnimation) showAnimation.Stop();
    showAnimation = StartRoutine(ShowAnimationRoutine());
}

// Holds the panel at zero scale for one frame, then grows it from 0.6 to 0.93. The reference is
// tested again after the wait because the panel may be destroyed in between.
Routine SettingsMenuController::ShowAnimationRoutine() {
    Ref<Transform> panel = menu;
    if (!panel) co_return;
    panel->SetLocalScale(Vector3::zero());
    co_await NextFrame{};
    if (!panel) co_return;
    panel->SetLocalScale({0.6f, 0.6f, 0.6f});
    Animation::AnimationController().ScaleMove(*this, *panel, {0.93f, 0.93f, 0.93f}, 1);
}

// While coins show, the airport button sits at its own point; otherwise it takes the star button's
// place.
void SettingsMenuController::UpdateButtons(bool isShowing) {
    auto* airport = airportButton.get();
    auto* target = (isShowing ? airportButtonPoint : starButton).get();
    if (airport && target) airport->transform().SetPosition(target->transform().position());
    UIIssue();
}

// Keeps the column inside the right edge of the safe area, judged by the settings button alone and
// assuming its pivot is centred. With width 100, scale 1.2 and a right edge at 1000, h is 60: a
// button at x 960 would reach 1020, so the whole column moves to x 940. Heights are kept.
void SettingsMenuController::UIIssue() {
    auto* settings = settingsButton.get();
    if (!settings) return;
    float h = settings->rect().width * settings->transform().lossyScale().x / 2;
    Rect safe = Screen::safeArea();
    float right = safe.x + safe.width;
    if (settings->transform().position().x + h <= right) return;
    float x = right - h;
    for (auto* r :
         {settingsButton.get(), giftButton.get(), starButton.get(), startPoint.get(), airportButton.get()}) {
        if (!r) continue;
        Vector3 p = r->transform().position();
        r->transform().SetPosition({x, p.y, p.z});
    }
}

// The address goes in unencoded; only the subject and body values are escaped.
std::string SettingsMenuController::ContactLink(const std::string& address) {
    // A mail link takes its fields as "name=value", encoded.
    return "mailto:" + address + "?subject=" + PercentEncode("Subject") + "&body=" + PercentEncode(":Body:");
}

void SettingsMenuController::ContactUs() {
    System::Get().OpenURL(ContactLink(settings().GetString("ContactMail", "")));
}

void SettingsMenuController::Open() {
    System::Get().OpenURL(storelinks::StorePage());
}

void SettingsMenuController::LoadScene(int i) {
    Host::Current().scenes().Load(i, LoadMode::Single);
}
