/*
 * Eases the pupils toward a shared random target each frame and picks a new target when the timer
 * runs out. The start fetches the renderer first, because RecalcSorting does nothing without it.
 */
#include "kit/utility/eyeController.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

void eyeController::OnStart() {
    renderer = object().GetComponent<host::Renderer>();
    RecalcSorting();
    Recalculate();
}

void eyeController::OnFrame() {
    float dt = host::Time::deltaTime();
    // The clamp stops a long frame from overshooting: from 0.2 s on, the pupil lands exactly on
    // its target.
    float f = host::Mathf::Clamp01(dt * 5);
    for (auto& eye : eyes) {
        if (!eye) continue;
        host::Vector3 p = eye->localPosition();
        eye->SetLocalPosition(p + (pos * 0.1f - p) * f);
    }
    if (t > delta) {
        t = 0;
        delta = host::Random::Range(0.5f, 2.0f);
        Recalculate();
    }
    t += dt;
}

void eyeController::Recalculate() {
    pos = {host::Random::Range(-1.0f, 1.0f), host::Random::Range(-1.0f, 1.0f), 0};
}

void eyeController::RecalcSorting() {
    if (!renderer) return;
    for (auto& eye : eyes) {
        if (!eye || !eye->parent() || !eye->parent()->parent()) continue;
        SortUp(*eye->parent()->parent(), renderer->sortingOrder, 1, 1);
    }
}

void eyeController::SortUp(host::Transform& sortTransform, int sort, int deep, int step) {
    for (host::Transform* child : sortTransform.children()) {
        // Orders are assigned, not added, so repeating the call is harmless: with sort 5, children
        // get 6 and grandchildren 7.
        if (auto* r = child->object().GetComponent<host::Renderer>()) r->sortingOrder = sort + deep;
        if (child->childCount() > 0) SortUp(*child, sort, deep + step, step);
    }
}
