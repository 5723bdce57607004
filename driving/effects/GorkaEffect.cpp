/*
 * Copies the points of a child line into `points` at start, in world x and y.
 */
#include "driving/effects/GorkaEffect.h"

#include "platform/render/SplineLine.h"

void GorkaEffect::OnStart() {
    EffectBase::OnStart();
    points.clear();
    auto* line = object().GetComponentInChildren<host::LineRenderer>(true);
    if (!line) return;
    for (int i = 0; i < line->positionCount(); ++i) {
        host::Vector3 p = line->GetPosition(i);
        // Brings local points into world space, so the list is the same for either kind of line.
        if (!line->useWorldSpace) p = line->transform().TransformPoint(p);
        points.push_back({p.x, p.y});
    }
}

void GorkaEffect::GetController(CarBaseController& car) {
    EffectBase::GetController(car);
}
