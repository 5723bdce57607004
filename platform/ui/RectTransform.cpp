/*
 * Derives a rectangle's size and place from its anchors, pivot and parent rectangle on every call,
 * caching nothing. Sizes are resolved recursively up the parents, and rect() is in local space
 * with the pivot at the origin. Positions are offsets from ParentReference, a point in the
 * parent's local space, while corners and hit tests take rect() through the transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Host.h"

namespace host {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // Only the direct parent counts: a plain object in between ends the chain, and sizeDelta is
    // then the full size.
    return p ? p->object().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 s = sizeDelta;
    if (auto* p = parentRect()) {
        Vector2 ps = p->rect().size();
        // With anchors 0 to 1 in a parent 200 wide, a sizeDelta of -20 gives a width of 180; a
        // pivot of 0.5 then puts the left edge at -90.
        s = s + Vector2{(anchorMax.x - anchorMin.x) * ps.x, (anchorMax.y - anchorMin.y) * ps.y};
    }
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 anchored = sizeDelta;
    if (auto* p = parentRect()) {
        Vector2 ps = p->rect().size();
        anchored = {(anchorMax.x - anchorMin.x) * ps.x, (anchorMax.y - anchorMin.y) * ps.y};
        // The inverse of rect(): asking for 180 under that parent stores -20, so the size still
        // follows the parent later.
        sizeDelta = size - anchored;
    } else {
        sizeDelta = size;
    }
}

Vector2 RectTransform::ParentReference() const {
    auto* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // The pivot picks the point between the anchors.
    return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform().localPosition();
    return Vector2{lp.x, lp.y} - ParentReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 r = ParentReference() + p;
    Vector3 local = transform().localPosition();
    local.x = r.x;
    local.y = r.y;
    transform().SetLocalPosition(local);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::Contains(Vector2 world) const {
    Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    Rect r = rect();
    // Edges count as inside, so two rectangles that share an edge both contain a point on it.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace host
