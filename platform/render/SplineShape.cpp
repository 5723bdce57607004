/*
 * Turns a list of spline points into a line of 2D points that the shape's collider and bounds
 * share. Sample walks the segments and calls Evaluate for the positions along them; Refresh hands
 * the result to the edge collider, while bounds measures the same line in world space. Nothing is
 * cached, so both sample afresh. The setters here don't touch the collider, so an edit to the
 * points needs a Refresh to reach it.
 */
#include "platform/render/SplineShape.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace host {

// The second number logged is the count, not the last index: reading the position of point 3 among
// three gives "spline: position of point 3 of 3".
bool Spline::Valid(int index, const char* what) const {
    if (index >= 0 && index < int(points_.size())) return true;
    Log::Warning(std::string("spline: ") + what + " of point " + std::to_string(index) + " of " +
                 std::to_string(points_.size()));
    return false;
}

// Out of range is no error here: with three points, index 9 becomes 3 and appends, and -1 becomes
// 0.
void Spline::InsertPointAt(int index, Vector3 position) {
    index = std::clamp(index, 0, int(points_.size()));
    SplinePoint p;
    p.position = position;
    points_.insert(points_.begin() + index, p);
}

void Spline::RemovePointAt(int index) {
    if (Valid(index, "remove")) points_.erase(points_.begin() + index);
}

Vector3 Spline::GetPosition(int i) const {
    return Valid(i, "position") ? points_[i].position : Vector3{};
}
void Spline::SetPosition(int i, Vector3 v) {
    if (Valid(i, "set position")) points_[i].position = v;
}
Vector3 Spline::GetLeftTangent(int i) const {
    return Valid(i, "left tangent") ? points_[i].leftTangent : Vector3{};
}
void Spline::SetLeftTangent(int i, Vector3 v) {
    if (Valid(i, "set left tangent")) points_[i].leftTangent = v;
}
Vector3 Spline::GetRightTangent(int i) const {
    return Valid(i, "right tangent") ? points_[i].rightTangent : Vector3{};
}
void Spline::SetRightTangent(int i, Vector3 v) {
    if (Valid(i, "set right tangent")) points_[i].rightTangent = v;
}
TangentMode Spline::GetTangentMode(int i) const {
    return Valid(i, "tangent mode") ? points_[i].mode : TangentMode::Linear;
}
void Spline::SetTangentMode(int i, TangentMode m) {
    if (Valid(i, "set tangent mode")) points_[i].mode = m;
}
bool Spline::GetCorner(int i) const {
    return Valid(i, "corner") && points_[i].corner;
}
void Spline::SetCorner(int i, bool c) {
    if (Valid(i, "set corner")) points_[i].corner = c;
}
// The fallback is 0, unlike the height of 1 a new point starts with.
float Spline::GetHeight(int i) const {
    return Valid(i, "height") ? points_[i].height : 0.0f;
}
void Spline::SetHeight(int i, float h) {
    if (Valid(i, "set height")) points_[i].height = h;
}

Vector2 Spline::Evaluate(int from, int to, float u) const {
    const SplinePoint& a = points_[from];
    const SplinePoint& b = points_[to];
    Vector2 p0 = a.position;
    Vector2 p3 = b.position;
    Vector2 p1 = a.mode == TangentMode::Linear ? p0 : p0 + Vector2(a.rightTangent);
    Vector2 p2 = b.mode == TangentMode::Linear ? p3 : p3 + Vector2(b.leftTangent);
    float v = 1 - u;
    return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

std::vector<Vector2> Spline::Sample(int perSegment, bool closed) const {
    std::vector<Vector2> out;
    int n = int(points_.size());
    if (n == 0) return out;
    perSegment = std::max(1, perSegment);
    // Closing needs three points; two stay a single segment, and one point gives no segments, just
    // the final push below.
    int segments = closed && n > 2 ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        int a = s, b = (s + 1) % n;
        // Only the two tangents facing into this segment matter.
        bool straight =
            (points_[a].mode == TangentMode::Linear || points_[a].rightTangent.SqrMagnitude() == 0) &&
            (points_[b].mode == TangentMode::Linear || points_[b].leftTangent.SqrMagnitude() == 0);
        int steps = straight ? 1 : perSegment;
        // Stops short of the segment's end, which the next segment emits as its start. Three open
        // points, curved then straight at 8 per segment, give 8 + 1 + 1 = 10.
        for (int k = 0; k < steps; ++k)
            out.push_back(Evaluate(a, b, float(k) / float(steps)));
    }
    out.push_back(closed && n > 2 ? Vector2(points_[0].position) : Vector2(points_[n - 1].position));
    return out;
}

EdgeCollider* SplineShape::edgeCollider() const {
    return object().GetComponent<EdgeCollider>();
}

void SplineShape::Refresh() {
    if (EdgeCollider* edge = edgeCollider()) edge->SetPoints(spline.Sample(detail, !openEnded));
}

Bounds SplineShape::bounds() const {
    auto pts = spline.Sample(detail, !openEnded);
    if (pts.empty()) return {transform().position(), {}};
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (auto& p : pts) {
        // Corners are taken after the transform, so rotation and scale are accounted for.
        Vector2 w = transform().TransformPoint(Vector3(p.x, p.y, 0)).xy();
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {Vector3((lo + hi) * 0.5f, transform().position().z), Vector3(hi - lo, 0)};
}

} // namespace host
