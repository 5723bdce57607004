/*
 * Eases the car's speed by a clamped fraction of the remaining gap, so a long frame cannot
 * overshoot.
 */
#include "driving/car/CarEngine.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void CarEngine::OnFrame() {
    float k = superNitro ? 2.0f : 1.0f;
    if (motor) {
        // For speed 15 and nitroSpeed 13: nitro 28, super nitro 41, super without nitro 30.
        float target = nitro ? _config.speed + _config.nitroSpeed * k : _config.speed * k;
        speed_ += (target - speed_) *
                  host::Mathf::Clamp01(_config.inercionConstant * host::Time::smoothDeltaTime());
    } else {
        // The cruise speed doubles as the braking rate.
        speed_ += (0 - speed_) * host::Mathf::Clamp01(_config.speed * host::Time::deltaTime());
    }
}
