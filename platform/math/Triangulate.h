#pragma once
#include <span>
#include <vector>

#include "platform/math/Vector2.h"

namespace host {

// Three corners of an outline, by index into it.
struct Triangle {
    int a = 0, b = 0, c = 0;
    bool operator==(const Triangle&) const = default;
};

// Cuts a simple polygon (convex or concave, either winding) into triangles by ear clipping.
// Each triangle is wound like the outline. Repeated points (a closing copy of the first one
// included) and flat corners are skipped; an outline of no area gives none. A self-crossing
// outline gives the ears found, then a fan of what is left (wound either way).
std::vector<Triangle> Triangulate(std::span<const Vector2> outline);

} // namespace host
