#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/hints/HintHand.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace Airplane {

// The airport game's hint hand. A re-arm loop shows the hint every few seconds when the
// player pressed at most once meanwhile; targets farther apart than 5 are not demonstrated.
// Digits: 0 move to target1, 1 move to target2, 2 press, 3 release, 4 two tap rings,
// 6 pulse target1, 5 and 7 to 9 nothing. With `handshow` false a select highlight shows
// instead and no scenario plays.
namespace Animation {
class AnimationController;
}
class HowToPlayController;
using HowToPlayHand = ::HintHand<HowToPlayController, Animation::AnimationController>;

class HowToPlayController : public HowToPlayHand {
public:
    // --- authored -----------------------------------------------------------------------
    bool handshow = true;
    host::Ref<host::Transform> select;
    bool fixedDistance = true;

    // --- state --------------------------------------------------------------------------
    // `click` counts the presses since the last re-arm check.
    host::Vector3 scalebleTargetScale;

    void StartPlay();
    void Stop(bool enabled);
    void StopWait();
    host::Routine Hide(float speed, bool force);
    void Sethide(bool force);
    void HowToPlayInit(host::Component* mono, float time);
    void runInit(float time);
    void ClearTargets();
    void SetSameTarget(host::Transform* target);
    void SetTarget(host::Transform* target1, host::Transform* target2);

    void OnFrame() override;

private:
    friend HowToPlayHand;

    host::Routine Show(float speed);
    host::Routine BounceScaleing();
    void WaitStep(float time);
    bool TooFarApart() const;

    // Hooks of the shared steps.
    bool LegGoesOn() const { return target1 && target2 && hand; }
    bool LegBroken() const { return fixedDistance && TooFarApart(); }
    void HideNow();

    host::RoutineHandle pulseLeg_; // the running scale of a digit-6 pulse
    std::function<void()> waitCor; // the re-arm loop's step
};

} // namespace Airplane
