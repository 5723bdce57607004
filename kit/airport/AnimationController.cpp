/*
 * Moves, scales and turns objects over several frames by running routines on a component the
 * caller passes in. The move to a point, the endless pulse and the hop are stepped by coroutines
 * written here; the other motions are handed to the toolkit in ::Animation. These coroutines hold
 * Refs and copied values, because they go on after the call that made them has returned. A method
 * that returns a RoutineHandle has already started its motion, while one that returns a Routine
 * leaves running it to the caller.
 */
#include "kit/airport/AnimationController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

using namespace host;

namespace Airplane::Animation {

namespace {
constexpr float kPi = 3.1415927f;

float Dt() {
    return Time::deltaTime();
}

::Animation::AnimationController Base() {
    // The leading :: in the return type matters: in this namespace a plain Animation means
    // Airplane::Animation, so the forwarding methods would end up calling themselves.
    return {};
}

// As the app's toolkit: blends the reported Euler angles (0..360) toward zero.
Routine TurnToZero(Ref<Transform> target, float speed) {
    while (std::fabs(target->eulerAngles().z) > 0.1f) {
        // All three angles are blended, though only z decides when to stop. A tilt of -10 is
        // reported as 350, so it shrinks through 180 instead of taking the short way up to 360.
        target->SetEulerAngles(Vector3::Lerp(target->eulerAngles(), Vector3::zero(), speed * Dt()));
        co_await NextFrame{};
    }
}
} // namespace

// --- scales -------------------------------------------------------------------------------

RoutineHandle AnimationController::ScaleMove(Component& mono, Transform& targetTransform, Vector3 Finalscale,
                                             float speed, Action action, float Wait, int, bool) {
    // Here `speed` is a length of time, so a larger value is slower: 1 lasts 0.2 s and 5 lasts 1
    // s.
    return mono.StartRoutine(::Animation::AnimationController::QuarterSineScale(
        Ref<Transform>(targetTransform), Finalscale, speed / 5, std::move(action), Wait, -1));
}

RoutineHandle AnimationController::ScaleMoveIE(Component& mono, Transform& targetTransform,
                                               Vector3 Finalscale, float speed, Action action, float Wait,
                                               int, bool lerp, int) {
    // Unlike in ScaleMove, a larger `speed` is faster here. The caller's audio argument is dropped
    // and -1 goes in its place.
    return mono.StartRoutine(::Animation::AnimationController::SteadyScale(
        Ref<Transform>(targetTransform), Finalscale, speed, std::move(action), Wait, -1, lerp, 0.01f));
}

// --- moves --------------------------------------------------------------------------------

RoutineHandle AnimationController::MoveTo(Component& mono, Transform& targetTransform, Vector3 position,
                                          float speed, Action action, bool local, float wait,
                                          bool rotToZero) {
    return mono.StartRoutine(MoveToPoint(Ref<Transform>(targetTransform), position, speed, std::move(action),
                                         local, wait, rotToZero));
}

// The action runs only when the move completes. If the target is destroyed on the way, the routine
// ends without calling it, so callers must not rely on it for clean-up.
Routine AnimationController::MoveToPoint(Ref<Transform> target, Vector3 position, float speed, Action action,
                                         bool local, float wait, bool rotToZero) {
    co_await WaitSeconds{wait};
    if (!target) co_return;
    // Measured in world space also when each step moves the local position.
    while (Vector3::Distance(target->position(), position) > 0.05f) {
        // Waiting before the step means the target is checked again after each frame and before it
        // is touched. At speed 10 and 0.02 s a frame, a step covers 0.2 units.
        co_await NextFrame{};
        if (!target) co_return;
        if (local)
            target->SetLocalPosition(Vector3::MoveTowards(target->localPosition(), position, speed * Dt()));
        else
            target->SetPosition(Vector3::MoveTowards(target->position(), position, speed * Dt()));
    }
    // Closes the remaining gap of up to 0.05, so the target rests exactly on the point before any
    // turn or action.
    target->SetPosition(position);
    // The turn starts after the move and delays the action until it is done. It reuses `speed` as
    // its blend rate: 10 at 0.02 s a frame takes off a fifth of the angle each time.
    if (rotToZero) co_await TurnToZero(target, speed);
    if (!target) co_return;
    if (action) action();
}

RoutineHandle AnimationController::MoveTo(Component& mono, Transform& targetTransform, Transform& toObject,
                                          float speed, Action action, bool local, bool rotToZero) {
    // Following another object is stepped by the app's toolkit, not by MoveToPoint above, so
    // changes there do not reach this form.
    return Base().MoveTo(mono, targetTransform, toObject, speed, std::move(action), local, rotToZero);
}

RoutineHandle AnimationController::MoveToBubble(Component& mono, Transform& targetTransform, Vector3 position,
                                                float speed, Action action, bool local, float wait) {
    return Base().MoveToBubble(mono, targetTransform, position, speed, std::move(action), local, wait);
}

// --- waits and tweens ---------------------------------------------------------------------

Routine AnimationController::WaitWhile(ConditionFunction func, Action action) {
    return Base().IEWaitWhile(std::move(func), std::move(action));
}

void AnimationController::WaitWhile(Component& mono, ConditionFunction func, Action action) {
    // No handle comes back, so a caller that may need to stop the wait should run the Routine form
    // itself.
    Base().WaitWhile(mono, std::move(func), std::move(action));
}

void AnimationController::PropertyAnimation(Component& mono, ConditionFunction conditionFunction,
                                            PropertyAssinFunction propertyAssinFunction, float targetValue,
                                            float startValue, float speed, Action action, float epsilon) {
    // The target value comes before the start value. Both are floats, so swapping them compiles
    // without complaint.
    Base().PropertyAnimation(mono, std::move(conditionFunction), std::move(propertyAssinFunction),
                             targetValue, startValue, speed, std::move(action), epsilon);
}

RoutineHandle AnimationController::WaitFor(Component& mono, Action action, float time) {
    return Base().WaitFor(mono, std::move(action), time);
}

// --- wobbles, fade, groups ----------------------------------------------------------------

RoutineHandle AnimationController::Shake(Transform& transform, float amp, Component& mono, float time,
                                         int times, Action action, bool zero) {
    return Base().Shake(transform, amp, mono, time, times, std::move(action), zero);
}

RoutineHandle AnimationController::ShakePosition(Transform& transform, Vector3 amp, Component& mono,
                                                 float speed, int times, Action action) {
    return Base().ShakePosition(transform, amp, mono, speed, times, std::move(action));
}

Routine AnimationController::IEshakeRot(Transform& transform, float amp, Action action, float speed,
                                        int times, bool zero) {
    return Base().IEshakeRot(transform, amp, std::move(action), speed, times, zero);
}

void AnimationController::SpriteAlpha(Component& mono, SpriteRenderer& spriteRenderer) {
    Base().SpriteAlpha(mono, spriteRenderer);
}

void AnimationController::ArrayScaleAnimation(std::vector<Ref<Transform>>& transforms,
                                              SortingType sortingType, Component& mono, Vector3 finalScale,
                                              float speed, bool delete_, float interval, float wait, int) {
    // The sorting type is converted by its number, so both enums must keep the same values, such
    // as byX = 1.
    Base().ArrayScaleAnimation(transforms, ::Animation::SortingType(int(sortingType)), mono, finalScale,
                               speed, delete_, interval, wait, -1);
}

void AnimationController::MoveTransfromInsted(Transform& transform1, Transform& transform2) {
    Base().MoveTransfromInsted(transform1, transform2);
}

// --- added motions ------------------------------------------------------------------------

Routine AnimationController::ScaleBubbleMove(Transform& transform, Component& mono) {
    // A coroutine keeps a reference parameter as a bare reference, which would dangle once the
    // object is gone. Turning both into Refs first lets the loop notice that and end.
    return ScaleBubbleMoveIE(Ref<Transform>(transform), Ref<Component>(mono));
}

Routine AnimationController::ScaleBubbleMoveIE(Ref<Transform> transform, Ref<Component> mono) {
    for (;;) {
        if (!transform || !mono) co_return;
        {
            // The scale is read afresh for each leg: 2 grows to 2.1, then the second leg divides
            // it back to 2. At speed 1 a leg lasts 0.2 s.
            RoutineHandle leg =
                AnimationController().ScaleMove(*mono, *transform, transform->localScale() * 1.05f, 1);
            co_await WaitForRoutine{leg};
        }
        if (!transform || !mono) co_return;
        {
            RoutineHandle leg =
                AnimationController().ScaleMove(*mono, *transform, transform->localScale() / 1.05f, 1);
            co_await WaitForRoutine{leg};
        }
    }
}

Routine AnimationController::Jump(Transform& transform, float height, float speed, Action action,
                                  float intensity) {
    return JumpIE(Ref<Transform>(transform), height, speed, std::move(action), intensity);
}

Routine AnimationController::JumpIE(Ref<Transform> transform, float height, float speed, Action action,
                                    float intensity) {
    // Every frame is worked out from this pose, and the end puts it back, so a hop should start
    // from rest. One begun in mid-air would take that height as its ground.
    const Vector3 P0 = transform->position();
    const Vector3 L = transform->localScale();
    float t = 0;
    // Half a sine wave lifts and lands the object. With height 1 and speed 5 it peaks at 1 unit
    // and lasts about 0.63 s.
    while (t < kPi) {
        transform->SetPosition(P0 + Vector3(0, 1, 0) * height * std::sin(t));
        // Fades the squash in until t = 0.5, so the scale does not jump on the first frame.
        // `intensity` is added in scale units, not as a fraction: at the peak, 0.1 takes 0.1 off
        // both x and y. From t = 0.5 the z scale is 0.
        const float k = Mathf::Clamp01(2 * t);
        transform->SetLocalScale({L.x + k * intensity * (std::cos(t) - std::sin(t)),
                                  L.y - k * intensity * (std::cos(t) + std::sin(t)), L.z * (1 - k)});
        co_await EndOfFrame{};
        t += speed * Dt();
    }
    // The loop stops once t reaches pi, with the last drawn pose still squashed and slightly off
    // the ground, so position and scale are restored exactly before the action runs.
    transform->SetPosition(P0);
    transform->SetLocalScale(L);
    if (action) action();
}

} // namespace Airplane::Animation
