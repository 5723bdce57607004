/*
 * Plays a hint as nested routines: Cicle starts one Reader per pass, Reader turns each character
 * of the scenario into a step and waits for it, and the steps move, scale or ring the hand. Step
 * keeps the handle of the newest step in current_, which Up uses to stop its predecessor. The Self
 * type supplies the hooks reached through Me(), such as StyleHand, LegGoesOn and HideNow. The loop
 * depends on inCicle, so that flag has to be true before Cicle starts.
 */
#pragma once
// The shared hint steps. Included only by the hands' sources, which instantiate the core.
#include <algorithm>

#include "kit/hints/HintHand.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

template <class Self, class AnimatorT> void HintHand<Self, AnimatorT>::OnCreate() {
    // A hand object authored without its sprite child simply shows no fade.
    if (this->transform().childCount() > 0)
        spriteRenderer =
            this->transform().GetChild(0)->object().template GetComponent<host::SpriteRenderer>();
    // Up brings the hand back to this scale, so it is read before a scenario can start and change
    // it.
    if (hand) startScale = hand->localScale();
    Me().StyleHand();
    if (playOnAwake) this->StartRoutine(Me().Cicle(scenario));
}

template <class Self, class AnimatorT> host::Routine HintHand<Self, AnimatorT>::FadeInAndPlay(float speed) {
    float elapsed = 0;
    // At speed 5 the fade lasts 1 / 5 = 0.2 s, and after 0.1 s the alpha is 0.5.
    while (elapsed < 1 / speed) {
        if (spriteRenderer) {
            host::Color c = spriteRenderer->color;
            c.a = elapsed * speed;
            spriteRenderer->color = c;
        }
        co_await host::NextFrame{};
        elapsed += host::Time::deltaTime();
    }
    // The loop's last write is still below 1, so full opacity is set separately.
    if (spriteRenderer) {
        host::Color c = spriteRenderer->color;
        c.a = 1;
        spriteRenderer->color = c;
    }
    // The loop runs as a routine of its own, so a caller awaiting this fade is released once the
    // fade is over.
    this->StartRoutine(Cicle(scenario));
}

// --- scenario -----------------------------------------------------------------------------

template <class Self, class AnimatorT> host::Routine HintHand<Self, AnimatorT>::Cicle(std::string sc) {
    // The flag is tested between passes only: clearing it lets the pass under way read on to its
    // end.
    while (inCicle) {
        host::RoutineHandle reader = this->StartRoutine(Reader(sc));
        co_await host::WaitForRoutine{reader};
    }
}

template <class Self, class AnimatorT>
host::RoutineHandle HintHand<Self, AnimatorT>::Step(host::Routine step) {
    host::RoutineHandle h = this->StartRoutine(std::move(step));
    current_ = h;
    return h;
}

// The scenario is taken by value, so the coroutine keeps its own copy across the waits.
template <class Self, class AnimatorT> host::Routine HintHand<Self, AnimatorT>::Reader(std::string sc) {
    for (char ch : sc) {
        // Tested before each character, because the targets can move during a pass. Unless
        // howtosamePos is set, targets less than 0.5 apart, say at x = 0 and x = 0.4, hide the
        // hand and end the pass.
        if (!howtosamePos && target1 && target2 &&
            host::Vector3::Distance(target1->position(), target2->position()) < 0.5f) {
            if (hand) hand->object().SetActive(false);
            co_return;
        }
        switch (ch) {
        case '0': {
            host::RoutineHandle leg = Step(MoveTo(target1, 5));
            co_await host::WaitForRoutine{leg};
        } break;
        case '1': {
            host::RoutineHandle leg = Step(MoveTo(target2, 3));
            co_await host::WaitForRoutine{leg};
        } break;
        case '2': {
            host::RoutineHandle leg = Step(Down(5));
            co_await host::WaitForRoutine{leg};
        } break;
        case '3': {
            host::RoutineHandle leg = Step(Up(5));
            co_await host::WaitForRoutine{leg};
        } break;
        case '4': {
            host::RoutineHandle leg = Step(Click());
            co_await host::WaitForRoutine{leg};
        } break;
        case '5':
            Me().DigitFive();
            break;
        case '6': {
            host::RoutineHandle leg = Step(Me().BounceScaleing());
            co_await host::WaitForRoutine{leg};
        } break;
        default:
            break; // 7 to 9 (and anything else) show nothing
        }
    }
}

