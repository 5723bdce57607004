#include "progression/gifts/DailyGiftShow.h"

#include <memory>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "progression/GiftsManager.h"
#include "shell/GeneralTransformManager.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
const char* const kGiftScene = "Gift";

void UnloadGiftScene() {
    auto& scenes = Host::Current().scenes();
    if (Scene* scene = scenes.Find(kGiftScene)) scenes.UnloadAsync(*scene);
}
} // namespace

void DailyGiftShow::Show() {
    if (asked_) return;
    asked_ = true;
    StartRoutine(WaitAndShow());
}

Routine DailyGiftShow::WaitAndShow() {
    // The menu's own opening (the ring, the coin count-up) goes first, and a menu that is
    // busy with the settings or the gate keeps the gift waiting.
    auto ready = [] {
        auto* menu = FindComponent<ScreenScroll>();
        auto* coins = FindComponent<MenuCoinPresenter>();
        return Host::Current().scenes().Find(kGiftScene) && menu && menu->start && menu->isActive &&
               ScreenScroll::menuActive() && !(coins && coins->inAnimation());
    };
    co_await WaitUntil(ready);
    auto shown = std::make_shared<Ref<SceneObject>>();
    SceneObject* gift = GiftsManager::ShowGift(
        "",
        [] {
            if (auto* registry = GeneralTransformManager::instance().get())
                registry->Deactivete("Menu", true, false, true);
        },
        [shown] {
            Transform* root = nullptr;
            if (auto* registry = GeneralTransformManager::instance().get())
                root = registry->Activate("Menu", true);
            if (root && root->childCount() > 0) root->GetChild(0)->object().SetActive(true);
            if (auto* g = shown->get()) Destroy(*g);
            UnloadGiftScene();
        });
    if (!gift) {
        Log::Info("daily gift: another gift is on show");
        UnloadGiftScene();
        co_return;
    }
    *shown = *gift;
    // The show belongs to the scene "Gift": it goes with it.
    if (Scene* scene = Host::Current().scenes().Find(kGiftScene))
        Host::Current().scenes().MoveObjectToScene(*gift, *scene);
}
