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

// The hint hand: after the player has been idle a while it shows a hand playing a digit
// scenario between `target1` and `target2`, and hides at the next press. Digits: 0 move to
// target1, 1 move to target2, 2 press, 3 release, 4 two tap rings, 5 jump to target1,
// 6 wait a frame, 7 to 9 nothing.
class HowToPlayController : public host::Component {
public:
    using BoolReturnFunction = std::function<bool()>;

    // --- authored -----------------------------------------------------------------------
    host::Ref<host::Transform> hand;
    host::Ref<host::Transform> target1;
    host::Ref<host::Transform> target2;
    host::Ref<host::Transform> oval;
    std::string scenario;
    bool howtosamePos = false;
    bool playOnAwake = false;
    std::function<void()> action;
    bool hideWhenNull = false;
    host::Ref<host::Transform> clickPrefab;

    // --- state --------------------------------------------------------------------------
    bool inAnima = false;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    BoolReturnFunction clickAction; // kept for owners; the hand never calls it
    int click = 0;
    bool onOval = false;

    void StartPlay();
    host::Routine Hide(float speed);
    void ButtonShow();
    void HowToPlayInit(host::Component* mono);
    void Stop();
    void StopWait();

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
    // Starts a scenario step, holds it as the current step and hands it back to wait on.
    host::RoutineHandle Step(host::Routine step);
    void ClearRings();

    bool inCicle = true;
    host::Vector3 startScale{1, 1, 1};
    host::RoutineHandle current_;
    bool started = false;
    std::vector<host::Ref<host::Transform>> Clickcicles;
    std::function<void()> waitCor; // not used
    float waitTime = 5;
    float t = 0;
};
