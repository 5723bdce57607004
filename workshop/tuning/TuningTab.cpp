/*
 * Builds a menu of sprite buttons, plays its pop-in and reads the primary pointer, as the base of
 * the garage tabs. CreateMenu makes one TabIteam per sprite, whose click comes back to Selector
 * with the sprite's index, and records each button's size. SelectMenu grows the buttons back to
 * those sizes, so it depends on CreateMenu having run. ToMouse gives a tab a one-frame wait before
 * a drag. The animation callbacks reach the tab through refs and do nothing once it is gone.
 */
#include "workshop/tuning/TuningTab.h"

#include <algorithm>
#include <cmath>

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/System.h"
#include "shell/SceneButton.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"

using host::Input;
using host::SpriteRenderer;
using host::Vector3;

namespace {
constexpr float kPi = 3.14159265f;
}

// --- TabIteam -------------------------------------------------------------------------------

TabIteam::TabIteam(SceneButton& buttonPrefab, host::Transform* lockPrefab, Vector3 position, int sort,
                   float size, host::Transform& parent, host::Sprite sprite,
                   std::function<void()> clickAction, std::function<bool()> unlockCheck, bool isLocked,
                   host::Component& owner, int)
    : mono(&owner), lockTransfrom(lockPrefab), ClockEvent(std::move(clickAction)),
      UnlockEvent(std::move(unlockCheck)), locked(isLocked) {
    host::SceneObject& clone =
        host::Instantiate(buttonPrefab.object(), position, host::Quaternion::Identity(), &parent);
    transform = &clone.transform();
    if (auto* renderer = clone.GetComponent<SpriteRenderer>()) {
        renderer->sprite = sprite;
        renderer->sortingOrder = sort + 10;
    }
    // The collider takes the picture's own size and the scale then brings its height to `size`: a
    // picture 4 high with size 3 is scaled by 0.75, collider included.
    if (sprite) {
        if (auto* box = clone.GetComponent<host::BoxCollider>()) box->size = sprite->size;
        // A picture without height keeps the template's scale rather than an infinite one.
        if (sprite->size.y > 0) clone.transform().SetLocalScale(Vector3::one() * (size / sprite->size.y));
    }
    // Read after the sizing above, so Click compares against the final size.
    restScale_ = clone.transform().localScale();
    if (auto* button = clone.GetComponent<SceneButton>()) button->OnClick.Add(*this, [this] { Click(); });
    clone.SetActive(true); // the template is kept inactive
}

void TabIteam::Click() {
    // The feedback scales back to where it started: started during the pop-in, it would leave
    // the button at a pop-in size, so it plays only from the button's own size.
    host::Transform* t = transform.get();
    // The tolerance allows for rounding left by a finished pop-in.
    if (t && mono && !animation.inAnimation() && Vector3::Distance(t->localScale(), restScale_) < 1e-4f)
        animation.ButtonClickAnimation(*mono, *t);
    // At once, not after the feedback: a quick tap on a tyre must see its own release.
    if (ClockEvent) ClockEvent();
}

// --- TuningTab ------------------------------------------------------------------------------

TuningTab::TuningTab(std::vector<host::Sprite> items, host::Transform* lock, host::Transform& menuParent,
                     SceneButton& button, host::Component& owner)
    : sprites(std::move(items)), parent(&menuParent), buttonPrefab(&button), lockPrefab(lock), mono(&owner) {}

TuningTab::~TuningTab() = default;

void TuningTab::SetCar(CarBaseController& carBase, std::shared_ptr<CarDesign> design,
                       std::shared_ptr<const CarObject> data) {
    carObject = std::move(data);
    carDesign = std::move(design);
    collider = carBase.collider();
}

// Each button starts at 0.01, grows to 1.1 times its size and settles back: one of size 0.5 goes
// 0.01, 0.55, 0.5. Both flags go up here; the last button's settling lowers inProcess, and
// isInAnimation follows 0.3 s later.
void TuningTab::SelectMenu() {
    inProcess = isInAnimation = true;
    host::Component* owner = mono.get();
    // On a repeated call the earlier steps would pull at the same scales, and an old wait could
    // lower isInAnimation too early.
    if (owner)
        for (auto& step : popIn_)
            owner->StopRoutine(step);
    popIn_.clear();
    host::Ref<TuningTab> self(this);
    for (std::size_t i = 0; i < items.size() && i < menuSizes.size(); ++i) {
        host::Ref<host::Transform> button = items[i]->transform;
        if (!button || !owner) continue;
        // Taken from the recorded sizes, since the button itself may be halfway through an earlier
        // pop-in.
        const Vector3 rest = menuSizes[i];
        // Only one button reports the end, so PopInDone runs once per pop-in.
        const bool last = i + 1 == items.size();
        button->SetLocalScale(Vector3::one() * 0.01f);
        auto settle = [self, button, rest, last] {
            TuningTab* tab = self.get();
            if (!tab || !tab->mono || !button) return;
            std::function<void()> done;
            if (last)
                done = [self] {
                    if (auto* t = self.get()) t->PopInDone();
                };
            // Stored as well, so a repeated SelectMenu can stop the second step too.
            tab->popIn_.push_back(tab->animation.ScaleMove(*tab->mono, *button, rest, 1, done, 0.1f));
        };
        popIn_.push_back(animation.ScaleMove(*owner, *button, rest * 1.1f, 1, settle, 0.1f));
    }
    // Without buttons there is no last step to lower the flags.
    if (items.empty()) PopInDone();
    // Shown after the buttons got their small starting scale, so none appears at full size first.
    if (menuTransfrom) menuTransfrom->object().SetActive(true);
}

