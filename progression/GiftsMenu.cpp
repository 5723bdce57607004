#include "progression/GiftsMenu.h"

#include "kit/animation/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/ScreenScroll.h"
#include "shell/SettingsMenuController.h"

using namespace host;

void GiftsMenu::ShowMenu(bool saveState) {
    saveState_ = saveState;
    open_ = true;
    object().SetActive(true);
}

void GiftsMenu::onBack(bool menuActive) {
    AnalyticsGameEmpty::instant().CloseGiftMenu();
    onBack(menuActive, true);
}

void GiftsMenu::onBack(bool menuActive, bool showButtons) {
    if (open_) menuActive = showButtons = true;
    if (showButtons)
        if (auto* settings = FindComponent<SettingsMenuController>(true)) settings->BackFromGift();
    open_ = false;
    object().SetActive(false);
    // The screen is hidden now and cannot host the delay itself.
    SceneObject& waiter = SceneObject::Create("GiftsMenuBack");
    auto& mono = waiter.AddComponent<EmptyMono>();
    Ref<SceneObject> self(waiter);
    Animation::AnimationController().WaitFor(
        mono,
        [menuActive, self] {
            ScreenScroll::menuActive() = menuActive;
            if (auto* w = self.get()) Destroy(*w);
        },
        0.2f);
}
