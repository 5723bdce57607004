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

// The hint hand: after the player has been idle a while it shows a hand playing a digit
// scenario between `target1` and `target2`, and hides at the next press. Digits: 0 move to
// target1, 1 move to target2, 2 press, 3 release, 4 two tap rings, 5 jump to target1,
// 6 wait a frame, 7 to 9 nothing.
namespace Animation {
class AnimationController;
}
class HowToPlayController;
using HowToPlayHand = HintHand<HowToPlayController, Animation::AnimationController>;

class HowToPlayController : public HowToPlayHand {
public:
    // --- authored -----------------------------------------------------------------------
    host::Ref<host::Transform> oval;

    // --- state --------------------------------------------------------------------------
    bool onOval = false;

    void StartPlay();
    host::Routine Hide(float speed);
    void ButtonShow();
    void HowToPlayInit(host::Component* mono);
    void Stop();
    void StopWait();

    void OnFrame() override;

private:
    friend HowToPlayHand;

    host::Routine Show(float speed);
    host::Routine BounceScaleing();

    // Hooks of the shared steps.
    void StyleHand();
    void DigitFive();
    void HideNow();

    std::function<void()> waitCor; // not used
    float waitTime = 5;
    float t = 0;
};
