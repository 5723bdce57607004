#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/PhysicsTypes.h"

namespace host {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

// A simulated body for the object and the colliders below it (down to the next body).
// Dynamic bodies fall and collide; kinematic ones move only where code puts them; static
// ones never move by themselves. A transform moved by code is taken over before the next
// physics step (velocity kept); after the step the body writes its pose back.
// Every value can be set on a template or an inactive object: it applies once simulated.
class Body : public Component {
public:
    Body() = default;
    Body(const Body&) = default;

    BodyType type() const { return type_; }
    // Entering kinematic stops the body: its linear and angular velocities become zero.
    void SetType(BodyType type);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const; // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // In the body's own frame (its object's position and rotation, without scale). Until set,
    // the centre of the colliders' area.
    Vector2 centerOfMass() const;
    void SetCenterOfMass(Vector2 local);
    void ResetCenterOfMass();
    Vector2 worldCenterOfMass() const;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float inertia() const; // about the centre of mass

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float d);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float d);

    // Forces gather until the next physics step and apply there once; impulses change the
    // velocity at once. Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // Moves the body to `position` (its object's origin) within the coming physics step, by
    // the velocity that reaches it in that one step, so it pushes and meets what lies on its
    // way: a kinematic body arrives there; a dynamic one as far as its contacts let it.
    // Afterwards the body keeps the velocity it had. The last call before a step counts. A
    // static body does not move; a body not simulated yet is placed there at once.
    void MovePosition(Vector2 position);

    // The simulated pose (the transform's once written back).
    Vector2 position() const;
    float rotation() const; // degrees

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool simulated() const { return proxy_.p != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics::WorldImpl;
    BodyType type_ = BodyType::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool customCenter_ = false;
    Vector2 center_;
    bool freezeRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    physics::ProxySlot<physics::BodyProxy> proxy_;
};

} // namespace host