void TuningTab::PopInDone() {
    inProcess = false;
    host::Ref<TuningTab> self(this);
    if (auto* owner = mono.get())
        popIn_.push_back(animation.WaitFor(
            *owner,
            [self] {
                if (auto* t = self.get()) t->isInAnimation = false;
            },
            0.3f));
}

void TuningTab::HideMenu() {
    if (menuTransfrom) menuTransfrom->object().SetActive(false);
}

// Neighbours in a row stand `offset` apart and rows 0.7 of it; `hightOffset` shifts the whole
// menu, counted in rows. With six sprites, offset 3.5 and hightOffset -0.5, the row runs from
// -8.75 to 8.75 and lies 1.225 below the parent, before the lift.
void TuningTab::CreateMenu(float size, float offset, int sort, int stringSize, float hightOffset,
                           float height) {
    host::Transform* under = parent.get();
    SceneButton* button = buttonPrefab.get();
    host::Component* owner = mono.get();
    if (!under || !button || !owner) return;
    host::SceneObject& menuObject = host::SceneObject::Create(MenuName(), under);
    menuObject.transform().SetLocalPosition(Vector3::zero());
    menuTransfrom = &menuObject.transform();
    menuSizes.clear();
    items.clear();

    stringSize = std::max(stringSize, 1); // a row holds at least one button
    const int n = int(sprites.size());
    // Taken from a full row, so a shorter last row keeps the same columns: of eight buttons in
    // rows of six, the last two stand under the first two.
    const int count = std::min(n, stringSize);
    const int span = std::min(stringSize - 1, n - 1);
    const Vector3 origin = under->position();
    const Vector3 right = under->right();
    const Vector3 up = under->up();
    // When the sprites fill their rows exactly, the extra pass ends at once: with six in rows of
    // six, k starts at 6.
    for (int i = 0; i <= n / stringSize; ++i) {
        for (int j = 0; j < count; ++j) {
            const int k = i * stringSize + j;
            if (k >= n) break;
            // Float division in both terms; a lone button is its row's middle (0 / 0 otherwise).
            const float along = count > 1 ? (float(j) - float(count - 1) / 2) / float(count - 1) : 0.0f;
            // `along` runs from -0.5 to 0.5, so the sine is 0 at both ends and 1 in the middle. In
            // a row of three the lifts are 0, `height` and 0.
            const float lift = height * std::sin(kPi * (0.5f + along));
            const Vector3 position = origin + right * (offset * (float(j) - float(span) / 2)) +
                                     up * (0.7f * offset * (float(i) + hightOffset) + lift);
            auto item = std::make_unique<TabIteam>(
                *button, lockPrefab.get(), position, sort, size, menuObject.transform(),
                sprites[std::size_t(k)], [this, k] { Selector(k); }, nullptr, false, *owner, 0);
            // Recorded before a pop-in can change the scale.
            menuSizes.push_back(item->transform ? item->transform->localScale() : Vector3::one());
            items.push_back(std::move(item));
        }
    }
}

// --- the primary pointer --------------------------------------------------------------------

namespace {
// Platforms other than iPhone and Android are read through the mouse.
bool MouseMode() {
    host::Platform p = host::System::Get().platform;
    return !(p == host::Platform::IPhone || p == host::Platform::Android);
}

bool Lifted(host::TouchPhase phase) {
    return phase == host::TouchPhase::Ended || phase == host::TouchPhase::Canceled;
}
} // namespace

// Flattened onto z = 0, where distances and drops are measured; without a main camera the result
// is the zero point.
Vector3 TuningTab::GetPoint(Vector3 screen) {
    host::Camera* cam = host::Camera::main();
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    p.z = 0;
    return p;
}

bool TuningTab::PointerHeld() {
    if (MouseMode()) return Input::GetMouseButton(0);
    // A touch is still listed in the frame it ends, so its phase decides; in that frame PointerUp
    // is true and this is false.
    return Input::touchCount() > 0 && !Lifted(Input::GetTouch(0).phase);
}

bool TuningTab::PointerUp() {
    if (MouseMode()) return Input::GetMouseButtonUp(0);
    return Input::touchCount() > 0 && Lifted(Input::GetTouch(0).phase);
}

Vector3 TuningTab::PointerWorld() {
    // With no touch present, a phone also falls back to the mouse position.
    if (MouseMode() || Input::touchCount() == 0) return GetPoint(Input::mousePosition());
    return GetPoint(Vector3(Input::GetTouch(0).position, 0));
}

namespace {
host::Routine ToMouseIE(host::Ref<host::Transform> target, std::function<void()> action,
                        std::function<void()> released) {
    co_await host::NextFrame{};
    // The target may be destroyed during the wait; then neither callback runs.
    if (!target) co_return;
    // A flick released within this frame never sees its drag: end it as a drop.
    if (!TuningTab::PointerHeld()) {
        if (released) released();
    } else if (action) {
        action();
    }
}
} // namespace

host::RoutineHandle TuningTab::ToMouse(host::Transform& target, std::function<void()> action,
                                       std::function<void()> released) {
    target.SetPosition(PointerWorld());
    // The target has already moved to the pointer. The empty handle tells the caller that no
    // callback will come, and the sticker tab then drops its sticker.
    if (!mono) return {};
    return mono->StartRoutine(ToMouseIE(&target, std::move(action), std::move(released)));
}