// Covers a share of the remaining distance each frame: at speed 5 and a 0.02 s frame the share is
// 0.1, so a gap of 2 becomes 1.8, then 1.62. Such steps get ever smaller, so the leg counts as
// done within 0.1 of the target.
template <class Self, class AnimatorT>
host::Routine HintHand<Self, AnimatorT>::MoveTo(host::Ref<host::Transform> target, float speed) {
    if (hideWhenNull && target && hand) hand->object().SetActive(true);
    if (!target || !hand) co_return;
    // The hand steers by the target's live position; this copy only serves to notice that the
    // target has moved. Unless howtosamePos is set, a shift of about 0.00001 units (1e-10 squared)
    // hides the hand and ends the leg.
    const host::Vector3 noted = target->position();
    while (target && Me().LegGoesOn() &&
           host::Vector3::Distance(hand->position(), target->position()) > 0.1f) {
        hand->SetPosition(host::Vector3::Lerp(hand->position(), target->position(),
                                              host::Mathf::Clamp01(speed * host::Time::deltaTime())));
        const bool moved = !howtosamePos && (target->position() - noted).SqrMagnitude() >= 9.9999994e-11f;
        if (moved || Me().LegBroken()) {
            Me().HideNow();
            co_return;
        }
        co_await host::NextFrame{};
    }
}

// Shrinks towards half of the scale found at the start, not half of startScale. A second Down
// without an Up between them therefore goes on from about 0.5 to about 0.25.
template <class Self, class AnimatorT> host::Routine HintHand<Self, AnimatorT>::Down(float speed) {
    if (!hand) co_return;
    const host::Vector3 h = hand->localScale();
    float elapsed = 0;
    while (elapsed < 1 / speed) {
        hand->SetLocalScale(h + (h * 0.5f - h) * host::Mathf::Clamp01(elapsed * speed));
        co_await host::NextFrame{};
        elapsed += host::Time::deltaTime();
    }
}

template <class Self, class AnimatorT> host::Routine HintHand<Self, AnimatorT>::Up(float speed) {
    // The step held as current is still the previous one: the new handle is stored after
    // this first step returns.
    this->StopRoutine(current_);
    if (!hand) co_return;
    const host::Vector3 h = hand->localScale();
    float elapsed = 0;
    while (elapsed < 1 / speed) {
        // The goal is startScale rather than twice the current scale, so one Up undoes several
        // Downs.
        hand->SetLocalScale(h + (startScale - h) * host::Mathf::Clamp01(elapsed * speed));
        co_await host::NextFrame{};
        elapsed += host::Time::deltaTime();
    }
}

template <class Self, class AnimatorT> host::Routine HintHand<Self, AnimatorT>::Click() {
    // Two rings 0.1 s apart. The wait follows each ring, so the step takes about 0.2 s even
    // without a prefab, and it does not wait for the ring animations.
    for (int i = 0; i < 2; ++i) {
        if (clickPrefab && hand) {
            host::SceneObject& ring =
                host::Instantiate(clickPrefab->object(), hand->position(), host::Quaternion::Identity());
            host::Ref<host::Transform> ringT(ring.transform());
            // Listed so that ClearRings can remove a ring whose animation has not finished.
            Clickcicles.push_back(ringT);
            ring.transform().SetLocalScale(host::Vector3::zero());
            if (auto* sr = ring.template GetComponentInChildren<host::SpriteRenderer>()) {
                host::Ref<host::SpriteRenderer> fade(sr);
                AnimatorT().PropertyAnimation(
                    *this, nullptr,
                    [fade](float f) {
                        if (!fade) return;
                        host::Color c = fade->color;
                        c.a = f;
                        fade->color = c;
                    },
                    0, sr->color.a, 7, nullptr, 0.01f);
            }
            // The callback runs after the step has moved on, so it holds Refs and tests both: the
            // hand component or the ring may be gone by then.
            host::Ref<Self> self(&Me());
            AnimatorT().ScaleMove(*this, ring.transform(), host::Vector3::one() * 0.5f, 2, [self, ringT] {
                if (self) std::erase(self->Clickcicles, ringT);
                if (ringT) host::Destroy(ringT->object());
            });
        }
        co_await host::WaitSeconds{0.1f};
    }
}

// --- hiding -------------------------------------------------------------------------------

template <class Self, class AnimatorT> void HintHand<Self, AnimatorT>::ClearRings() {
    for (auto& r : Clickcicles)
        if (r) host::Destroy(r->object());
    Clickcicles.clear();
}
