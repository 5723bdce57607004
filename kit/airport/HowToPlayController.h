#pragma once
#include <functional>
#include <string>
#include <vector>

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
class HowToPlayController : public host::Component {
public:
    using BoolReturnFunction = std::function<bool()>;

    // --- authored -----------------------------------------------------------------------
    host::Ref<host::Transform> hand;
    host::Ref<host::Transform> target1;
    host::Ref<host::Transform> target2;
    std::string scenario;
    bool howtosamePos = false;
    bool playOnAwake = false;
    std::function<void()> action;
    bool hideWhenNull = false;
    host::Ref<host::Transform> clickPrefab;
    bool handshow = true;
    host::Ref<host::Transform> select;
    bool fixedDistance = true;

    // --- state --------------------------------------------------------------------------
    bool inAnima = false;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    BoolReturnFunction clickAction; // kept for owners; the hand never calls it
    int click = 0;                  // presses since the last re-arm check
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

    void OnCreate() override;
    void OnFrame() override;

private:
    host::Routine Show(float speed);
    host::Routine Cicle(std::string sc);
    host::Routine Reader(std::string sc);
    host::Routine MoveTo(host::Ref<host::Transform> target, float speed);
    host::Routine Down(float speed);
    host::Routine Up(float speed);
    host::Routine Click();
    host::Routine BounceScaleing();
    host::RoutineHandle Step(host::Routine step);
    void WaitStep(float time);
    void ClearRings();
    bool TooFarApart() const;

    bool inCicle = true;
    host::Vector3 startScale{1, 1, 1};
    host::RoutineHandle current_;
    host::RoutineHandle pulseLeg_; // the running scale of a digit-6 pulse
    bool started = false;
    std::vector<host::Ref<host::Transform>> Clickcicles;
    std::function<void()> waitCor; // the re-arm loop's step
};

} // namespace Airplane
