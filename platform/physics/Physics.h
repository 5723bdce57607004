#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Host.h"
#include "platform/core/Ref.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelJoint.h"

namespace host {

// What a ray met first. Tests false when it met nothing.
struct RaycastHit {
    Ref<Collider> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0; // of the ray's length

    explicit operator bool() const { return bool(collider); }
    // The collider's object.
    SceneObject* object() const;
    // The top of the hit object's tree.
    SceneObject* rootObject() const;
    // The body the collider moves with, when it has one.
    Body* body() const;
};

// A contact between two solid colliders, as one side hears it: at first touch (enter), at
// each physics step while touching (stay: where and how fast they touch now), and when apart.
struct Collision {
    Ref<Collider> collider;    // the other side's collider
    Ref<Collider> ownCollider; // the collider of the object hearing it
    Vector2 point;             // where they touch (first contact point)
    Vector2 normal;            // points from the other collider toward this one
    Vector2 relativeVelocity;  // this side's velocity minus the other's (enter: at first touch)
};

// Queries on the current host's physics world. They see transforms as they are now.
// Ray casts skip triggers unless asked; overlap queries include them unless asked.
class Physics {
public:
    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    static RaycastHit Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = Layers::kAll, bool hitTriggers = false);
    // Every collider on the ray, nearest first, each once.
    static std::vector<RaycastHit> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = Mathf::Infinity, int layerMask = Layers::kAll,
                                              bool hitTriggers = false);

    // The first collider (in creation order) containing the point, or none.
    static Collider* OverlapPoint(Vector2 point, int layerMask = Layers::kAll, bool hitTriggers = true);
    static std::vector<Collider*> OverlapPointAll(Vector2 point, int layerMask = Layers::kAll,
                                                  bool hitTriggers = true);
    static Collider* OverlapCircle(Vector2 center, float radius, int layerMask = Layers::kAll,
                                   bool hitTriggers = true);
    static std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius, int layerMask = Layers::kAll,
                                                   bool hitTriggers = true);
};

// The host's 2D physics: steps the world at the fixed physics step and, after it, runs the
// trigger and collision steps. Box2D lives behind it.
class PhysicsWorld : public Module {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current host's world, made on first use.
    static PhysicsWorld& Get();
    // The current host's world when one exists (no host: none).
    static PhysicsWorld* Find();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    // Solver passes per step. More position passes push teleported bodies out of the
    // ground faster.
    int velocityIterations = 8;
    int positionIterations = 8;

    // Takes over every transform moved by code since the last step.
    void SyncTransforms();

    std::size_t bodyCount() const;     // simulated bodies, standing colliders included
    std::size_t colliderCount() const; // live colliders

    void PhysicsStep(float dt) override;
    void AfterPhysicsStep() override;

private:
    friend class Physics;
    friend class Body;
    friend class Collider;
    friend class WheelJoint;
    std::unique_ptr<physics::WorldImpl> impl_;
};

} // namespace host
