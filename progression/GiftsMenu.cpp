/*
 * Lays out the gift collection as a grid of icons, replays a received gift on tap and restores the
 * screen around it afterwards. ShowMenu measures the free area in world units and reads the
 * received names, then SpawnItems builds the icons from those measurements, so it relies on
 * ShowMenu having run first. Each ShowMenu appends rows, which is why the callers here run
 * ClearItems before it. `opened` blocks a second replay until the show's completion resets it, and
 * closing the screen hands the menu input back after a short delay.
 */
#include "progression/GiftsMenu.h"

#include <algorithm>
#include <memory>

#include "kit/animation/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/utility/JsonHelper.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsManager.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/GeneralTransformManager.h"
#include "shell/SceneButton.h"
#include "shell/ScreenScroll.h"
#include "shell/SettingsMenuController.h"

using namespace host;

namespace {
void ShowObject(Component* c, bool on) {
    if (c) c->object().SetActive(on);
}
} // namespace

void GiftsMenu::ShowMenu(bool saveState) {
    if (!camera)
        if (Camera* main = Camera::main()) camera = *main;
    // Whole columns only: 22 templates in 4 rows give 5 columns, and the last 2 templates get no
    // icon. `maxRows` must not be 0, as it divides here and again for the cell height.
    maxCols = int(items.size()) / maxRows;
    if (saveState) starActivation = starButton && starButton->object().activeSelf();
    Camera* cam = camera.get();
    if (!cam) {
        Log::Warning("gifts menu: no camera to lay out the grid");
        return;
    }
    bottomLeft = cam->ViewportToWorldPoint({0, 0, 0});
    bottomRight = cam->ViewportToWorldPoint({1, 1, 1});

    if (auto* title = titleRect.get()) {
        title->GetWorldCorners(titleCorners);
        // A title lower than a tenth of the screen grows.
        if (0.1f * float(Screen::height()) > titleCorners[2].y - titleCorners[0].y) {
            title->SetSize(title->size() * 2);
            title->GetWorldCorners(titleCorners);
        }
        upperGridY = cam->ScreenToWorldPoint(titleCorners[0]).y;
    } else {
        upperGridY = bottomRight.y;
    }
    if (auto* back = backButton ? backButton->object().GetComponent<RectTransform>() : nullptr) {
        back->GetWorldCorners(backButtonCorners);
        leftGridX = cam->ScreenToWorldPoint(backButtonCorners[3]).x;
    } else {
        leftGridX = bottomLeft.x;
    }
    // The margin left of the grid is repeated on its right, so the width loses the offset twice: a
    // view 20 wide with an offset of 2 leaves 16.
    OffsetXFromEdges = leftGridX - bottomLeft.x;
    gridSize = {bottomRight.x - bottomLeft.x - 2 * OffsetXFromEdges, upperGridY - bottomLeft.y};

    std::string stored = GiftsManager::jsonString();
    // An empty store keeps the names read earlier; before any were read `unlockGifts` has no value
    // and every icon counts as locked.
    if (!stored.empty()) unlockGifts = JsonHelper::Deserialize<SerializableList<std::string>>(stored).data;
    // Fewer templates than rows make no column: nothing to lay out.
    if (maxCols < 1 || !items.front()) {
        Log::Warning("gifts menu: " + std::to_string(items.size()) + " icons make no grid of " +
                     std::to_string(maxRows) + " rows");
        return;
    }
    // The smaller quotient makes a square cell fit both ways: a grid of 16 by 8 with 5 columns and
    // 4 rows gives min(3.2, 2) = 2.
    itemWidth = std::min(gridSize.x / float(maxCols), gridSize.y / float(maxRows));
    float templateWidth = items.front()->bounds().size.x;
    factor = templateWidth > 0 ? itemWidth / templateWidth : 1;
    SpawnItems();
}

