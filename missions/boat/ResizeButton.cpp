/*
 * Copies the app back button's size once at start; without an app button or an own rectangle the
 * size stays.
 */
#include "missions/boat/ResizeButton.h"

#include "shell/BackButtonController.h"

void ResizeButton::OnStart() {
    rectTransform = GetComponent<host::RectTransform>();
    BackButtonController* app = BackButtonController::instance().get();
    host::RectTransform* appRect = app ? app->rectTransform.get() : nullptr;
    if (appRect && rectTransform) rectTransform->SetSize(appRect->size());
}
