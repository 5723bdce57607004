#include "driving/car/GroundSonar.h"

#include "platform/physics/Physics.h"

void GroundSonar::GroundCheck() {
    if (!_transform) return;
    // One unit up and two ahead, so the ray sees the road the car is about to meet.
    host::Vector3 origin = _transform->position() + host::Vector3(0, 1, 0) + host::Vector3(2, 0, 0);
    host::RaycastHit hit = host::Physics::Raycast(origin.xy(), {0, -1}, 10, host::Layers::Mask("Road"));
    isClose_ = bool(hit);
    if (!hit) return;
    bool was = isGrounded_;
    isGrounded_ = hit.distance < 1;
    if (!was && isGrounded_ && _rigidbody) {
        float vy = _rigidbody->velocity().y;
        if (vy < -0.3f) OnFallToGround.Raise(vy);
    }
    normal_ = host::Vector3(hit.normal, 0);
    hitPoint_ = host::Vector3(hit.point, 0);
    distance_ = hit.distance;
}
