/*
 * Fits canvases to the screen and turns each frame's touches into press, release and click calls
 * on UI handlers. Hit() finds the topmost graphic under a point, and HandlerFor() climbs from it
 * to the component that answers for it. Dispatch() joins the two and keeps the pressed handler per
 * finger, so a release goes to where the press landed.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace host {

void Canvas::OnCreate() {
    UiSystem::Get();
    Fit();
}

void Canvas::Fit() {
    auto* rt = object().GetComponent<RectTransform>();
    if (!rt) rt = &object().AddComponent<RectTransform>();
    // Zero or negative scales count as 1, since the size is divided by it. A 1280 pixel screen at
    // scale 2 gives a width of 640, which the local scale of a root canvas brings back to 1280.
    float s = scaleFactor > 0 ? scaleFactor : 1;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {float(Screen::width()) / s, float(Screen::height()) / s};
    // Only a root canvas is pinned to the screen.
    if (!transform().parent()) {
        transform().SetLocalPosition({float(Screen::width()) / 2, float(Screen::height()) / 2, 0});
        transform().SetLocalScale({s, s, 1});
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && isActiveAndEnabled()) onClick.Raise();
}

UiSystem& UiSystem::Get() {
    return Host::Current().RequireModule<UiSystem>();
}

Graphic* UiSystem::Hit(Vector2 screen) const {
    Graphic* best = nullptr;
    int bestOrder = 0;
    for (Canvas* canvas : FindComponents<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // Within a canvas, later in the tree is drawn on top: keep the last hit.
        Graphic* top = nullptr;
        for (Graphic* g : canvas->object().GetComponentsInChildren<Graphic>()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            auto* rt = g->object().GetComponent<RectTransform>();
            if (rt && rt->Contains(screen)) top = g;
        }
        // On equal sorting orders the canvas found later wins.
        if (top && (!best || canvas->sortingOrder >= bestOrder)) {
            best = top;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

bool UiSystem::IsPointerOverUI() {
    Vector3 m = Input::mousePosition();
    return Get().Hit({m.x, m.y}) != nullptr;
}

bool UiSystem::IsPointerOverUI(int fingerId) {
    for (auto& t : Input::touches())
        if (t.fingerId == fingerId) return Get().Hit(t.position) != nullptr;
    return false;
}

Vector2 UiSystem::ScreenPointOf(const SceneObject& element) {
    Vector3 p = element.transform().position();
    return {p.x, p.y};
}

namespace {
// A null graphic gives null. Where one object has several live handlers, the first in component
// order is taken.
Component* HandlerFor(Graphic* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->object().components())
            if (c->Alive() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}
} // namespace

void UiSystem::BeginFrame() {
    Guarded("UI handler", [&] { Dispatch(); });
}

void UiSystem::Dispatch() {
    for (const Touch& t : Input::touches()) {
        PointerEvent e{t.position, t.fingerId};
        if (t.phase == TouchPhase::Began) {
            Component* h = HandlerFor(Hit(t.position));
            // Stored even when null, so an old entry for this finger cannot receive the new
            // release.
            pressed_[t.fingerId] = h;
            if (h) dynamic_cast<PointerHandler*>(h)->OnPointerDown(e);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = pressed_.find(t.fingerId);
            if (it == pressed_.end()) continue;
            // OnPointerUp() may destroy the handler, so it is held by a Ref and checked again
            // before the click. A canceled touch gets the release but no click.
            Ref<Component> down = it->second;
            pressed_.erase(it);
            if (auto* h = down.get()) {
                dynamic_cast<PointerHandler*>(h)->OnPointerUp(e);
                if (t.phase == TouchPhase::Ended && down && HandlerFor(Hit(t.position)) == down.get())
                    dynamic_cast<PointerHandler*>(down.get())->OnPointerClick(e);
            }
        }
    }
}

} // namespace host
