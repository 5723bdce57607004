/*
 * Shows a hint on a timer and takes it away when the player presses. The init and target setters
 * enter runInit, whose WaitStep waits, calls StartPlay unless there were too many presses, and
 * schedules itself again. StartPlay checks the targets and starts Show, which hands over to the
 * shared hint steps; a press seen in OnFrame starts Hide. The two sides meet in inAnima: StartPlay
 * raises it and Hide lowers it, so a hint on display is not started twice.
 */
#include "kit/airport/HowToPlayController.h"

#include <algorithm>

#include "kit/airport/AnimationController.h"
#include "kit/hints/HintHandSteps.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace host;

namespace Airplane {

void HowToPlayController::HideNow() {
    StartRoutine(Hide(5, false));
}

void HowToPlayController::Stop(bool enabled) {
    StopAllRoutines();
    SetEnabled(enabled);
}

void HowToPlayController::StopWait() {
    StopAllRoutines();
}

// With `force` the fade-out runs even while inAnima is false, so its closing steps, such as
// `action`, still happen.
void HowToPlayController::Sethide(bool force) {
    StartRoutine(Hide(5, force));
}

void HowToPlayController::HowToPlayInit(Component*, float) {
    runInit(6);
}

void HowToPlayController::ClearTargets() {
    target1 = nullptr;
    target2 = nullptr;
    StartRoutine(Hide(5, false));
}

// One transform in both slots passes StartPlay's second-target test and gives a distance of 0, so
// the hint is not held back.
void HowToPlayController::SetSameTarget(Transform* target) {
    Log::Info("Set Target: " + (target ? target->object().name : std::string("none")));
    target1 = target;
    target2 = target;
    // Ends the wait already running; runInit would otherwise add a second loop beside it, and both
    // would keep re-arming.
    StopAllRoutines();
    runInit(6);
}

void HowToPlayController::SetTarget(Transform* first, Transform* second) {
    target1 = first;
    target2 = second;
    StopAllRoutines();
    runInit(6);
}

// --- re-arm loop --------------------------------------------------------------------------

void HowToPlayController::runInit(float time) {
    waitCor = [this, time] { WaitStep(time); };
    waitCor();
}

void HowToPlayController::WaitStep(float time) {
    Log::Info("How To play");
    Ref<HowToPlayController> self(this);
    Animation::AnimationController().WaitFor(
        *this,
        [self, time] {
            if (!self) return;
            Log::Info(std::to_string(self->click));
            if (self->click <= 1) self->StartPlay();
            // StartPlay switches objects on and starts routines, which may end this component, so
            // the Ref is tested again before `click` is written.
            if (!self) return;
            self->click = 0;
            self->WaitStep(time);
        },
        time);
}

// --- frame step ---------------------------------------------------------------------------

void HowToPlayController::OnFrame() {
    if (Input::GetMouseButtonDown(0)) {
        StartRoutine(Hide(5, false));
        if (scenario == "6" && target1) {
            // A pulse leg still growing would outlast the restore and leave the target enlarged.
            StopRoutine(pulseLeg_);
            Animation::AnimationController().ScaleMove(*this, *target1, scalebleTargetScale, 1);
        }
        click += 1;
    }
    // Holds in each frame the button is down, so rings that appear during a long press go too.
    if (Input::GetMouseButton(0)) ClearRings();
}

// --- showing ------------------------------------------------------------------------------

bool HowToPlayController::TooFarApart() const {
    // A missing target counts as near enough here, and exactly 5 units still passes.
    return target1 && target2 && Vector3::Distance(target1->position(), target2->position()) > 5;
}

void HowToPlayController::StartPlay() {
    if (inAnima) return;
    if (fixedDistance && target1) {
        // The distance test needs both targets: a lone first target is not demonstrated.
        if (!target2) {
            Log::Warning("HowToPlayController: no second target, hint not shown");
            return;
        }
        if (TooFarApart()) return;
    }
    if (hand) hand->object().SetActive(true);
    started = true;
    inAnima = true;
    Log::Info("How To play Show");
    if (object().activeInHierarchy()) {
        StartRoutine(Show(5));
        // Hidden again until a move step shows it (hideWhenNull).
        if (hand) hand->object().SetActive(false);
    }
}

Routine HowToPlayController::Show(float speed) {
    inCicle = true;
    Log::Info("How To play Show1");
    if (scenario == "6") {
        if (handshow) StartRoutine(Cicle(scenario));
        co_return;
    }
    if (!handshow) {
        if (select) select->object().SetActive(true);
        co_return;
    }
    if (!hand || !target1) co_return;
    hand->object().SetActive(true);
    hand->SetPosition(target1->position());
    // Hide shrinks the hand toward zero and does not restore it, so the scale is reset before the
    // next fade-in.
    hand->SetLocalScale(Vector3::one());
    co_await FadeInAndPlay(speed);
}

// --- scenario -----------------------------------------------------------------------------

Routine HowToPlayController::BounceScaleing() {
    if (!target1) co_return;
    Ref<Transform> t = target1;
    const Vector3 s = t->localScale();
    // Kept outside the routine so that OnFrame can restore the resting scale when a press cuts the
    // pulse short.
    scalebleTargetScale = s;
    pulseLeg_ = Animation::AnimationController().ScaleMove(*this, *t, s * 1.05f, 2);
    co_await WaitForRoutine{pulseLeg_};
    if (!t) co_return;
    pulseLeg_ = Animation::AnimationController().ScaleMove(*this, *t, s, 2);
    co_await WaitForRoutine{pulseLeg_};
}

// --- hiding -------------------------------------------------------------------------------

Routine HowToPlayController::Hide(float speed, bool force) {
    // Unforced, a press with no hint on display ends here and leaves `click` as it is.
    if (!inAnima && !force) co_return;
    if (!handshow) {
        inAnima = false;
        if (select) select->object().SetActive(false);
        co_return;
    }
    click = 0;
    inCicle = false;
    if (hand) {
        const Vector3 h = hand->localScale();
        float elapsed = 0;
        // The shrink lasts 1 / speed seconds: at speed 5 that is 0.2 s, and at 0.1 s the factor is
        // 1 - 0.5 = 0.5.
        while (elapsed < 1 / speed) {
            if (hand) hand->SetLocalScale(h * (1 - Mathf::Clamp01(elapsed * speed)));
            co_await NextFrame{};
            elapsed += Time::deltaTime();
        }
    }
    // Lowered only after the shrink, so a re-arm check during it cannot start a new hint on the
    // same hand.
    inAnima = false;
    if (hand) hand->object().SetActive(false);
    if (select) select->object().SetActive(false);
    if (action) action();
    ClearRings();
    StopRoutine(current_);
}

} // namespace Airplane

// Instantiates the shared template's members in this source file, where both argument types are
// complete.
template class HintHand<Airplane::HowToPlayController, Airplane::Animation::AnimationController>;
