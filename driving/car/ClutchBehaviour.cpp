/*
 * Moves the car along its right axis by the engine's speed, in either the frame or the physics
 * step as phisicsMove selects, and sets gravity by slope. A second clutch passes the speed to
 * wheel joints instead.
 */
#include "driving/car/ClutchBehaviour.h"

#include <cmath>

#include "driving/car/CarBaseController.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

using host::Mathf::Clamp;
using host::Mathf::Clamp01;

void SetRightAxis(host::Transform& t, const host::Vector3& right) {
    // A zero vector has no direction, so the rotation is left as it is.
    if (right.x * right.x + right.y * right.y <= 1e-12f) return;
    t.SetRotation(host::Quaternion::Euler(0, 0, std::atan2(right.y, right.x) * host::Mathf::Rad2Deg));
}

ClutchBehaviour::ClutchBehaviour(host::Body* rigidBody, std::shared_ptr<CarEngine> engine,
                                 CarBaseController* car)
    : _rigidBody(rigidBody), _engine(std::move(engine)), carBase(car) {
    // With neither a body nor a car, _transform stays null and Move returns early.
    if (rigidBody)
        _transform = &rigidBody->transform();
    else if (car)
        _transform = &car->transform();
}

void ClutchBehaviour::OnFrame() {
    if (!phisicsMove) Move();
}

void ClutchBehaviour::OnPhysicsStep() {
    if (phisicsMove) Move();
}

void ClutchBehaviour::Move() {
    if (!enabled || !turnOn || !_transform || !_engine) return;
    host::Transform& t = *_transform;
    // Bounds the body's tilt: the right axis keeps its y within [-0.5, 0.5].
    host::Vector3 r = t.right();
    r.y = Clamp(r.y, -0.5f, 0.5f);
    SetRightAxis(t, r);
    host::Vector3 p = t.position();
    r = t.right();
    float dt = host::Time::deltaTime();
    // At speed 15 and a dt of 0.02 the step is 3.45 * 0.1 = 0.345 units. From a dt of 0.2 up it
    // stops growing.
    position = p + (p + r * _engine->m_speed() * 0.23f - p) * Clamp01(dt * 5);
    float ny = r.Magnitude() > 0.00001f ? r.Normalized().y : 0.0f;
    // Level ground gives 1, a climb with ny 0.5 gives 0.8, and a descent with ny -0.5 gives 1.5.
    if (_rigidBody) _rigidBody->SetGravityScale(Clamp(1 - ny, 0.8f, 2.0f));
    t.SetPosition(position);
}

ClutchWheelBehaviour::ClutchWheelBehaviour(host::Body*, std::shared_ptr<CarEngine> engine,
                                           std::vector<host::Ref<host::WheelJoint>> wheels)
    : _wheels(std::move(wheels)), _engine(std::move(engine)) {}

void ClutchWheelBehaviour::OnPhysicsStep() {
    if (!_engine) return;
    for (auto& w : _wheels)
        if (w) w->motor = {_engine->m_speed() * 50, 1000};
}
