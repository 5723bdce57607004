#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Renderer.h"

namespace host {

// A collider's outline in its own object's space, offset included.
struct ColliderShape {
    enum class Kind { Polygon, Circle, Edges };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points; // the polygon's corners, or the edge line's points in order
    Vector2 center;              // circle
    float radius = 0;            // circle
};

// Base of every collider. A collider belongs to the nearest body on its object or above it;
// without one it stands still in the world. Its layer and tag are its object's.
// Trigger and collision steps of both objects' components run after the physics step (the
// components of the body's object hear its colliders too), also for disabled components, so
// a handler may switch itself on, and handlers may remove colliders.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    // The body this collider moves with, or none while it stands still in the world.
    Body* attachedBody() const;

    // The point of the collider nearest to `worldPoint`; the point itself when inside.
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    // Whether the point lies inside (an edge line contains no point).
    bool OverlapPoint(Vector2 worldPoint) const;
    // World box around the collider.
    Bounds bounds() const;
    // The outline in world space.
    ColliderShape WorldShape() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // What the simulated shape was built from; a change rebuilds it before the next step.
    struct Signature {
        bool trigger = false;
        float ox = 0, oy = 0, a = 0, b = 0, density = 0, friction = 0, bounce = 0;
        int version = 0;
        bool operator==(const Signature&) const = default;
    };
    virtual Signature signature() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Point lists changed: the simulated shape is rebuilt before the next step.
    void ShapeChanged() { ++version_; }

private:
    friend class PhysicsWorld;
    friend struct physics::WorldImpl;
    Body* SimulatedBody() const;
    int version_ = 0;
    physics::ProxySlot<physics::ColliderProxy> proxy_;
};

class BoxCollider : public Collider {
public:
    Vector2 size{1, 1};
    ColliderShape Shape() const override;
    Signature signature() const override;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape Shape() const override;
    Signature signature() const override;
};

// Any simple polygon; a concave one is cut into convex pieces for the simulation.
class PolygonCollider : public Collider {
public:
    PolygonCollider();
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    ColliderShape Shape() const override;

private:
    std::vector<Vector2> points_;
};

// A line through points. Its segments are two-sided: bodies collide from either side.
class EdgeCollider : public Collider {
public:
    EdgeCollider();
    const std::vector<Vector2>& points() const { return points_; }
    int pointCount() const { return int(points_.size()); }
    void SetPoints(std::vector<Vector2> points);
    ColliderShape Shape() const override;

private:
    std::vector<Vector2> points_;
};

} // namespace host
