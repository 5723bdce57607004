/*
 * Sets the canvas anew on late frames, so no event is needed to restore it.
 */
#include "progression/gifts/HiddenDuringGiftShow.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsManager.h"

void HiddenDuringGiftShow::OnLateFrame() {
    if (auto* canvas = object().GetComponent<host::Canvas>()) canvas->SetEnabled(!GiftsManager::Showing());
}
