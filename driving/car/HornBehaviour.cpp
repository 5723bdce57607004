/*
 * Plays the horn sound and ignores further presses until a real-time delay has passed.
 */
#include "driving/car/HornBehaviour.h"

#include "driving/car/CarSound.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace {
host::Routine Release(std::shared_ptr<bool> busy, float delay) {
    co_await host::WaitRealSeconds{delay};
    *busy = false;
}
} // namespace

void HornBehaviour::Horn() {
    host::Log::Info("Horn");
    if (*busy_) return;
    std::optional<float> length = CarSound::playEffect() ? CarSound::playEffect()(4) : std::nullopt;
    *busy_ = true;
    // A 2 second sound keeps the horn busy for 2.2 seconds; without a length, 0.1.
    float delay = length ? 1.1f * *length : 0.1f;
    if (_host)
        _host->StartRoutine(Release(busy_, delay));
    else
        *busy_ = false;
}
