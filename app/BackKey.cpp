#include "app/BackKey.h"

#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"

namespace app {

void BackKey::EndFrame() {
    if (!host::Input::GetKeyDown("Escape")) return;
    BackButtonController* controller = BackButtonController::instance().get();
    host::Button* button = controller ? controller->backButton.get() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    button->onClick.Raise();
}

} // namespace app
