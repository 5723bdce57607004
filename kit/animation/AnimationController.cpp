/*
 * Moves, scales, turns and fades scene objects through coroutines. The public calls wrap their
 * references in Ref and either start a static routine on the given component or return it for the
 * caller to start. A typical routine steps once a frame until it is within a tolerance, writes the
 * exact goal and calls its action. Larger effects are built from smaller ones: press feedback and
 * the endless bounce use SteadyScale, group scaling uses QuarterSineScale. Nothing here keeps two
 * motions off the same transform, so a caller must stop the first before starting another that
 * writes the same property.
 */
#include "kit/animation/AnimationController.h"

#include <cmath>

#include "kit/sound/AudioManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace host;

namespace Animation {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

float Dt() {
    return Time::deltaTime();
}

// Clears the press flag when the feedback ends early (stopped, or its host gone), so the
// one caller that skips presses while it is set does not lock up for good.
struct FlagGuard {
    std::shared_ptr<bool> flag;
    bool armed = true;
    ~FlagGuard() {
        if (armed && flag) *flag = false;
    }
};
} // namespace

void AnimationController::PlaySound(int audio) {
    if (audio < 0) return;
    if (AudioManager::instance()) AudioManager::instance()->PlayByIndex(audio);
}

// --- scales -------------------------------------------------------------------------------

RoutineHandle AnimationController::ScaleMove(Component& mono, Transform& targetTransform, Vector3 Finalscale,
                                             float speed, Action action, float Wait, int audio, bool) {
    // `speed` stretches the duration here, so a larger value is slower: 2 gives 0.25 s, 8 gives 1
    // s. The last parameter is ignored.
    return mono.StartRoutine(QuarterSineScale(Ref<Transform>(targetTransform), Finalscale, speed * 0.125f,
                                              std::move(action), Wait, audio));
}

Routine AnimationController::QuarterSineScale(Ref<Transform> target, Vector3 Finalscale, float duration,
                                              Action action, float Wait, int audio) {
    const float D = duration;
    co_await WaitSeconds{Wait};
    PlaySound(audio);
    // A target lost during the wait still runs the action, so whatever the caller chained to the
    // end goes on.
    if (!target) {
        if (action) action();
        co_return;
    }
    // Read after the wait, so the curve starts from the scale the target has by then, not from the
    // one at the call.
    const Vector3 S = target->localScale();
    float t = 0;
    // A zero (or negative) duration writes no curve: 0 / 0 would reach the scale as NaN.
    if (D > 0) {
        while (t <= D && target) {
            // Fast at first, then easing in: from 1 to 2 over 0.25 s, t = 0.125 gives sin(pi / 4)
            // = 0.707 and a scale of 1.707.
            target->SetLocalScale(S + (Finalscale - S) * std::fabs(std::sin(t / D * kHalfPi)));
            co_await NextFrame{};
            t += Dt();
        }
    }
    // The last frame inside the loop usually falls short of the full duration, so the goal is
    // written exactly.
    if (target) target->SetLocalScale(Finalscale);
    if (action) action();
}

RoutineHandle AnimationController::ScaleMoveIE(Component& mono, Transform& targetTransform,
                                               Vector3 Finalscale, float speed, Action action, float Wait,
                                               int audio, bool lerp, int) {
    // With a settle distance of 0.1, small changes are not animated: from 1 to 1.05 on all three
    // axes is a distance of about 0.087, so the goal is written at once after the wait.
    return mono.StartRoutine(SteadyScale(Ref<Transform>(targetTransform), Finalscale, speed,
                                         std::move(action), Wait, audio, lerp, 0.1f));
}

Routine AnimationController::SteadyScale(Ref<Transform> target, Vector3 Finalscale, float speed,
                                         Action action, float Wait, int audio, bool lerp, float settle) {
    co_await WaitSeconds{Wait};
    PlaySound(audio);
    // `speed` must be positive, or a target outside `settle` never gets nearer and the routine
    // does not end. With `lerp` the pace follows the frame rate: fraction 0.5 takes a distance of
    // 1 to 0.5, 0.25, 0.125 and 0.0625, which is four frames for a settle of 0.1.
    while (target && Vector3::Distance(target->localScale(), Finalscale) > settle) {
        Vector3 s = target->localScale();
        target->SetLocalScale(lerp ? Vector3::Lerp(s, Finalscale, speed)
                                   : Vector3::MoveTowards(s, Finalscale, speed * Dt()));
        co_await NextFrame{};
    }
    if (target) target->SetLocalScale(Finalscale);
    if (action) action();
}

