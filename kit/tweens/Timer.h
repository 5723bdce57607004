#pragma once
#include <functional>
#include <memory>

#include "kit/hosts/EmptyMono.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A countdown that reports the elapsed time every frame and runs an action at its end.
// Every countdown of one Timer adds to the same elapsed time.
class Timer {
public:
    static host::Ref<EmptyMono>& _mono();

    Timer();

    void SetTimer(float time, std::function<void()> action, std::function<void(float)> callBack = nullptr);

    float currentTime() const { return state_->currentTime; }
    float _timerStartedValue() const { return state_->startedValue; }
    float currentNormalizedTime() const { return state_->currentTime / state_->startedValue; }

private:
    // Shared with the running countdowns, which may outlive this object.
    struct State {
        float currentTime = 0;
        float startedValue = 0;
    };
    static host::Routine IETimer(std::shared_ptr<State> state, float time, std::function<void()> action,
                                 std::function<void(float)> callBack);
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
