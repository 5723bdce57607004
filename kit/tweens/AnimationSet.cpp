/*
 * Starts tweens as routines on one shared host object. The public methods build a routine and hand
 * it to Run, which returns an empty handle when that host is gone. Each tween reads its start
 * value inside the routine and blends toward the end by an Easer factor once per frame. Routine
 * parameters are taken by value because the routine outlives the call that made it.
 */
#include "kit/tweens/AnimationSet.h"

#include "kit/tweens/Easer.h"
#include "platform/core/Host.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct AnimationSetState {
    host::Ref<EmptyMono> mono;
};
} // namespace

host::Ref<EmptyMono>& AnimationSet::mono() {
    return host::Host::Current().State<AnimationSetState>().mono;
}

AnimationSet::AnimationSet() {
    if (!mono()) mono() = SceneObject::Create("Mono").AddComponent<EmptyMono>();
}

RoutineHandle AnimationSet::Run(Routine routine) {
    // A host gone with its scene runs nothing until the next construction makes a new one.
    if (!mono()) return {};
    return mono()->StartRoutine(std::move(routine));
}

RoutineHandle AnimationSet::MoveTo(Ref<Transform> transform, Vector3 position, float time, EaseType easeType,
                                   std::function<void()> OnDone) {
    return Run(IEMoveTo(transform, position, time, easeType, std::move(OnDone)));
}

RoutineHandle AnimationSet::MoveTo(Ref<Transform> transform, Ref<Transform> target, float time,
                                   EaseType easeType, std::function<void()> OnDone) {
    if (!target) return {};
    // Scale and position are read from the target once, here; the turn reads its rotation on each
    // frame. The returned handle is the position routine's alone.
    Run(IEScaleMove(transform, target->localScale(), time, easeType, std::move(OnDone), 0));
    Run(IERotationMove(transform, target, time, easeType));
    return Run(IEMoveTo(transform, target->position(), time, easeType, nullptr));
}

RoutineHandle AnimationSet::ScaleMove(Ref<Transform> transform, Vector3 finalScale, float time,
                                      EaseType easeType, std::function<void()> OnDone, float wait) {
    return Run(IEScaleMove(transform, finalScale, time, easeType, std::move(OnDone), wait));
}

RoutineHandle AnimationSet::WaitFor(float time, std::function<void()> OnDone) {
    return Run(IEWaitFor(time, std::move(OnDone)));
}

Routine AnimationSet::IEMoveTo(Ref<Transform> transform, Vector3 position, float time, EaseType easeType,
                               std::function<void()> OnDone) {
    Vector3 start = transform->position();
    float t = 0;
    // With time 1 and frames of 0.25, this samples at 0, 0.25, 0.5 and 0.75, and the line after
    // the loop lands on the end. A time of zero skips the loop, which also keeps the division from
    // zero.
    while (t < time) {
        transform->SetPosition(start + (position - start) * Easer::Apply(easeType, t / time));
        co_await EndOfFrame{};
        t += Time::deltaTime();
    }
    transform->SetPosition(position);
    if (OnDone) OnDone();
}

Routine AnimationSet::IEScaleMove(Ref<Transform> transform, Vector3 finalScale, float time, EaseType easeType,
                                  std::function<void()> OnDone, float wait) {
    co_await WaitSeconds{wait};
    // Read after the wait, so a scale changed during the delay is the one the tween starts from.
    Vector3 start = transform->localScale();
    float t = 0;
    co_await EndOfFrame{};
    for (;;) {
        // Time advances before the first sample, so unlike IEMoveTo there is no sample at 0.
        t += Time::deltaTime();
        if (t > time) break;
        transform->SetLocalScale(start + (finalScale - start) * Easer::Apply(easeType, t / time));
        co_await EndOfFrame{};
    }
    transform->SetLocalScale(finalScale);
    if (OnDone) OnDone();
}

Routine AnimationSet::IERotationMove(Ref<Transform> transform, Ref<Transform> target, float time,
                                     EaseType easeType, std::function<void()> OnDone) {
    Quaternion start = transform->rotation();
    float t = 0;
    while (t < time) {
        transform->SetRotation(
            Quaternion::LerpUnclamped(start, target->rotation(), Easer::Apply(easeType, t / time)));
        co_await EndOfFrame{};
        t += Time::deltaTime();
    }
    // No final snap: the last sample stays.
    if (OnDone) OnDone();
}

Routine AnimationSet::IEWaitFor(float time, std::function<void()> OnDone) {
    co_await WaitSeconds{time};
    if (OnDone) OnDone();
}
