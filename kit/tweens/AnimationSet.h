#pragma once
#include <functional>

#include "kit/hosts/EmptyMono.h"
#include "kit/tweens/EaseType.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// Eased moves, scales and turns over a fixed time, all on one shared host "Mono" that
// lives in the scene of the first construction and goes with it.
class AnimationSet {
public:
    static host::Ref<EmptyMono>& mono();

    AnimationSet();

    host::Ref<EmptyMono> sharedHost() const { return mono(); }

    host::RoutineHandle MoveTo(host::Ref<host::Transform> transform, host::Vector3 position, float time,
                               EaseType easeType, std::function<void()> OnDone = nullptr);
    // Also scales to the target's scale (OnDone runs when that ends) and turns toward its
    // rotation, followed live.
    host::RoutineHandle MoveTo(host::Ref<host::Transform> transform, host::Ref<host::Transform> target,
                               float time, EaseType easeType, std::function<void()> OnDone = nullptr);
    host::RoutineHandle ScaleMove(host::Ref<host::Transform> transform, host::Vector3 finalScale, float time,
                                  EaseType easeType, std::function<void()> OnDone = nullptr, float wait = 0);
    host::RoutineHandle WaitFor(float time, std::function<void()> OnDone);

private:
    static host::Routine IEMoveTo(host::Ref<host::Transform> transform, host::Vector3 position, float time,
                                  EaseType easeType, std::function<void()> OnDone);
    static host::Routine IEScaleMove(host::Ref<host::Transform> transform, host::Vector3 finalScale,
                                     float time, EaseType easeType, std::function<void()> OnDone, float wait);
    static host::Routine IERotationMove(host::Ref<host::Transform> transform,
                                        host::Ref<host::Transform> target, float time, EaseType easeType,
                                        std::function<void()> OnDone = nullptr);
    static host::Routine IEWaitFor(float time, std::function<void()> OnDone);
    static host::RoutineHandle Run(host::Routine routine);
};
