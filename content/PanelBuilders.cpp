/*
 * Builds a vehicle's control panel in three steps: the canvas with its bar, then a picture for
 * each button, then the button's behaviour. Splitting the last two lets a caller put its own
 * components on a face before the press handling is added.
 */
#include "content/PanelBuilders.h"

#include "content/Builders.h"
#include "content/art/Art.h"

namespace content {

namespace {
// Anchored to the parent's opposite corners with no extra size, the rectangle follows the parent's
// size.
void Stretch(host::RectTransform& r) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
}
} // namespace

PanelBar AddPanelBar(const std::string& canvasName) {
    host::SceneObject& canvas = host::SceneObject::Create(canvasName);
    canvas.AddComponent<host::Canvas>().sortingOrder = 10;
    host::SceneObject& ui = Child(canvas, "Controls");
    auto& uiRect = ui.AddComponent<host::RectTransform>();
    Stretch(uiRect);
    host::SceneObject& bar = Child(ui, "Bar");
    Stretch(bar.AddComponent<host::RectTransform>());
    auto& buttons = bar.AddComponent<ControlButtonsController>();
    return {uiRect, bar, buttons};
}

host::SceneObject& AddButtonFace(host::SceneObject& bar, const char* name, host::Vector2 at,
                                 host::Color tint) {
    host::SceneObject& b = Child(bar, name);
    auto& rect = b.AddComponent<host::RectTransform>();
    // Under the screen canvas, whose origin is the screen's centre, in pixels.
    rect.sizeDelta = {160, 160};
    // Equal anchors pin the face to one point, so it stays 160 by 160 on a screen of any size.
    rect.anchorMin = rect.anchorMax = at;
    rect.SetAnchoredPosition({0, 0});
    art::Picture(b.AddComponent<host::Image>(), "circle", tint);
    art::ButtonIcon(b, name);
    return b;
}

host::Button& AddControllButton(host::SceneObject& face, ControlButtonsController& buttons,
                                ControllButtonType type) {
    auto& click = face.AddComponent<host::Button>();
    auto& cb = face.AddComponent<ControllButton>();
    cb.controllButtonType = type;
    cb.button = click;
    buttons.controllButtons.emplace_back(cb);
    return click;
}

} // namespace content
