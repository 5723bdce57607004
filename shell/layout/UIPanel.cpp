/*
 * Measures rectangles by their world corners and scales them until their extent along chosen axes
 * meets a wanted length. Both scaling entry points end in Scale and differ only in the flag that
 * selects which current scale it starts from. Placing the close button is a separate path that
 * works from the screen's safe area and the button's own width.
 */
#include "shell/layout/UIPanel.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/render/Screen.h"

using namespace host;

namespace {
void Corners(const RectTransform& t, Vector3 (&c)[4]) {
    t.GetWorldCorners(c);
}
} // namespace

// Without a canvas the result is 1, so multiplying or dividing by it changes nothing.
float UIPanel::CanvasScale() const {
    auto* c = canvas.get();
    return c ? c->transform().localScale().x : 1.0f;
}

Vector2 UIPanel::Min(const RectTransform& target) {
    Vector3 c[4];
    Corners(target, c);
    return {c[0].x, c[0].y};
}

Vector2 UIPanel::Max(const RectTransform& target) {
    Vector3 c[4];
    Corners(target, c);
    return {c[2].x, c[2].y};
}

Vector2 UIPanel::Center(const RectTransform& target) {
    return (Min(target) + Max(target)) * 0.5f;
}

void UIPanel::ScaleByScreenSize(float relateve, RectTransform& rectTransform, Vector2 axes, float factor,
                                bool scale, float minScale, float maxScale, bool) {
    Scale(relateve, rectTransform, axes, factor, scale, minScale, maxScale, false);
}

void UIPanel::ScaleByRealScreenSize(float relateve, RectTransform& rectTransform, Vector2 axes, float factor,
                                    bool scale, float minScale, float maxScale) {
    Scale(relateve, rectTransform, axes, factor, scale, minScale, maxScale, true);
}

void UIPanel::Scale(float relateve, RectTransform& rectTransform, Vector2 axes, float factor, bool scale,
                    float minScale, float maxScale, bool world) {
    Vector2 s = GetSize(rectTransform);
    // Axes act as weights: {1, 0} measures the width, {0, 1} the height, {1, 1} their sum.
    float along = axes.x * s.x + axes.y * s.y;
    // A rectangle with no extent along the axes has nothing to scale by.
    if (along == 0) return;
    // A ratio to the present extent: relateve 300, factor 0.5 and along 100 give 1.5, which a
    // maxScale of 1 cuts to 1.
    float f = std::clamp(relateve * factor / along, 0.0f, maxScale);
    if (scale) {
        float current =
            world ? rectTransform.transform().lossyScale().x : rectTransform.transform().localScale().x;
        // The ratio is relative to the present scale, so it becomes an absolute one here: ratio
        // 1.5 at scale 2 gives 3, before the limits.
        float k = std::clamp(f * current, minScale, maxScale);
        rectTransform.transform().SetLocalScale({k, k, k});
    } else {
        // Both sides take the same ratio, which keeps the proportions; minScale has no effect in
        // this branch.
        rectTransform.SetSize(rectTransform.size() * f);
    }
}

void ScreenBase::UpdateView() {
    auto* button = closeButton.get();
    if (!button) return;
    Rect safe = Screen::safeArea();
    Vector3 c[4];
    button->GetWorldCorners(c);
    // The inset follows the button's width, so a button 100 wide is moved 80 inwards and 80 down.
    float b = 0.8f * (c[2].x - c[0].x);
    float x0 = 0, y0 = safe.y + safe.height, off = b;
    switch (closeButtonAlignment) {
    case TextAlignment::Left:
        break;
    case TextAlignment::Center:
        x0 = safe.x;
        y0 = safe.y + safe.height / 2;
        break;
    case TextAlignment::Right:
        x0 = float(Screen::width());
        off = -b;
        break;
    }
    // Right on a screen 1920 wide, with the safe area's top at 1000 and an inset of 80, gives
    // (1840, 920).
    button->transform().SetPosition({x0 + off, y0 - b, 0});
}
