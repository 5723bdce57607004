/*
 * Decides when the shared hint steps run. OnFrame counts idle time in t; past waitTime it calls
 * StartPlay, which sets inAnima and starts Show, and Show begins the scenario loop. A press starts
 * Hide, which ends the loop, clears inAnima and so lets the count run again. In oval mode, set up
 * by ButtonShow, the oval itself serves as the hand.
 */
#include "kit/hints/HowToPlayController.h"

#include <algorithm>

#include "kit/animation/AnimationController.h"
#include "kit/hints/HintHandSteps.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace host;

void HowToPlayController::StyleHand() {
    if (spriteRenderer) spriteRenderer->sortingLayerName = "hand";
}

void HowToPlayController::DigitFive() {
    if (target1 && hand) hand->SetPosition(target1->position());
}

void HowToPlayController::HideNow() {
    // Started as a separate routine, so the MoveTo leg that calls this can end on its own.
    StartRoutine(Hide(5));
}

void HowToPlayController::HowToPlayInit(Component*) {
    waitTime = 5;
}

void HowToPlayController::Stop() {
    StopAllRoutines();
    SetEnabled(false);
}

void HowToPlayController::StopWait() {
    // The idle count lives in OnFrame and not in a routine, so it is not reset here.
    StopAllRoutines();
}

// --- idle timer ---------------------------------------------------------------------------

void HowToPlayController::OnFrame() {
    // The first hint comes after waitTime = 5 s; Hide then raises the wait to 8 s, or to 6 s in
    // oval mode. While a hint shows, t rests at 0, so presses still reach this branch.
    if (t <= waitTime) {
        if (!inAnima) t += Time::deltaTime();
        if (Input::GetMouseButtonDown(0)) {
            t = 0;
            StartRoutine(Hide(5));
            if (scenario == "6" && target1)
                Animation::AnimationController().ScaleMove(*this, *target1, Vector3::one(), 1);
        }
    } else if (!inAnima) {
        StartPlay();
        t = 0;
    }
}

// --- showing ------------------------------------------------------------------------------

void HowToPlayController::StartPlay() {
    if (inAnima) return;
    Log::Info("sdfadsfa");
    if (onOval && oval && !target1) {
        oval->object().SetActive(false);
        StartRoutine(Hide(5));
        return;
    }
    if (hand) hand->object().SetActive(true);
    started = true;
    inAnima = true;
    if (object().activeInHierarchy()) StartRoutine(Show(5));
}

Routine HowToPlayController::Show(float speed) {
    // Set before the loop starts, because Hide cleared it and Cicle would otherwise end at once.
    inCicle = true;
    if (!hand || !target1) {
        if (!target1 && hand) hand->object().SetActive(false);
        co_return;
    }
    Log::Info("Show");
    hand->object().SetActive(true);
    hand->SetPosition(target1->position());
    // Undoes the shrinking that the last Hide left behind.
    hand->SetLocalScale(Vector3::one());
    if (onOval) {
        if (oval) oval->object().SetActive(true);
        StartRoutine(Cicle(scenario));
        co_return;
    }
    co_await FadeInAndPlay(speed);
}

// --- scenario -----------------------------------------------------------------------------

Routine HowToPlayController::BounceScaleing() {
    // Makes digit 6 last a frame, so a pass of the oval's scenario "6" has a wait in it.
    co_await NextFrame{};
}

// --- hiding -------------------------------------------------------------------------------

Routine HowToPlayController::Hide(float speed) {
    // With no hint showing, a press changes nothing here: the wait and the targets stay as they
    // are.
    if (!inAnima) co_return;
    click = 0;
    inCicle = false;
    waitTime = 8;
    if (onOval) {
        waitTime = 6;
        if (oval) oval->object().SetActive(false);
        // The target is used up: StartPlay shows no oval again until target1 is set anew.
        target2 = target1;
        target1 = nullptr;
    } else if (hand) {
        const Vector3 h = hand->localScale();
        float elapsed = 0;
        while (elapsed < 1 / speed) {
            if (hand) hand->SetLocalScale(h * (1 - Mathf::Clamp01(elapsed * speed)));
            co_await NextFrame{};
            elapsed += Time::deltaTime();
        }
    }
    inAnima = false;
    if (hand) hand->object().SetActive(false);
    if (action) action();
    ClearRings();
    // Comes last, since this routine is among those stopped. The rings are cleared before it,
    // because stopping can cut off the animation whose callback removes them.
    StopAllRoutines();
}

void HowToPlayController::ButtonShow() {
    inAnima = false;
    hand = oval;
    scenario = "6";
    if (oval && target1) {
        // The oval is attached to target1, so that target must be set before this call.
        oval->SetParent(target1.get(), false);
        oval->SetLocalPosition(Vector3::zero());
    } else {
        Log::Warning("HowToPlayController: oval mode without an oval or a first target");
    }
    onOval = true;
}

// The step templates are compiled here for this hand, where the hooks and the full
// AnimationController are known.
template class HintHand<HowToPlayController, Animation::AnimationController>;
