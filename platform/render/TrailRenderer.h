// A ribbon left behind a moving object.
#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace host {

// Keeps the object's recent world positions (one a frame, after the frame's moves) for `time`
// seconds of game time and draws a band through them, from the object (start) to the oldest
// point (end), its width and colour eased along that length.
class TrailRenderer : public Renderer {
public:
    float time = 1;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.05f;
    bool emitting = true; // off: no new points; the old ones still fade

    TrailRenderer() = default;
    // A copy takes the settings, not the points.
    TrailRenderer(const TrailRenderer& other);

    void Clear() { points_.clear(); }
    int positionCount() const { return int(points_.size()); }
    // From the newest point to the oldest, the object's present position first when emitting.
    std::vector<Vector3> Ribbon() const;

    void OnEnable() override;
    void OnLateFrame() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_; // oldest first
};

} // namespace host
