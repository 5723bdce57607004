// The trail renderer's points: added as the object moves, dropped as they age.
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace host {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other), time(other.time), startWidth(other.startWidth), endWidth(other.endWidth),
      startColor(other.startColor), endColor(other.endColor), minVertexDistance(other.minVertexDistance),
      emitting(other.emitting) {}

void TrailRenderer::OnEnable() {
    points_.clear(); // a trail shown again starts where the object is, not where it was
}

void TrailRenderer::OnLateFrame() {
    float now = Time::time();
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting) return;
    Vector3 at = transform().position();
    if (!points_.empty() && (points_.back().position - at).Magnitude() < minVertexDistance) return;
    points_.push_back({at, now});
}

std::vector<Vector3> TrailRenderer::Ribbon() const {
    std::vector<Vector3> out;
    out.reserve(points_.size() + 1);
    if (emitting) out.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (out.empty() || (out.back() - it->position).Magnitude() > 1e-4f) out.push_back(it->position);
    return out;
}

} // namespace host
