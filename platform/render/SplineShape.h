#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace host {

class EdgeCollider;

// How a spline point's tangents shape the curve: linear points ignore their tangents
// (straight segments meet there), continuous ones keep both tangents on one line, broken
// ones let them differ.
enum class TangentMode { Linear = 0, Continuous = 1, Broken = 2 };

struct SplinePoint {
    Vector3 position;
    Vector3 leftTangent;  // offset from the position toward the previous point
    Vector3 rightTangent; // offset toward the next point
    TangentMode mode = TangentMode::Linear;
    bool corner = false;
    float height = 1; // thickness of the drawn shape at the point
};

// Points of a cubic Bezier spline in its shape's local space. An index out of range reads
// a default point and writes nothing (with a log line).
class Spline {
public:
    int GetPointCount() const { return int(points_.size()); }
    void InsertPointAt(int index, Vector3 position); // index clamped to 0..count
    void RemovePointAt(int index);
    void Clear() { points_.clear(); }

    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    Vector3 GetLeftTangent(int index) const;
    void SetLeftTangent(int index, Vector3 tangent);
    Vector3 GetRightTangent(int index) const;
    void SetRightTangent(int index, Vector3 tangent);
    TangentMode GetTangentMode(int index) const;
    void SetTangentMode(int index, TangentMode mode);
    bool GetCorner(int index) const;
    void SetCorner(int index, bool corner);
    float GetHeight(int index) const;
    void SetHeight(int index, float height);

    const std::vector<SplinePoint>& points() const { return points_; }

    // The segment from point `from` to point `to` at u in 0..1 (linear points count with
    // no tangent).
    Vector2 Evaluate(int from, int to, float u) const;
    // The curve as a line: `perSegment` points for every curved segment, one for a
    // straight one, and the last point; closed adds the segment back to the first point.
    std::vector<Vector2> Sample(int perSegment, bool closed) const;

private:
    bool Valid(int index, const char* what) const;
    std::vector<SplinePoint> points_;
};

// A shape drawn along a spline (road surfaces, grass, marks). Its edge collider, on the
// same object, follows the spline after each Refresh.
class SplineShape : public Renderer {
public:
    Spline spline;
    bool openEnded = true;
    int detail = 8; // line points per curved segment
    Color color = Color::white();
    // How an open shape is drawn: a band of the points' height times `edgeHeight` world
    // units, `edgePivot` of it above the line; under it a solid fill `fillDepth` deep (ground),
    // in `fillColor` (clear: the shape's colour).
    float edgeHeight = 1;
    float edgePivot = 0.5f;
    float fillDepth = 0;
    Color fillColor = Color::clear();

    // The edge collider on this object, or none.
    EdgeCollider* edgeCollider() const;
    // Rebuilds the edge collider's line from the spline.
    void Refresh();
    void RefreshSpriteShape() { Refresh(); }

    Bounds bounds() const override;
};

} // namespace host
