/*
 * Three separate helpers fit content to the screen. One rescales its object every frame by aspect,
 * one sizes a slide page once at start, and one turns percentages into world points from camera
 * bounds that it caches until asked to update.
 */
#include "shell/layout/ScreenScaling.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace host;

void ScaleByScreenSize::OnFrame() {
    int h = Screen::height();
    // The division is between integers, so 1920 by 1080 gives 1 and a portrait screen gives 0.
    // Against a reference of 16 by 9, a is 1 / 1.78, about 0.56; scales from 1 to 2 then give
    // about 1.56.
    float ratio = h > 0 ? float(std::abs(Screen::width() / h)) : 0;
    float reference = height != 0 ? std::fabs(width / height) : 0;
    // No reference aspect: nothing to compare the screen with.
    if (reference == 0) return;
    float a = std::clamp(ratio / reference, 0.0f, 1.0f);
    float s = startScale + (EndScale - startScale) * a;
    transform().SetLocalScale({s, s, s});
}

namespace {
float WorldHeight(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return c[1].y - c[0].y;
}
float WorldWidth(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return c[2].x - c[0].x;
}
void ScaleAll(Transform& t, float k) {
    t.SetLocalScale(t.localScale() * k);
}
} // namespace

void SliderScript::OnStart() {
    const float sw = float(Screen::width()), sh = float(Screen::height());
    if (auto* t = title.get(); t && WorldHeight(*t) > 0) {
        ScaleAll(t->transform(), sh / 10 / WorldHeight(*t));
        // Must follow the scaling, since lossyScale has to include the new factor.
        t->SetAnchoredPosition({0, t->rect().height * t->transform().lossyScale().x / 2});
    }
    if (auto* im = images.get()) {
        float w = WorldWidth(*im), h = WorldHeight(*im);
        float span = 0;
        if (auto* c = cicles.get(); c && title) span = c->rect().yMax() - title->rect().yMin();
        float byWidth = w > 0 ? sw / (w * 1.1f) : 0;
        float byHeight = span > 0 ? h / (span * 1.1f) : 0;
        // The smaller factor keeps the block within both limits. Without the circles or the title,
        // span is 0, so k is 0 and the images keep their scale.
        float k = std::min(byWidth, byHeight);
        if (k > 0) ScaleAll(im->transform(), k);
    }
    if (auto* b = button.get(); b && WorldHeight(*b) > 0) {
        ScaleAll(b->transform(), sh / 5 / WorldHeight(*b));
        // rect().y is the lower edge relative to the pivot, so this lifts that edge onto the
        // anchor: a centred button 100 high has y = -50 and moves to 50.
        b->SetAnchoredPosition({0, -b->rect().y});
    }
}

ScreeenOperations::ScreeenOperations(Vector2 s) : size(s) {
    Update();
    if (auto* cam = Camera::main()) {
        Vector3 p = cam->transform().position();
        zeroPos = {p.x, p.y};
    }
}

void ScreeenOperations::Update() {
    // The bounds read below already include the camera's position, so an older shift must not be
    // added to them again.
    delta = {0, 0};
    auto* cam = Camera::main();
    if (!cam) return;
    Vector3 lo = cam->ScreenToWorldPoint({0, 0, 0});
    Vector3 hi = cam->ScreenToWorldPoint({float(Screen::width()), float(Screen::height()), 0});
    screenVector.Update(lo.x, hi.x, lo.y, hi.y);
}

void ScreeenOperations::UpdateWithZeroPos() {
    if (auto* cam = Camera::main()) {
        Vector3 p = cam->transform().position();
        // Only the camera's movement since construction is recorded; the cached bounds stay as
        // they were.
        delta = Vector2{p.x, p.y} - zeroPos;
    }
}

Vector2 ScreeenOperations::GetPos(Vector2 pos) const {
    // With bounds from -8 to 8, 25 percent gives -8 + 25 * 16 / 100 = -4, plus the camera shift.
    return {delta.x + screenVector.xStart + pos.x * (screenVector.xEnd - screenVector.xStart) / 100,
            delta.y + screenVector.yStart + pos.y * (screenVector.yEnd - screenVector.yStart) / 100};
}
