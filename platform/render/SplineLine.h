#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace host {

// A line drawn through points, coloured from its start to its end. It sits beside the
// spline shapes: effect zones draw their curves with it and night mode tints it.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return int(positions.size()); }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < int(positions.size()) ? positions[index] : Vector3{};
    }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < int(positions.size())) positions[index] = p;
    }
};

} // namespace host
