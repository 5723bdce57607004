#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/physics/PhysicsTypes.h"

namespace host {

// Speeds in degrees per second; a positive speed turns the wheel clockwise, so a car whose
// wheels touch the ground rolls toward +x.
struct WheelMotor {
    float speed = 0;
    float maxTorque = 10000;
};

// Holds the body on this object (the wheel) to `connectedBody` (the car) on a sprung axle
// and can turn it with a motor. The wheel turns freely about its anchor; the spring acts
// along the suspension direction, given in the car's frame.
class WheelJoint : public Component {
public:
    Ref<Body> connectedBody;                  // none: held to the world
    Vector2 anchor;                           // on this object, local
    Vector2 connectedAnchor;                  // on the connected body; used unless auto
    bool autoConfigureConnectedAnchor = true; // the connected anchor is where `anchor` is at start
    float suspensionAngle = 90;               // degrees, in the connected body's frame
    float suspensionFrequency = 4;            // hertz
    float suspensionDamping = 0.7f;           // 0..1
    bool useMotor = false;
    WheelMotor motor;

    WheelJoint() = default;
    WheelJoint(const WheelJoint&) = default;

    // The wheel's turning speed relative to the car, degrees per second, clockwise positive.
    float jointSpeed() const;
    // How far the axle has moved along the suspension.
    float jointTranslation() const;
    Body* attachedBody() const;
    bool simulated() const { return proxy_.p != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics::WorldImpl;
    physics::ProxySlot<physics::JointProxy> proxy_;
};

} // namespace host