// The flag is raised but not tested here. A caller should check inAnimation() first, since a
// second press during the feedback would take the shrunken scale as the resting one.
RoutineHandle AnimationController::ButtonClickAnimation(Component& mono, Transform& transform,
                                                        Action OnDone) {
    return mono.StartRoutine(IEButtonClickAnimation(inAnimation_, Ref<Component>(mono),
                                                    Ref<Transform>(transform), std::move(OnDone)));
}

Routine AnimationController::IEButtonClickAnimation(std::shared_ptr<bool> flag, Ref<Component> mono,
                                                    Ref<Transform> transform, Action OnDone) {
    *flag = true;
    FlagGuard guard{flag};
    const Vector3 S = transform->localScale();
    // Each leg is a routine of its own on `mono`, awaited in turn. At scale 1 the way to 0.9 is
    // about 0.173 long, so it is animated down to the 0.1 settle distance and then completed in
    // one step.
    RoutineHandle down = mono->StartRoutine(SteadyScale(transform, S * 0.9f, 1, nullptr, 0, -1, false, 0.1f));
    co_await WaitForRoutine{down};
    RoutineHandle up = mono->StartRoutine(SteadyScale(transform, S, 1, nullptr, 0.1f, -1, false, 0.1f));
    co_await WaitForRoutine{up};
    // The guard is disarmed and the flag lowered before OnDone, because OnDone may start the next
    // feedback. The guard's destructor runs after that and would otherwise clear the flag the new
    // feedback has just raised.
    guard.armed = false;
    *flag = false;
    if (OnDone) OnDone();
}

Routine AnimationController::BounceScale(Transform& transform) {
    return BounceScaleIE(Ref<Transform>(transform));
}

// Runs until it is stopped, so the caller has to start it and keep a way to end it. SteadyScale
// finishes on the exact scale, which is why dividing by 1.1 brings back the size that the
// multiplication started from.
Routine AnimationController::BounceScaleIE(Ref<Transform> transform) {
    for (;;) {
        co_await SteadyScale(transform, transform->localScale() * 1.1f, 0.5f, nullptr, 0, -1, false, 0.1f);
        co_await SteadyScale(transform, transform->localScale() / 1.1f, 0.5f, nullptr, 0, -1, false, 0.1f);
    }
}

// --- rotation and waits -------------------------------------------------------------------

Routine AnimationController::Rotate(Transform& transform, Vector3 angle, float speed) {
    return RotateIE(Ref<Transform>(transform), angle, speed);
}

Routine AnimationController::RotateIE(Ref<Transform> transform, Vector3 angle, float speed) {
    const Quaternion target = Quaternion::Euler(angle);
    // Each frame covers a fraction of the remaining turn, so the motion slows toward the end; the
    // last degree is closed in one step. A `speed` of 0 would never get there.
    while (Quaternion::Angle(transform->rotation(), target) > 1.0f) {
        transform->SetRotation(Quaternion::Lerp(transform->rotation(), target, speed * Dt()));
        co_await NextFrame{};
    }
    transform->SetRotation(target);
}

RoutineHandle AnimationController::WaitWhile(Component& mono, ConditionFunction Condition, Action OnDone) {
    return mono.StartRoutine(WaitWhileIE(std::move(Condition), std::move(OnDone)));
}

Routine AnimationController::IEWaitWhile(ConditionFunction Condition, Action OnDone) {
    return WaitWhileIE(std::move(Condition), std::move(OnDone));
}

Routine AnimationController::WaitWhileIE(ConditionFunction Condition, Action OnDone) {
    if (!Condition) {
        Log::Error("WaitWhile without a condition");
        co_return;
    }
    // The condition is tested before the first yield, so one that is already false runs OnDone
    // without waiting a frame. Without a condition OnDone is not run at all.
    while (Condition())
        co_await NextFrame{};
    if (OnDone) OnDone();
}

RoutineHandle AnimationController::WaitFor(Component& mono, Action action, float time) {
    return mono.StartRoutine(WaitForIe(std::move(action), time));
}