void GiftsMenu::SpawnItems() {
    const float w = itemWidth;
    const int n = maxCols;
    if (n < 1) return;
    // One column has no gap to share out.
    float g = n > 1 ? (gridSize.x - w * float(n)) / float(n - 1) : 0;
    // A gap wider than half a cell is cut to 70 %, and the space won goes to the side margins. In
    // a width of 16 with 5 cells of 2, g = 6 / 4 = 1.5 becomes 1.05.
    if (g > w * 0.5f) g *= 0.7f;
    // Half of what cells and gaps leave over centres the row; the lone `g` makes up for the gap
    // counted after the last cell. With the same numbers: (1.05 + 16 - 3.05 * 5) / 2 = 0.9.
    const float m = (g + gridSize.x - (w + g) * float(n)) * 0.5f;
    const std::size_t first = menuItems.size();
    for (int r = 0; r < maxRows; ++r)
        menuItems.emplace_back();

    float y = upperGridY - w / 2;
    for (int r = 0; r < maxRows; ++r) {
        for (int c = 0; c < n; ++c) {
            SpriteRenderer* tmpl = items[std::size_t(r * n + c)].get();
            // A missing template leaves its cell empty; later icons keep their places, since
            // position follows from r and c.
            if (!tmpl) continue;
            const std::string name = tmpl->object().name;
            bool received = unlockGifts &&
                            std::find(unlockGifts->begin(), unlockGifts->end(), name) != unlockGifts->end();
            SceneObject& icon = Instantiate(tmpl->object(), &transform());
            icon.name = name;
            Transform* lock = icon.transform().childCount() > 0 ? icon.transform().GetChild(0) : nullptr;
            if (lock) lock->object().SetActive(!received);
            if (received) {
                if (lock) Destroy(lock->object());
                auto& circle = icon.AddComponent<CircleCollider>();
                if (auto* sr = icon.GetComponent<SpriteRenderer>(); sr && sr->sprite)
                    circle.radius = sr->sprite->size.x * 0.5f;
                auto* button = icon.GetComponent<SceneButton>();
                if (!button) button = &icon.AddComponent<SceneButton>();
                Ref<GiftsMenu> self(*this);
                button->OnClick.Add([self, name] {
                    if (auto* menu = self.get()) menu->Replay(name);
                });
            } else if (auto* sr = icon.GetComponent<SpriteRenderer>()) {
                sr->SetEnabled(false); // only the lock shows
            }
            icon.transform().SetRotation(Quaternion::Identity());
            icon.transform().SetLocalScale({factor, factor, factor});
            icon.transform().SetPosition({leftGridX + w / 2 + m + (g + w) * float(c), y, 0});
            menuItems[first + std::size_t(r)].push_back(icon.transform());
        }
        y -= w;
    }
    // A last row close to the bottom edge comes up a little.
    auto& last = menuItems.back();
    if (!last.empty() && last.front()) {
        // The first icon stands for its row, as all share one y. At d = 2 the row rises by 0.5.
        float d = last.front()->position().y - bottomLeft.y;
        if (d < 3)
            for (auto& icon : last)
                if (auto* t = icon.get()) t->SetPosition(t->position() + Vector3{0, d * 0.25f, 0});
    }
}

void GiftsMenu::ClearItems() {
    for (auto& row : menuItems)
        for (auto& icon : row)
            if (auto* t = icon.get()) Destroy(t->object());
    menuItems.clear();
}

void GiftsMenu::activateGiftUI(bool active) {
    if (auto* t = titleRect.get()) t->object().SetActive(active);
    ShowObject(backButton.get(), active);
}

void GiftsMenu::Replay(const std::string& name) {
    if (SettingsMenuController::isLangMenuShowing() || opened) return;
    opened = true;
    AnalyticsGameEmpty::instant().ClickedOnPrize(name);
    Ref<GiftsMenu> self(*this);
    // The completion has to destroy the gift scene, yet that pointer exists only once ShowGift
    // returns; the shared box is filled afterwards and read when the show ends.
    auto shown = std::make_shared<Ref<SceneObject>>();
    SceneObject* gift = GiftsManager::ShowGift(
        name,
        [self] {
            auto* menu = self.get();
            if (!menu) return;
            menu->ClearItems();
            // Passing false leaves `starActivation` as it was saved, so the back button can still
            // restore the star.
            menu->ShowMenu(false);
            menu->activateGiftUI(false);
            if (auto* registry = GeneralTransformManager::instance().get())
                registry->Deactivete("Menu", true, false, true);
        },
        [self, shown] {
            // The registry and the gift copy are handled apart from the menu, so both are dealt
            // with even when the menu no longer exists.
            Transform* root = nullptr;
            if (auto* registry = GeneralTransformManager::instance().get())
                root = registry->Activate("Menu", true);
            if (root && root->childCount() > 0) root->GetChild(0)->object().SetActive(true);
            if (auto* g = shown->get()) Destroy(*g);
            if (auto* menu = self.get()) {
                menu->activateGiftUI(true);
                menu->opened = false;
            }
        });
    // Another show holds the stage: the icons stay tappable.
    if (!gift) {
        opened = false;
        return;
    }
    *shown = *gift;
}

