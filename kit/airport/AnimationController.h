#pragma once
#include <functional>
#include <vector>

#include "kit/animation/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace Airplane::Animation {

enum class SortingType : int { none = 0, byX = 1, byY = 2 };

// The airport worlds' toolkit of timed motions. It keeps no state at all; its scales last
// speed / 5 s, play no sounds and settle within 0.01, and its move to a point always waits a
// frame and works in world space. What it shares with the app's toolkit it takes from there.
class AnimationController {
public:
    using ConditionFunction = std::function<bool()>;
    using PropertyAssinFunction = std::function<void(float f)>;
    using Action = std::function<void()>;

    // Quarter-sine scale over speed / 5 s; `audio` and `lerp` are not read.
    host::RoutineHandle ScaleMove(host::Component& mono, host::Transform& targetTransform,
                                  host::Vector3 Finalscale, float speed, Action action = nullptr,
                                  float Wait = 0, int audio = -1, bool lerp = false);
    // Scale at `speed` units per second (or by the fraction `speed` per frame with `lerp`).
    host::RoutineHandle ScaleMoveIE(host::Component& mono, host::Transform& targetTransform,
                                    host::Vector3 Finalscale, float speed, Action action = nullptr,
                                    float Wait = 0, int audio = -1, bool lerp = false, int r = 0);

    host::RoutineHandle MoveTo(host::Component& mono, host::Transform& targetTransform,
                               host::Vector3 position, float speed, Action action = nullptr,
                               bool local = false, float wait = 0, bool rotToZero = false);
    host::RoutineHandle MoveTo(host::Component& mono, host::Transform& targetTransform,
                               host::Transform& toObject, float speed, Action action = nullptr,
                               bool local = false, bool rotToZero = false);
    host::RoutineHandle MoveToBubble(host::Component& mono, host::Transform& targetTransform,
                                     host::Vector3 position, float speed, Action action = nullptr,
                                     bool local = false, float wait = 0);

    host::Routine WaitWhile(ConditionFunction func, Action action);
    void WaitWhile(host::Component& mono, ConditionFunction func, Action action);

    void PropertyAnimation(host::Component& mono, ConditionFunction conditionFunction,
                           PropertyAssinFunction propertyAssinFunction, float targetValue, float startValue,
                           float speed = 1, Action action = nullptr, float epsilon = 0.01f);

    host::RoutineHandle Shake(host::Transform& transform, float amp, host::Component& mono, float time,
                              int times, Action action, bool zero = false);
    host::RoutineHandle ShakePosition(host::Transform& transform, host::Vector3 amp, host::Component& mono,
                                      float speed, int times, Action action);
    host::Routine IEshakeRot(host::Transform& transform, float amp, Action action, float speed = 3,
                             int times = 2, bool zero = true);
    void SpriteAlpha(host::Component& mono, host::SpriteRenderer& spriteRenderer);
    // Delayed call in real time.
    host::RoutineHandle WaitFor(host::Component& mono, Action action, float time);

    // Staggered scales of speed x 0.125 s each, without sound.
    void ArrayScaleAnimation(std::vector<host::Ref<host::Transform>>& transforms, SortingType sortingType,
                             host::Component& mono, host::Vector3 finalScale, float speed,
                             bool delete_ = false, float interval = 0, float wait = 0, int audio = -1);

    void MoveTransfromInsted(host::Transform& transform1, host::Transform& transform2);

    // Up to five random swaps with the first piece (airport draggable pieces).
    template <class T> void RundomSort(std::vector<T>& dragebles, int h = 0) {
        ::Animation::AnimationController().RundomSort(dragebles, h);
    }

    // Endless 1.05 pulse; each leg is its own routine on `mono`.
    host::Routine ScaleBubbleMove(host::Transform& transform, host::Component& mono);
    // One hop of `height` over pi / speed seconds with a squash of constant intensity.
    host::Routine Jump(host::Transform& transform, float height = 1, float speed = 5, Action action = nullptr,
                       float intensity = 0.1f);

private:
    static host::Routine MoveToPoint(host::Ref<host::Transform> target, host::Vector3 position, float speed,
                                     Action action, bool local, float wait, bool rotToZero);
    static host::Routine ScaleBubbleMoveIE(host::Ref<host::Transform> transform,
                                           host::Ref<host::Component> mono);
    static host::Routine JumpIE(host::Ref<host::Transform> transform, float height, float speed,
                                Action action, float intensity);
};

} // namespace Airplane::Animation
