#include "app/BackKey.h"

#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "workshop/Washing.h"

namespace app {

void BackKey::EndFrame() {
    if (!host::Input::GetKeyDown("Escape")) return;
    // In the wash its own back button stands in for the app's.
    for (SpreyController* wash : host::FindComponents<SpreyController>())
        if (host::RectTransform* back = wash->backButton.get(); back && back->object().activeInHierarchy())
            if (auto* own = back->object().GetComponent<host::Button>(); own && own->interactable) {
                own->onClick.Raise();
                return;
            }
    BackButtonController* controller = BackButtonController::instance().get();
    host::Button* button = controller ? controller->backButton.get() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    button->onClick.Raise();
}

} // namespace app