void GiftsMenu::onBack(bool menuActive) {
    AnalyticsGameEmpty::instant().CloseGiftMenu();
    onBack(menuActive, true);
}

void GiftsMenu::onBack(bool menuActive, bool showButtons) {
    // An open screen overrides both arguments: onBack(false, false) still shows the buttons and
    // turns the input on. The arguments count only when the object was already inactive, so this
    // is read before SetActive(false) below.
    if (object().activeSelf()) menuActive = showButtons = true;
    if (showButtons) {
        if (auto* settings = settingsMenuController.get()) settings->BackFromGift();
        object().SetActive(false);
        ShowObject(settingsButton.get(), true);
        ShowObject(giftButton.get(), true);
        if (auto* star = starButton.get()) star->object().SetActive(starActivation);
    } else {
        object().SetActive(false);
    }
    ClearItems();

    auto apply = [menuActive](SettingsMenuController* settings) {
        if (settings && settings->MenuController)
            settings->MenuController->SetMenuActive(menuActive);
        else
            ScreenScroll::menuActive() = menuActive;
    };
    if (auto* settings = settingsMenuController.get(); settings && settings->object().activeInHierarchy()) {
        // If the settings panel vanishes during the 0.2 s, host.get() is null and `apply` falls
        // back to the ScreenScroll flag.
        Ref<SettingsMenuController> host(*settings);
        Animation::AnimationController().WaitFor(
            *settings, [host, apply] { apply(host.get()); }, 0.2f);
        return;
    }
    // No settings panel to host the delay: a helper of its own does.
    SceneObject& waiter = SceneObject::Create("GiftsMenuBack");
    auto& mono = waiter.AddComponent<EmptyMono>();
    Ref<SceneObject> self(waiter);
    Animation::AnimationController().WaitFor(
        mono,
        [apply, self] {
            apply(nullptr);
            if (auto* w = self.get()) Destroy(*w);
        },
        0.2f);
}

void GiftsMenu::Cover(bool on) {
    if (!on) {
        for (auto& o : covered_)
            if (auto* p = o.get()) p->SetActive(true);
        covered_.clear();
        return;
    }
    Transform* parent = transform().parent();
    // A second Cover(true) is ignored while the first is in force, so the list of what to restore
    // stays intact.
    if (!parent || !covered_.empty()) return;
    // Only objects active now are recorded, so closing the menu does not switch on one that was
    // hidden before.
    for (const std::string& name : coveredWhileOpen)
        if (Transform* t = parent->FindChild(name); t && t->object().activeSelf()) {
            covered_.emplace_back(t->object());
            t->object().SetActive(false);
        }
}

void GiftsMenu::OnEnable() {
    if (auto* ui = interfaceRoot.get()) ui->SetActive(true);
    Cover(true);
}

void GiftsMenu::OnDisable() {
    if (auto* ui = interfaceRoot.get()) ui->SetActive(false);
    Cover(false);
}

void GiftsMenu::OnAppPause(bool paused) {
    isPaused = paused;
}

void GiftsMenu::OnAppFocus(bool focused) {
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    Log::Info("Pouse: " + flag(isPaused) + "&&" + flag(focused) + "&&" + flag(object().activeInHierarchy()));
    // Losing focus sets `isPaused` at the end, so the next focus gain lands here and rebuilds the
    // grid against the current view.
    if (isPaused) {
        ClearItems();
        ShowMenu(false);
    }
    isPaused = !focused;
}
