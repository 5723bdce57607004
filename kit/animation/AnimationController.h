#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace Animation {

enum class SortingType : int { none = 0, byX = 1, byY = 2 };

// The app's toolkit of timed motions. Each operation runs a routine on the host component
// `mono` (or hands it back unstarted); the routines keep what they need, so a toolkit object
// may be dropped right after the call. It holds one flag: whether its press feedback runs.
class AnimationController {
public:
    using ConditionFunction = std::function<bool()>;
    using PropertyAssinFunction = std::function<void(float f)>;
    using Action = std::function<void()>;

    AnimationController() = default;

    bool inAnimation() const { return *inAnimation_; }

    // Quarter-sine scale over speed x 0.125 s.
    host::RoutineHandle ScaleMove(host::Component& mono, host::Transform& targetTransform,
                                  host::Vector3 Finalscale, float speed, Action action = nullptr,
                                  float Wait = 0, int audio = -1, bool lerp = false);
    // Scale at `speed` units per second (or by the fraction `speed` per frame with `lerp`).
    host::RoutineHandle ScaleMoveIE(host::Component& mono, host::Transform& targetTransform,
                                    host::Vector3 Finalscale, float speed, Action action = nullptr,
                                    float Wait = 0, int audio = -1, bool lerp = false, int r = 0);
    host::RoutineHandle ButtonClickAnimation(host::Component& mono, host::Transform& transform,
                                             Action OnDone = nullptr);
    host::Routine Rotate(host::Transform& transform, host::Vector3 angle, float speed);
    host::RoutineHandle WaitWhile(host::Component& mono, ConditionFunction Condition, Action OnDone);
    host::Routine IEWaitWhile(ConditionFunction Condition, Action OnDone);

    host::RoutineHandle MoveTo(host::Component& mono, host::Transform& targetTransform,
                               host::Vector3 position, float speed, Action action = nullptr,
                               bool local = false, float wait = 0, bool rotToZero = false);
    // Starts the move index x 0.01 s of real time later; the handle is the delay's.
    host::RoutineHandle MoveTo(host::Component& mono, host::SpriteRenderer& spriteRenderer,
                               host::Vector3 position, float speed, Action action = nullptr,
                               bool local = false, float wait = 0, bool rotToZero = false, int index = 0);
    host::RoutineHandle MoveTo(host::Component& mono, host::Transform& targetTransform,
                               host::Transform& toObject, float speed, Action action = nullptr,
                               bool local = false, bool rotToZero = false);
    host::RoutineHandle MoveToBubble(host::Component& mono, host::Transform& targetTransform,
                                     host::Vector3 position, float speed, Action action = nullptr,
                                     bool local = false, float wait = 0);
    host::Routine BounceScale(host::Transform& transform);

    void PropertyAnimation(host::Component& mono, ConditionFunction conditionFunction,
                           PropertyAssinFunction propertyAssinFunction, float targetValue, float startValue,
                           float speed = 1, Action action = nullptr, float epsilon = 0.01f);

    // Squash and stretch.
    host::Routine Shake(host::Transform& transform, float height = 1, float speed = 5,
                        Action action = nullptr, float intensity = 0.1f, int cycles = 1);
    // Rotation wobble; `time` is the blend rate per second.
    host::RoutineHandle Shake(host::Transform& transform, float amp, host::Component& mono, float time,
                              int times, Action action, bool zero = false);
    host::RoutineHandle ShakePosition(host::Transform& transform, host::Vector3 amp, host::Component& mono,
                                      float speed, int times, Action action);
    host::Routine IEshakeRot(host::Transform& transform, float amp, Action action, float speed = 3,
                             int times = 2, bool zero = true);

    void SpriteAlpha(host::Component& mono, host::SpriteRenderer& spriteRenderer);
    // The app's delayed call, in real time.
    host::RoutineHandle WaitFor(host::Component& mono, Action action, float time);

    void ArrayScaleAnimation(std::vector<host::Ref<host::Transform>>& transforms, SortingType sortingType,
                             host::Component& mono, host::Vector3 finalScale, float speed,
                             bool delete_ = false, float interval = 0, float wait = 0, int audio = -1);

