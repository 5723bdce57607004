#include "driving/car/SpeedMeter.h"

#include "platform/core/Time.h"

SpeedMeter::SpeedMeter(host::Transform& transform)
    : _transform(transform), _previusPosition(transform.position()) {}

void SpeedMeter::OnFrame() {
    if (!_transform) return;
    host::Vector3 p = _transform->position();
    float dt = host::Time::deltaTime();
    // A frozen frame (time scale 0) has no speed to divide by: the last reading stands.
    if (dt > 0) speed_ = (p - _previusPosition).SqrMagnitude() / dt;
    _previusPosition = p;
}