// Nothing here checks whether objects captured by the action still exist after the delay. The
// action has to do that itself, as the one in the sprite version of MoveTo does.
Routine AnimationController::WaitForIe(Action action, float time) {
    co_await WaitRealSeconds{time};
    if (action) action();
}

// --- moves --------------------------------------------------------------------------------

namespace {
Vector3 PositionOf(const Transform& t, bool local) {
    return local ? t.localPosition() : t.position();
}
void Place(Transform& t, bool local, const Vector3& p) {
    if (local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

// Blends the reported Euler angles (0..360) toward zero, so a slight tilt below zero turns
// the long way round; callers rely on that motion.
Routine TurnToZero(Ref<Transform> target, float speed) {
    // Only z decides the end. The x and y angles ease along with it and stay wherever they are
    // once z is within 0.1 degrees of zero.
    while (std::fabs(target->eulerAngles().z) > 0.1f) {
        target->SetEulerAngles(Vector3::Lerp(target->eulerAngles(), Vector3::zero(), speed * Dt()));
        co_await NextFrame{};
    }
}
} // namespace

RoutineHandle AnimationController::MoveTo(Component& mono, Transform& targetTransform, Vector3 position,
                                          float speed, Action action, bool local, float wait,
                                          bool rotToZero) {
    return mono.StartRoutine(MoveToPoint(Ref<Transform>(targetTransform), position, speed, std::move(action),
                                         local, wait, rotToZero));
}

Routine AnimationController::MoveToPoint(Ref<Transform> target, Vector3 position, float speed, Action action,
                                         bool local, float wait, bool rotToZero) {
    float t = 0;
    // Counted by frame time, so a wait of 0 costs no frame and the move begins at once.
    while (t < wait) {
        t += Dt();
        co_await NextFrame{};
    }
    if (!target) co_return;
    while (Vector3::Distance(PositionOf(*target, local), position) > 0.05f) {
        co_await NextFrame{};
        // A target lost during the move still runs the action, while one lost during the wait
        // above ends the routine without it.
        if (!target) break;
        // Constant pace: 10 units at speed 5 take about 2 s. The step is taken after the yield, so
        // it uses the time of the frame it is drawn in.
        Place(*target, local, Vector3::MoveTowards(PositionOf(*target, local), position, speed * Dt()));
    }
    if (target) {
        Place(*target, local, position);
        if (rotToZero) co_await TurnToZero(target, speed);
    }
    if (action) action();
}

RoutineHandle AnimationController::MoveTo(Component& mono, SpriteRenderer& spriteRenderer, Vector3 position,
                                          float speed, Action action, bool local, float wait, bool rotToZero,
                                          int index) {
    Ref<SpriteRenderer> sprite(spriteRenderer);
    Ref<Component> host(mono);
    // `mutable` lets the action be moved on into the move routine, so this callback is good for
    // one call. The Refs are tested because sprite or component may go during the delay.
    auto start = [sprite, host, position, speed, action = std::move(action), local, wait,
                  rotToZero]() mutable {
        if (!sprite || !host) return;
        host->StartRoutine(MoveToPoint(Ref<Transform>(sprite->transform()), position, speed,
                                       std::move(action), local, wait, rotToZero));
    };
    // Spreads a group over time: index 3 starts 0.03 s after the call. Once the delay is over the
    // move is a separate routine, which this handle does not stop.
    return WaitFor(mono, std::move(start), float(index) * 0.01f);
}

RoutineHandle AnimationController::MoveTo(Component& mono, Transform& targetTransform, Transform& toObject,
                                          float speed, Action action, bool local, bool rotToZero) {
    return mono.StartRoutine(MoveToObject(Ref<Transform>(targetTransform), Ref<Transform>(toObject), speed,
                                          std::move(action), local, rotToZero));
}

Routine AnimationController::MoveToObject(Ref<Transform> target, Ref<Transform> toObject, float speed,
                                          Action action, bool local, bool rotToZero) {
    // The followed object is read again each frame, so a moving goal is tracked. Both tests must
    // pass: a target that has arrived keeps turning until it is within 5 degrees.
    while (target && (Vector3::Distance(target->position(), toObject->position()) > 0.05f ||
                      Quaternion::Angle(target->rotation(), toObject->rotation()) > 5.0f)) {
        if (local) {
            // Step in the parent's space toward the followed point, so the world test can end.
            Transform* parent = target->parent();
            Vector3 goal =
                parent ? parent->InverseTransformPoint(toObject->position()) : toObject->position();
            // In this mode `speed` counts the parent's units: under a parent scaled by 2, speed 1
            // covers 2 world units per second.
            target->SetLocalPosition(Vector3::MoveTowards(target->localPosition(), goal, speed * Dt()));
        } else {
            target->SetPosition(Vector3::MoveTowards(target->position(), toObject->position(), speed * Dt()));
        }
        // The turn has its own rate of 5 per second, whatever `speed` is: a frame of 0.02 s closes
        // a tenth of the remaining angle.
        target->SetRotation(Quaternion::Lerp(target->rotation(), toObject->rotation(), Dt() * 5));
        co_await NextFrame{};
    }
    if (target) {
        target->SetPosition(toObject->position());
        target->SetRotation(toObject->rotation());
        if (rotToZero) co_await TurnToZero(target, speed);
    }
    if (action) action();
}

RoutineHandle AnimationController::MoveToBubble(Component& mono, Transform& targetTransform, Vector3 position,
                                                float speed, Action action, bool, float wait) {
    return mono.StartRoutine(
        IEMoveToBubble(Ref<Transform>(targetTransform), position, speed, std::move(action), wait));
}

Routine AnimationController::IEMoveToBubble(Ref<Transform> target, Vector3 position, float speed,
                                            Action action, float wait, float amp, float ampSpeed) {
    co_await WaitSeconds{wait};
    const Vector3 P = position;
    float t = 0;
    // Only the height ends the loop, because x keeps swinging. The exact point, x included, is
    // written afterwards.
    while (target && std::fabs(P.y - target->position().y) > 0.05f) {
        // The goal swings sideways around P.x by `amp`. With the defaults of 1 and 10 one swing
        // takes 2 pi / 10, about 0.63 s; since the step is limited by `speed`, a slow target
        // follows only part of it.
        Vector3 goal{P.x - amp * std::cos(t * ampSpeed), P.y, P.z};
        target->SetPosition(Vector3::MoveTowards(target->position(), goal, speed * Dt()));
        co_await NextFrame{};
        t += Dt();
    }
    if (!target) co_return;
    target->SetPosition(P);
    if (action) action();
}

// --- number tween -------------------------------------------------------------------------

void AnimationController::PropertyAnimation(Component& mono, ConditionFunction,
                                            PropertyAssinFunction propertyAssinFunction, float targetValue,
                                            float startValue, float speed, Action action, float epsilon) {
    if (!propertyAssinFunction) {
        Log::Error("PropertyAnimation without an assign function");
        return;
    }
    mono.StartRoutine(IEPropertyAnimator(std::move(propertyAssinFunction), targetValue, startValue, speed,
                                         std::move(action), epsilon));
}

Routine AnimationController::IEPropertyAnimator(PropertyAssinFunction assign, float targetValue,
                                                float startValue, float speed, Action action, float epsilon) {
    float s = startValue;
    while (std::fabs(s - targetValue) > epsilon) {
        // Eases by a share of what is left: from 0 to 100 with a share of 0.1 the values are 10,
        // 19, 27.1. Clamping the share to 1 keeps a long frame from overshooting the target.
        s = s + (targetValue - s) * Mathf::Clamp01(Dt() * speed);
        co_await NextFrame{};
        // The first value handed out is already one step past startValue; startValue itself is
        // assigned only if it equals the target.
        assign(s);
    }
    assign(targetValue);
    if (action) action();
}

// --- wobbles ------------------------------------------------------------------------------

Routine AnimationController::Shake(Transform& transform, float, float speed, Action action, float intensity,
                                   int cycles) {
    return SquashIE(Ref<Transform>(transform), speed, std::move(action), intensity, cycles);
}

Routine AnimationController::SquashIE(Ref<Transform> transform, float speed, Action action, float intensity,
                                      int cycles) {
    const Vector3 L = transform->localScale();
    float t = 0;
    // The phase advances by 2 x speed radians per second, so one cycle at speed 5 lasts about 0.63
    // s. With 0 cycles the loop is skipped and t / T is not evaluated.
    const float T = float(cycles) * 2 * kPi;
    float I = intensity;
    const float H = intensity * 0.5f;
    while (t < T) {
        // `k` grows from 0 to 1 while `I` falls from H to 0, so the wobble swells and dies away.
        // It is strongest halfway: intensity 0.1 gives about 0.5 x 0.025 = 0.0125 there. The first
        // frame has k = 0 and writes the resting scale.
        float k = Mathf::Clamp01(t / T);
        transform->SetLocalScale({L.x + k * (std::cos(t) - std::sin(t)) * I,
                                  L.y - k * (std::cos(t) + std::sin(t)) * I, L.z * (1 - k)});
        I = H * (1 - t / T);
        co_await EndOfFrame{};
        t += speed * 2 * Dt();
    }
    // The wobble ends with z close to 0, since it is scaled by 1 - k. This loop eases the scale
    // back before the exact one is written.
    while (Vector3::Distance(transform->localScale(), L) > 0.1f) {
        transform->SetLocalScale(Vector3::Lerp(transform->localScale(), L, speed * 2 * Dt()));
        co_await NextFrame{};
    }
    transform->SetLocalScale(L);
    if (action) action();
}

RoutineHandle AnimationController::Shake(Transform& transform, float amp, Component& mono, float time,
                                         int times, Action action, bool zero) {
    return mono.StartRoutine(IEshake(Ref<Transform>(transform), amp, time, times, std::move(action), zero));
}

// Angles are compared by their shortest signed difference: the reported z lies in 0..360,
// so a target below 0 (a negative swing) or at 360 and above would never be reached.
Routine AnimationController::IEshake(Ref<Transform> transform, float amp, float speed, int times,
                                     Action action, bool zero) {
    auto z = [&] { return transform->eulerAngles().z; };
    auto easeZ = [&](float goal) {
        float k = Mathf::Clamp01(speed * Dt());
        // x and y are drawn toward 0 on the way, while z takes the short way round: from 350 to 10
        // the difference is +20, so a share of 0.1 gives 352.
        Vector3 e = transform->eulerAngles();
        transform->SetEulerAngles({e.x * (1 - k), e.y * (1 - k), e.z + Mathf::DeltaAngle(e.z, goal) * k});
    };
    const float z0 = z();
    // May lie outside 0..360, which the comparisons below allow for. An `amp` beyond 180 swings
    // the shorter way instead: 270 looks like -90.
    const float up = z0 + amp;
    const Quaternion upRotation = Quaternion::Euler(0, 0, up);
    for (int i = 0; i < times; ++i) {
        while (std::fabs(Mathf::DeltaAngle(z(), up)) > 0.1f) {
            transform->SetRotation(Quaternion::Lerp(transform->rotation(), upRotation, speed * Dt()));
            co_await NextFrame{};
        }
        while (std::fabs(Mathf::DeltaAngle(z(), z0)) > 0.1f) {
            easeZ(z0);
            co_await NextFrame{};
        }
    }
    // Without `zero` the goal is the angle each swing already returned to, so the loop below has
    // nothing left to do.
    const float e = zero ? 0 : z0;
    while (std::fabs(Mathf::DeltaAngle(z(), e)) > 0.1f) {
        easeZ(e);
        co_await NextFrame{};
    }
    if (action) action();
}

RoutineHandle AnimationController::ShakePosition(Transform& transform, Vector3 amp, Component& mono,
                                                 float speed, int times, Action action) {
    return mono.StartRoutine(
        IEShakePosition(Ref<Transform>(transform), amp, speed, times, std::move(action)));
}

Routine AnimationController::IEShakePosition(Ref<Transform> transform, Vector3 amp, float speed, int times,
                                             Action action) {
    const Vector3 P0 = transform->position();
    const Vector3 A = P0 + amp;
    const Vector3 B = P0 - amp;
    // The inner routine reads its captures through this closure, so `head` must outlive every
    // routine it returns. It does, because each one is awaited to its end while `head` is still in
    // scope.
    auto head = [&](Vector3 goal) -> Routine {
        while (Vector3::Distance(transform->position(), goal) > 0.1f) {
            transform->SetPosition(Vector3::Lerp(transform->position(), goal, speed * Dt()));
            co_await NextFrame{};
        }
    };
    // Each round goes to one side, then straight across to the other. An `amp` no longer than 0.1
    // lies within the tolerance and produces no movement.
    for (int i = 0; i < times; ++i) {
        co_await head(A);
        co_await head(B);
    }
    co_await head(P0);
    if (action) action();
}

Routine AnimationController::IEshakeRot(Transform& transform, float amp, Action action, float speed, int,
                                        bool zero) {
    return IEshakeRotIE(Ref<Transform>(transform), amp, std::move(action), speed, zero);
}

Routine AnimationController::IEshakeRotIE(Ref<Transform> transform, float amp, Action action, float speed,
                                          bool zero) {
    const Vector3 E0 = transform->eulerAngles();
    float t = 0;
    co_await EndOfFrame{};
    for (;;) {
        // One full sine wave whose length in seconds is `speed`, so a larger value is slower. With
        // amp 10 and speed 3 the angle is 10 at 0.75 s, 0 at 1.5 s and -10 at 2.25 s.
        t += Dt();
        // A swing of no length has no phase: sin(t / 0) would write NaN into the rotation.
        float phase = speed > 0 ? std::sin(2 * kPi * t / speed) : 0.0f;
        transform->SetRotation(Quaternion::Euler(0, 0, amp * phase));
        if (t <= speed) {
            co_await EndOfFrame{};
            continue;
        }
        co_await NextFrame{};
        break;
    }
    // The swing is written around upright, not around the starting rotation, so with `zero` unset
    // the object has to be eased back to where it began.
    if (!zero) {
        const Quaternion start = Quaternion::Euler(E0);
        while (Quaternion::Angle(transform->rotation(), start) > 1.0f) {
            transform->SetRotation(Quaternion::Lerp(transform->rotation(), start, Dt() * 5));
            co_await NextFrame{};
        }
    }
    co_await NextFrame{};
    if (action) action();
}

// --- fade and groups ----------------------------------------------------------------------

void AnimationController::SpriteAlpha(Component& mono, SpriteRenderer& spriteRenderer) {
    mono.StartRoutine(IEAlphaAnimate(Ref<SpriteRenderer>(spriteRenderer)));
}

Routine AnimationController::IEAlphaAnimate(Ref<SpriteRenderer> spriteRenderer, float start, float end) {
    float t = 0;
    while (t < 1) {
        // The colour is read again each frame and only its alpha replaced, so a tint changed
        // elsewhere during the fade is kept.
        Color c = spriteRenderer->color;
        c.a = Mathf::Lerp(start, end, t);
        spriteRenderer->color = c;
        co_await NextFrame{};
        t += Dt();
    }
}

void AnimationController::sortBy(std::vector<Ref<Transform>>& transforms, SortingType sortingType) {
    if (sortingType != SortingType::byX) return;
    for (std::size_t i = 0; i < transforms.size(); ++i)
        for (std::size_t j = 0; j < transforms.size(); ++j)
            if (transforms[i] && transforms[j] && transforms[i]->position().x <= transforms[j]->position().x)
                std::swap(transforms[i], transforms[j]);
}

void AnimationController::ArrayScaleAnimation(std::vector<Ref<Transform>>& transforms,
                                              SortingType sortingType, Component& mono, Vector3 finalScale,
                                              float speed, bool delete_, float interval, float wait,
                                              int audio) {
    // Reorders the caller's own list, and the order decides who starts first.
    sortBy(transforms, sortingType);
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        Ref<Transform> entry = transforms[i];
        Action done;
        if (delete_)
            done = [entry] {
                // QuarterSineScale runs this even when its target has gone, so the entry is tested
                // before its object is destroyed.
                if (entry) host::Destroy(entry->object());
            };
        // Start times are staggered by place: with interval 0.1 and wait 0.5 the third entry
        // begins at 0.7 s. The sound is played once per entry.
        mono.StartRoutine(QuarterSineScale(entry, finalScale, speed * 0.125f, std::move(done),
                                           float(i) * interval + wait, audio));
    }
}

void AnimationController::MoveTransfromInsted(Transform& transform1, Transform& transform2) {
    Vector3 p1 = transform1.position();
    transform1.SetPosition(transform2.position());
    transform2.SetPosition(p1);
}

} // namespace Animation
