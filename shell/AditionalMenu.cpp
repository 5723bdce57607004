/*
 * Switches the menu between the main page and the airport page. Once the scroll reports that the
 * menu is generated, a stored key picks the page shown first; after that GotoAirport and
 * GoToMainMenu swap the two, each refusing while coins are being counted or the menu is inactive.
 * GotoAirport also gives the back button the handler that leads back to the main page.
 */
#include "shell/AditionalMenu.h"

#include "platform/storage/Settings.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/BackButtonController.h"
#include "shell/GameMenu.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
constexpr const char* kAirportGameKey = "AirportGame";
constexpr const char* kAirportButtonKey = "AirportButton";

// An unset or vanished object is skipped, so callers need no check of their own.
void SetShown(const Ref<SceneObject>& o, bool on) {
    if (auto* x = o.get()) x->SetActive(on);
}
} // namespace

bool AditionalMenu::seenAiroirtbutton() const {
    return settings().HasKey(kAirportButtonKey);
}

// The key's presence is the flag, not its number, so clearing it means deleting the key; storing 0
// would still read as seen.
void AditionalMenu::SetSeenAiroirtbutton(bool value) {
    if (value)
        settings().SetInt(kAirportButtonKey, 1);
    else
        settings().DeleteKey(kAirportButtonKey);
}

void AditionalMenu::OnCreate() {
    if (auto* scroll = screenScroll.get()) {
        Ref<AditionalMenu> self(*this);
        scroll->OnMenuGenerated.Add(*this, [self] {
            if (auto* s = self.get()) s->OnMenuGenerated();
        });
    }
}

void AditionalMenu::OnMenuGenerated() {
    auto& s = settings();
    if (s.HasKey(kAirportGameKey)) {
        GotoAirport(false);
        // Used up once, so the next generated menu opens on the main page again.
        s.DeleteKey(kAirportGameKey);
    } else {
        if (auto* main = mainMenu.get()) {
            main->Activate();
            main->MoveToMenuPosition(false);
        }
        if (auto* airport = airportMenu.get()) airport->Deactivate();
    }
    if (seenAiroirtbutton()) ShowNotification(false);
}

bool AditionalMenu::CanMove() const {
    auto* main = mainMenu.get();
    auto* airport = airportMenu.get();
    // Refuses only while both pages move at once, as in a swap; a missing page does not block
    // here, and the callers check for it themselves.
    return !(main && airport && main->isMoving && airport->isMoving);
}

bool AditionalMenu::Counting() const {
    auto* coins = menuCoinPresenter.get();
    return coins && coins->inAnimation();
}

void AditionalMenu::ShowNotification(bool on) {
    SetShown(notifiButton, on);
}

void AditionalMenu::GotoAirport(bool animated) {
    if (!CanMove()) return;
    // Seen once the child asks, even when the page cannot change now.
    SetSeenAiroirtbutton(true);
    ShowNotification(false);
    auto* main = mainMenu.get();
    auto* airport = airportMenu.get();
    // An already active airport page ends the call here, so a repeated tap starts no second move.
    if (!ScreenScroll::menuActive() || Counting() || !main || !airport || airport->isActive()) return;
    main->Deactivate();
    main->MoveToLeft(animated);
    airport->MoveToMenuPosition(animated);
    SetShown(airportMenuButton, false);
    if (auto* back = BackButtonController::instance().get()) {
        Ref<AditionalMenu> self(*this);
        back->ShowButton([self] {
            // Reported before the page change, so the exit is sent even if this menu has gone or
            // GoToMainMenu refuses.
            AnalyticsGameEmpty::instant().AirportMenuExited();
            if (auto* s = self.get()) s->GoToMainMenu();
        });
    }
}

void AditionalMenu::GoToMainMenu() {
    auto* main = mainMenu.get();
    auto* airport = airportMenu.get();
    if (!CanMove() || !ScreenScroll::menuActive() || Counting() || !main || !airport || main->isActive())
        return;
    airport->Deactivate();
    airport->MoveToRight();
    main->MoveToMenuPosition(true);
    SetShown(airportMenuButton, true);
    // The main page has nothing to go back to, so the button shown by GotoAirport is hidden.
    if (auto* back = BackButtonController::instance().get()) back->ShowBackButton(false);
}
