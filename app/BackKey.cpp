/*
 * Turns Escape into a click on one on-screen back button. EndFrame tries the buttons of four
 * special screens in a fixed order, then the shared one, and stops at the first that can be
 * pressed, so one key press raises one click at most.
 */
#include "app/BackKey.h"

#include "missions/boat/UnderwaterController.h"
#include "missions/fire/FireControlls.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

namespace app {

void BackKey::EndFrame() {
    if (!host::Input::GetKeyDown("Escape")) return;
    // In the wash, the tuning garage, the house fire close-up and under water their own back
    // buttons stand in for the app's.
    auto pressShown = [](host::RectTransform* back) {
        // False means nothing was pressed and the search moves on to the next candidate.
        if (!back || !back->object().activeInHierarchy()) return false;
        auto* own = back->object().GetComponent<host::Button>();
        if (!own || !own->interactable) return false;
        own->onClick.Raise();
        return true;
    };
    for (SpreyController* wash : host::FindComponents<SpreyController>())
        if (pressShown(wash->backButton.get())) return;
    for (CarTuning* garage : host::FindComponents<CarTuning>())
        if (pressShown(garage->backButton.get())) return;
    for (FireControlls* fire : host::FindComponents<FireControlls>())
        if (pressShown(fire->fireBackButton.get())) return;
    for (UnderwaterController* underwater : host::FindComponents<UnderwaterController>())
        if (pressShown(underwater->backButton.get())) return;
    // Reached only when none of the screens above took the key. Without a controller or a usable
    // button, Escape does nothing.
    BackButtonController* controller = BackButtonController::instance().get();
    host::Button* button = controller ? controller->backButton.get() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    button->onClick.Raise();
}

} // namespace app
