/*
 * Sounds the horn and triggers the animator, ignoring further signals until a started sound's
 * delay has run out.
 */
#include "driving/parking/SignalBehaviour.h"

#include "driving/car/CarSound.h"
#include "platform/core/Routine.h"

namespace {
// Sharing the flag keeps the write valid even if the SignalBehaviour is destroyed during the wait.
host::Routine Release(std::shared_ptr<bool> playing, float delay) {
    co_await host::WaitRealSeconds{delay};
    *playing = false;
}
} // namespace

void SignalBehaviour::Signal() {
    if (*playing_) return;
    std::optional<float> length = CarSound::playEffect() ? CarSound::playEffect()(4) : std::nullopt;
    if (length) {
        *playing_ = true;
        if (_host)
            _host->StartRoutine(Release(playing_, 1.1f * *length));
        else
            *playing_ = false;
    }
    if (signalAnimator) signalAnimator->SetTrigger("signal");
}
