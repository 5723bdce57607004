#pragma once
#include "driving/car/CarInterfaces.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Body.h"

// The car's ground sensor: a ray down from just ahead of the car onto the road.
class GroundSonar : public IGroundedProvider {
public:
    GroundSonar(host::Transform& transform, host::Body* rigidbody)
        : _transform(transform), _rigidbody(rigidbody) {}

    host::Ref<host::Transform> _transform;
    host::Ref<host::Body> _rigidbody;
    host::Event<float> OnFallToGround; // a landing, with the vertical velocity

    bool IsGrounded() const override { return isGrounded_; }
    bool IsClose() const override { return isClose_; }
    host::Vector3 GroundNormal() const override { return normal_; }
    host::Vector3 GroundHitPoint() const override { return hitPoint_; }
    float GroundDistance() const override { return distance_; }
    void SetIsGrounded(bool v) { isGrounded_ = v; }
    void SetIsClose(bool v) { isClose_ = v; }
    void SetGroundNormal(host::Vector3 v) { normal_ = v; }
    void SetGroundHitPoint(host::Vector3 v) { hitPoint_ = v; }
    void SetGroundDistance(float v) { distance_ = v; }

    // Once a physics step.
    void GroundCheck();

private:
    bool isGrounded_ = false;
    bool isClose_ = false;
    host::Vector3 normal_;
    host::Vector3 hitPoint_;
    float distance_ = 0;
};
