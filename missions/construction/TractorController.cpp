#include "missions/construction/TractorController.h"

#include <cmath>

#include "driving/car/ClutchBehaviour.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Body.h"

void TractorController::OnCreate() {
    PhisicsCarBase::OnCreate();
    config = CarConfig(300, 500);
    ObjectiveConfig(0, 0);
    // After the base's, which puts the centre of mass low and behind for every physics car.
    if (center && _rigidbody) {
        host::Vector3 at = center->localPosition();
        _rigidbody->SetCenterOfMass({at.x, at.y});
    }
}

void TractorController::AddBehaviours() {
    PhisicsCarBase::AddBehaviours();
}

void TractorController::OnPhysicsStep() {
    host::Vector3 right = transform().right();
    // The written rotation reaches the body before this step's simulation.
    if (std::abs(right.y) > 0.5f) SetRightAxis(transform(), ClampedRight(right));
    CarBaseController::OnPhysicsStep();
}

host::Vector3 TractorController::ClampedRight(host::Vector3 right) {
    host::Vector3 r{right.x, host::Mathf::Clamp(right.y, -0.5f, 0.5f), right.z};
    float length = r.Magnitude();
    return length > 1e-6f ? r * (1 / length) : right;
}
