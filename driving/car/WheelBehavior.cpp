/*
 * Turns the visible wheels every frame, either by the engine's speed or, with rollWith set, toward
 * the physics wheels' rotation, and moves them onto the physics wheels at each physics step.
 * Wheels are paired by index.
 */
#include "driving/car/WheelBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

WheelBehavior::WheelBehavior(std::vector<host::Ref<host::Transform>> wheelObjects,
                             std::vector<host::Ref<host::WheelJoint>> phisicsWheels,
                             std::shared_ptr<CarEngine> engine)
    : _wheelObjects(std::move(wheelObjects)), _phisicsWheels(std::move(phisicsWheels)),
      _engine(std::move(engine)) {
    // A missing joint still takes a slot, so the indices of both lists keep matching.
    for (auto& j : _phisicsWheels)
        _phisicsWheelsTransfroms.emplace_back(j ? &j->transform() : nullptr);
}

void WheelBehavior::OnFrame() {
    float dt = host::Time::deltaTime();
    for (std::size_t i = 0; i < _wheelObjects.size(); ++i) {
        host::Transform* wheel = _wheelObjects[i].get();
        if (!wheel) continue;
        if (!rollWith) {
            float z = wheel->eulerAngles().z;
            float speed = _engine ? _engine->m_speed() : 0;
            // Speed 3 turns the wheel 60 degrees a second, whatever the frame rate.
            wheel->SetRotation(host::Quaternion::Euler(0, 0, z - 20 * speed * dt));
        } else if (i < _phisicsWheelsTransfroms.size() && _phisicsWheelsTransfroms[i]) {
            // With a frame of 0.02 seconds this closes 6 % of the gap.
            wheel->SetRotation(
                host::Quaternion::Lerp(wheel->rotation(), _phisicsWheelsTransfroms[i]->rotation(), dt * 3));
        }
    }
}

void WheelBehavior::OnPhysicsStep() {
    for (std::size_t i = 0; i < _wheelObjects.size() && i < _phisicsWheelsTransfroms.size(); ++i)
        if (_wheelObjects[i] && _phisicsWheelsTransfroms[i])
            _wheelObjects[i]->SetPosition(_phisicsWheelsTransfroms[i]->position());
}
