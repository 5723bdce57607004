/*
 * Runs countdowns as routines on one EmptyMono component that all timers share, made by the first
 * Timer and looked up in the host's state.
 */
#include "kit/tweens/Timer.h"

#include "platform/core/Host.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct TimerState {
    host::Ref<EmptyMono> _mono;
};
} // namespace

host::Ref<EmptyMono>& Timer::_mono() {
    return host::Host::Current().State<TimerState>()._mono;
}

Timer::Timer() {
    if (!_mono()) _mono() = SceneObject::Create("TimerMono").AddComponent<EmptyMono>();
}

void Timer::SetTimer(float time, std::function<void()> action, std::function<void(float)> callBack) {
    state_->startedValue = time;
    if (!_mono()) return;
    _mono()->StartRoutine(IETimer(state_, time, std::move(action), std::move(callBack)));
}

Routine Timer::IETimer(std::shared_ptr<State> state, float time, std::function<void()> action,
                       std::function<void(float)> callBack) {
    // A new countdown also sets back the elapsed time seen by those still running on this state.
    state->currentTime = 0;
    // The callback first gets 0; a time of 0 or less goes straight to the action.
    while (state->currentTime < time) {
        if (callBack) callBack(state->currentTime);
        co_await NextFrame{};
        state->currentTime = state->currentTime + Time::deltaTime();
    }
    if (action) action();
}
