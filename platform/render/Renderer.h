#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"

namespace host {

// Axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // On the box's edge counts as inside; z is ignored for flat boxes.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        bool inZ = size.z == 0 || (p.z >= lo.z && p.z <= hi.z);
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && inZ;
    }
};

// Anything drawn: its place in the drawing order is its sorting layer (by name), then its order.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual Bounds bounds() const { return {transform().position(), {}}; }
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's rectangle (centred on the object) through the object's world scale and
    // rotation; an empty box at the object's position without a sprite.
    Bounds bounds() const override {
        Vector3 c = transform().position();
        if (!sprite) return {c, {}};
        Vector3 s = transform().lossyScale();
        float hw = std::fabs(sprite->size.x * s.x) * 0.5f;
        float hh = std::fabs(sprite->size.y * s.y) * 0.5f;
        Quaternion r = transform().rotation();
        Vector3 ax = r * Vector3{hw, 0, 0};
        Vector3 ay = r * Vector3{0, hh, 0};
        return {c,
                {2 * (std::fabs(ax.x) + std::fabs(ay.x)), 2 * (std::fabs(ax.y) + std::fabs(ay.y)),
                 2 * (std::fabs(ax.z) + std::fabs(ay.z))}};
    }
};

} // namespace host
