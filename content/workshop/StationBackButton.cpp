/*
 * Lays out a round back button in the top left corner of a canvas. BuildStationBackButton first
 * makes a canvas scaled to the screen's height, then hands it to AddBackButton, which can also be
 * used on an existing canvas. Both return the button's rect, not the canvas's.
 */
#include "content/workshop/StationBackButton.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using host::SceneObject;

namespace content::workshop {

host::RectTransform& AddBackButton(host::SceneObject& canvas) {
    SceneObject& back = Child(canvas, "Back");
    auto& rect = back.AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.sizeDelta = {48, 48};
    rect.SetAnchoredPosition({36, -36});
    art::Picture(back.AddComponent<host::Image>(), "circle", art::Colour("back"));
    back.AddComponent<host::Button>();
    SceneObject& arrow = Child(back, "Arrow");
    auto& arrowRect = arrow.AddComponent<host::RectTransform>();
    arrowRect.anchorMin = {0.2f, 0.2f};
    arrowRect.anchorMax = {0.8f, 0.8f};
    // With no size of its own the arrow follows its anchors: 0.6 of 48, or 28.8 units each way.
    arrowRect.sizeDelta = {0, 0};
    auto& icon = arrow.AddComponent<host::Image>();
    art::Icon(icon, "Back");
    // Keeps the arrow from catching clicks meant for the button under it.
    icon.raycastTarget = false;
    return rect;
}

host::RectTransform& BuildStationBackButton(host::SceneObject& root, const std::string& canvasName) {
    SceneObject& canvasObject = Child(root, canvasName);
    auto& canvas = canvasObject.AddComponent<host::Canvas>();
    canvas.sortingOrder = 21;
    const float reference = canvasObject.AddComponent<art::CanvasScaler>().referenceHeight;
    // On a screen twice the reference height the factor is 2, so the 48 unit button covers 96
    // pixels.
    canvas.scaleFactor = float(host::Screen::height()) / reference;
    canvas.Fit();
    return AddBackButton(canvasObject);
}

} // namespace content::workshop