    void MoveTransfromInsted(host::Transform& transform1, host::Transform& transform2);
    // Two draggable pieces: also their start positions, so a piece sent back returns to its new place.
    template <class Piece, class = std::enable_if_t<!std::is_base_of_v<host::Transform, Piece>>>
    void MoveTransfromInsted(Piece& transform1, Piece& transform2) {
        host::Transform& a = TransformOf(transform1);
        host::Transform& b = TransformOf(transform2);
        host::Vector3 pa = a.position();
        a.SetPosition(b.position());
        b.SetPosition(pa);
        transform1.startPosition = a.position();
        transform2.startPosition = b.position();
    }

    // Up to five random swaps with the first piece.
    template <class T> void RundomSort(std::vector<T>& dragebles, int h = 0) {
        if (h > 4) return;
        for (std::size_t i = 0; i < dragebles.size(); ++i) {
            if (host::Random::Range(0, 2) == 1) continue;
            auto& item = Deref(dragebles[i]);
            auto& first = Deref(dragebles[0]);
            host::Transform& ti = TransformOf(item);
            host::Transform& t0 = TransformOf(first);
            host::Vector3 pi = ti.position();
            ti.SetPosition(t0.position());
            t0.SetPosition(pi);
            item.startPosition = ti.position();
            first.startPosition = t0.position();
            RundomSort(dragebles, h + 1);
            return;
        }
    }

    // The scale steps that the airport toolkit runs too, with its own timing. After `Wait`
    // seconds sound `audio` plays (-1: none), then a quarter-sine scale over `duration` s.
    static host::Routine QuarterSineScale(host::Ref<host::Transform> target, host::Vector3 Finalscale,
                                          float duration, Action action, float Wait, int audio);
    // After `Wait` seconds and sound `audio`, `speed` units per second (or the fraction `speed`
    // per frame with `lerp`) until within `settle`, then the exact scale.
    static host::Routine SteadyScale(host::Ref<host::Transform> target, host::Vector3 Finalscale, float speed,
                                     Action action, float Wait, int audio, bool lerp, float settle);

private:
    template <class X> static auto& Deref(X& x) {
        if constexpr (std::is_pointer_v<X> || requires { x.operator->(); })
            return *x;
        else
            return x;
    }
    template <class P> static host::Transform& TransformOf(P& piece) {
        auto& t = piece.transform;
        if constexpr (std::is_base_of_v<host::Transform, std::remove_cvref_t<decltype(t)>>)
            return t;
        else
            return *t;
    }

    static host::Routine IEButtonClickAnimation(std::shared_ptr<bool> flag, host::Ref<host::Component> mono,
                                                host::Ref<host::Transform> transform, Action OnDone);
    static host::Routine RotateIE(host::Ref<host::Transform> transform, host::Vector3 angle, float speed);
    static host::Routine WaitWhileIE(ConditionFunction Condition, Action OnDone);
    static host::Routine MoveToPoint(host::Ref<host::Transform> target, host::Vector3 position, float speed,
                                     Action action, bool local, float wait, bool rotToZero);
    static host::Routine MoveToObject(host::Ref<host::Transform> target, host::Ref<host::Transform> toObject,
                                      float speed, Action action, bool local, bool rotToZero);
    static host::Routine IEMoveToBubble(host::Ref<host::Transform> target, host::Vector3 position,
                                        float speed, Action action, float wait, float amp = 1,
                                        float ampSpeed = 10);
    static host::Routine BounceScaleIE(host::Ref<host::Transform> transform);
    static host::Routine IEPropertyAnimator(PropertyAssinFunction assign, float targetValue, float startValue,
                                            float speed, Action action, float epsilon);
    static host::Routine SquashIE(host::Ref<host::Transform> transform, float speed, Action action,
                                  float intensity, int cycles);
    static host::Routine IEshake(host::Ref<host::Transform> transform, float amp, float speed, int times,
                                 Action action, bool zero);
    static host::Routine IEShakePosition(host::Ref<host::Transform> transform, host::Vector3 amp, float speed,
                                         int times, Action action);
    static host::Routine IEshakeRotIE(host::Ref<host::Transform> transform, float amp, Action action,
                                      float speed, bool zero);
    static host::Routine IEAlphaAnimate(host::Ref<host::SpriteRenderer> spriteRenderer, float start = 0,
                                        float end = 1);
    static host::Routine WaitForIe(Action action, float time);
    static void sortBy(std::vector<host::Ref<host::Transform>>& transforms, SortingType sortingType);
    static void PlaySound(int audio);

    // Shared with the press feedback routines, which may outlive this object.
    std::shared_ptr<bool> inAnimation_ = std::make_shared<bool>(false);
};

} // namespace Animation
