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

// What the app's and the airport's hint hands share: the authored fields, the digit reader
// and its legs (move, press, release, tap rings). `Self` is the hand; where the two differ the
// core calls a hook on it, resolved at compile time. `AnimatorT` runs the rings' timed moves.
//
// The member definitions live in HintHandSteps.h; each hand's source instantiates them.
template <class Self, class AnimatorT> class HintHand : public host::Component {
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

    // --- state --------------------------------------------------------------------------
    bool inAnima = false;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    BoolReturnFunction clickAction; // kept for owners; the hand never calls it
    int click = 0;

    void OnCreate() override;

protected:
    host::Routine Cicle(std::string sc);
    host::Routine Reader(std::string sc);
    host::Routine MoveTo(host::Ref<host::Transform> target, float speed);
    host::Routine Down(float speed);
    host::Routine Up(float speed);
    host::Routine Click();
    // Shows the hand at full colour over 1 / speed s, then plays the scenario.
    host::Routine FadeInAndPlay(float speed);
    // Starts a scenario step, holds it as the current step and hands it back to wait on.
    host::RoutineHandle Step(host::Routine step);
    void ClearRings();

    // --- hooks (the hand hides the ones it needs) ----------------------------------------
    void StyleHand() {}                      // once the sprite is found
    void DigitFive() {}                      // digit 5
    bool LegGoesOn() const { return true; }  // a move leg's extra loop condition
    bool LegBroken() const { return false; } // a move leg ends and hides the hand

    bool inCicle = true;
    host::Vector3 startScale{1, 1, 1};
    host::RoutineHandle current_;
    bool started = false;
    std::vector<host::Ref<host::Transform>> Clickcicles;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};
