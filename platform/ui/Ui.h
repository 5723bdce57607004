#pragma once
#include <map>

#include "platform/core/Event.h"
#include "platform/core/Host.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace host {

// A screen-space canvas: its children are laid out in screen pixels (divided by the scale
// factor). Higher sorting orders are on top.
class Canvas : public Component {
public:
    float scaleFactor = 1;
    int sortingOrder = 0;
    void OnCreate() override;
    void OnLateFrame() override { Fit(); }
    void Fit(); // follows the screen size
};

// Something the pointer can hit: images and other drawn UI.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    Sprite sprite;
    float fillAmount = 1;
};

struct PointerEvent {
    Vector2 position;
    int fingerId = 0;
};

// Receives pointer notices for its object (the nearest handler up the tree gets them).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;
    void OnPointerClick(const PointerEvent&) override;
};

// Authored pointer notices as events.
class EventTrigger : public Component, public PointerHandler {
public:
    Event<const PointerEvent&> pointerDown, pointerUp, pointerClick;
    void OnPointerDown(const PointerEvent& e) override { pointerDown.Raise(e); }
    void OnPointerUp(const PointerEvent& e) override { pointerUp.Raise(e); }
    void OnPointerClick(const PointerEvent& e) override { pointerClick.Raise(e); }
};

// Routes this frame's touches to the UI: press and release on the topmost graphic under the
// pointer, a click when both land on the same handler.
class UiSystem : public Module {
public:
    static UiSystem& Get();

    // The topmost raycast target under a screen point, or none.
    Graphic* Hit(Vector2 screen) const;
    static bool IsPointerOverUI(); // the primary pointer over any raycast target
    static bool IsPointerOverUI(int fingerId);

    // Screen point of a UI element's pivot (for tests and scripted players).
    static Vector2 ScreenPointOf(const SceneObject& element);

    void BeginFrame() override;

private:
    void Dispatch();
    std::map<int, Ref<Component>> pressed_; // finger -> handler under the press
};

} // namespace host
