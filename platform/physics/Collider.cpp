/*
 * Turns collider settings into outlines and answers point and box questions from them. Each
 * concrete collider's Shape gives an outline in the object's own space with the offset added;
 * WorldShape puts it through the transform, and ClosestPoint, OverlapPoint and bounds work on the
 * result. They therefore follow the transform as it is now and need no simulated body. signature
 * gathers the values a simulated shape depends on, so a changed setting shows as a different
 * signature; point lists count through version_, which SetPoints raises.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/Body.h"

namespace host {

namespace {

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    if (len2 <= 0) return a;
    // t is the share of the way from a to b: for a = (0, 0), b = (4, 0) and p = (1, 3) it is 4 /
    // 16 = 0.25, giving (1, 0).
    float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Even-odd rule; works for concave outlines too.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[j];
        // An edge counts only when its ends lie on different sides of p's height, so level edges
        // drop out and the division below cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Vector2 ClosestOnLine(const std::vector<Vector2>& pts, Vector2 p, bool closed) {
    if (pts.empty()) return p;
    if (pts.size() == 1) return pts[0];
    Vector2 best = pts[0];
    float bestD = Mathf::Infinity;
    std::size_t n = pts.size();
    // A closed outline has one more segment, from the last point back to the first: four points
    // give 4 segments closed and 3 open.
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vector2 c = ClosestOnSegment(p, pts[i], pts[(i + 1) % n]);
        float d = (c - p).SqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

} // namespace

// Without a recorded body, as before the collider is simulated, the nearest enabled one on the
// object or above it is looked up instead.
Body* Collider::attachedBody() const {
    if (Body* b = SimulatedBody()) return b;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Body* b : t->object().GetComponents<Body>())
            if (b->enabled()) return b;
    return nullptr;
}

ColliderShape Collider::WorldShape() const {
    ColliderShape s = Shape();
    const Transform& t = transform();
    for (auto& p : s.points)
        p = t.TransformPoint(Vector3(p.x, p.y, 0)).xy();
    if (s.kind == ColliderShape::Kind::Circle) {
        Vector3 scale = t.lossyScale();
        s.center = t.TransformPoint(Vector3(s.center.x, s.center.y, 0)).xy();
        // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at
        // scale (2, -3) becomes 1.5. WorldImpl::Build uses the same rule.
        s.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    return s;
}

Vector2 Collider::ClosestPoint(Vector2 p) const {
    ColliderShape s = WorldShape();
    switch (s.kind) {
    case ColliderShape::Kind::Circle: {
        Vector2 d = p - s.center;
        float len = d.Magnitude();
        if (len <= s.radius) return p;
        return s.center + d / len * s.radius;
    }
    case ColliderShape::Kind::Polygon:
        if (s.points.size() >= 3 && InsidePolygon(s.points, p)) return p;
        return ClosestOnLine(s.points, p, true);
    case ColliderShape::Kind::Edges:
        return ClosestOnLine(s.points, p, false);
    }
    return p;
}

bool Collider::OverlapPoint(Vector2 p) const {
    ColliderShape s = WorldShape();
    switch (s.kind) {
    case ColliderShape::Kind::Circle:
        return (p - s.center).SqrMagnitude() <= s.radius * s.radius;
    case ColliderShape::Kind::Polygon:
        return s.points.size() >= 3 && InsidePolygon(s.points, p);
    case ColliderShape::Kind::Edges:
        return false;
    }
    return false;
}

Bounds Collider::bounds() const {
    ColliderShape s = WorldShape();
    float z = transform().position().z;
    if (s.kind == ColliderShape::Kind::Circle) return {Vector3(s.center, z), {2 * s.radius, 2 * s.radius, 0}};
    // Without points the box is empty and sits at the object's position; the code below needs
    // points[0].
    if (s.points.empty()) return {transform().position(), {}};
    Vector2 lo = s.points[0], hi = s.points[0];
    for (auto& p : s.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {Vector3((lo + hi) * 0.5f, z), Vector3(hi - lo, 0)};
}

Collider::Signature Collider::signature() const {
    Signature s;
    s.trigger = isTrigger;
    s.ox = offset.x;
    s.oy = offset.y;
    s.density = density;
    s.friction = friction;
    s.bounce = bounciness;
    s.version = version_;
    return s;
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    s.points = {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
                offset + Vector2{-hx, hy}};
    return s;
}

// a and b carry the size here, while the circle puts its radius in a. A setting left out of the
// signature could change without the simulated shape being rebuilt.
Collider::Signature BoxCollider::signature() const {
    Signature s = Collider::signature();
    s.a = size.x;
    s.b = size.y;
    return s;
}

ColliderShape CircleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    return s;
}

Collider::Signature CircleCollider::signature() const {
    Signature s = Collider::signature();
    s.a = radius;
    return s;
}

PolygonCollider::PolygonCollider() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

ColliderShape PolygonCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points = points_;
    for (auto& p : s.points)
        p += offset;
    return s;
}

EdgeCollider::EdgeCollider() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

ColliderShape EdgeCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Edges;
    s.points = points_;
    for (auto& p : s.points)
        p += offset;
    return s;
}

} // namespace host
