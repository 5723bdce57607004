#include "kit/hints/HowToPlayController.h"

#include <algorithm>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace host;

void HowToPlayController::OnCreate() {
    // A hand object authored without its sprite child simply shows no fade.
    if (transform().childCount() > 0)
        spriteRenderer = transform().GetChild(0)->object().GetComponent<SpriteRenderer>();
    if (hand) startScale = hand->localScale();
    if (spriteRenderer) spriteRenderer->sortingLayerName = "hand";
    if (playOnAwake) StartRoutine(Cicle(scenario));
}

void HowToPlayController::HowToPlayInit(Component*) {
    waitTime = 5;
}

void HowToPlayController::Stop() {
    StopAllRoutines();
    SetEnabled(false);
}

void HowToPlayController::StopWait() {
    StopAllRoutines();
}

// --- idle timer ---------------------------------------------------------------------------

void HowToPlayController::OnFrame() {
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
    inCicle = true;
    if (!hand || !target1) {
        if (!target1 && hand) hand->object().SetActive(false);
        co_return;
    }
    Log::Info("Show");
    hand->object().SetActive(true);
    hand->SetPosition(target1->position());
    hand->SetLocalScale(Vector3::one());
    if (onOval) {
        if (oval) oval->object().SetActive(true);
        StartRoutine(Cicle(scenario));
        co_return;
    }
    float elapsed = 0;
    while (elapsed < 1 / speed) {
        if (spriteRenderer) {
            Color c = spriteRenderer->color;
            c.a = elapsed * speed;
            spriteRenderer->color = c;
        }
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
    if (spriteRenderer) {
        Color c = spriteRenderer->color;
        c.a = 1;
        spriteRenderer->color = c;
    }
    StartRoutine(Cicle(scenario));
}

// --- scenario -----------------------------------------------------------------------------

Routine HowToPlayController::Cicle(std::string sc) {
    while (inCicle) {
        RoutineHandle reader = StartRoutine(Reader(sc));
        co_await WaitForRoutine{reader};
    }
}

RoutineHandle HowToPlayController::Step(Routine step) {
    RoutineHandle h = StartRoutine(std::move(step));
    current_ = h;
    return h;
}

Routine HowToPlayController::Reader(std::string sc) {
    for (char ch : sc) {
        if (!howtosamePos && target1 && target2 &&
            Vector3::Distance(target1->position(), target2->position()) < 0.5f) {
            if (hand) hand->object().SetActive(false);
            co_return;
        }
        switch (ch) {
        case '0': {
            host::RoutineHandle leg = Step(MoveTo(target1, 5));
            co_await WaitForRoutine{leg};
        } break;
        case '1': {
            host::RoutineHandle leg = Step(MoveTo(target2, 3));
            co_await WaitForRoutine{leg};
        } break;
        case '2': {
            host::RoutineHandle leg = Step(Down(5));
            co_await WaitForRoutine{leg};
        } break;
        case '3': {
            host::RoutineHandle leg = Step(Up(5));
            co_await WaitForRoutine{leg};
        } break;
        case '4': {
            host::RoutineHandle leg = Step(Click());
            co_await WaitForRoutine{leg};
        } break;
        case '5':
            if (target1 && hand) hand->SetPosition(target1->position());
            break;
        case '6': {
            host::RoutineHandle leg = Step(BounceScaleing());
            co_await WaitForRoutine{leg};
        } break;
        default:
            break; // 7 to 9 (and anything else) show nothing
        }
    }
}

Routine HowToPlayController::MoveTo(Ref<Transform> target, float speed) {
    if (hideWhenNull && target && hand) hand->object().SetActive(true);
    if (!target || !hand) co_return;
    const Vector3 noted = target->position();
    while (target && Vector3::Distance(hand->position(), target->position()) > 0.1f) {
        hand->SetPosition(
            Vector3::Lerp(hand->position(), target->position(), Mathf::Clamp01(speed * Time::deltaTime())));
        if (!howtosamePos && (target->position() - noted).SqrMagnitude() >= 9.9999994e-11f) {
            StartRoutine(Hide(5));
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine HowToPlayController::Down(float speed) {
    if (!hand) co_return;
    const Vector3 h = hand->localScale();
    float elapsed = 0;
    while (elapsed < 1 / speed) {
        hand->SetLocalScale(h + (h * 0.5f - h) * Mathf::Clamp01(elapsed * speed));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
}

Routine HowToPlayController::Up(float speed) {
    // The step held as current is still the previous one: the new handle is stored after
    // this first step returns.
    StopRoutine(current_);
    if (!hand) co_return;
    const Vector3 h = hand->localScale();
    float elapsed = 0;
    while (elapsed < 1 / speed) {
        hand->SetLocalScale(h + (startScale - h) * Mathf::Clamp01(elapsed * speed));
        co_await NextFrame{};
        elapsed += Time::deltaTime();
    }
}

Routine HowToPlayController::Click() {
    for (int i = 0; i < 2; ++i) {
        if (clickPrefab && hand) {
            SceneObject& ring = Instantiate(clickPrefab->object(), hand->position(), Quaternion::Identity());
            Ref<Transform> ringT(ring.transform());
            Clickcicles.push_back(ringT);
            ring.transform().SetLocalScale(Vector3::zero());
            if (auto* sr = ring.GetComponentInChildren<SpriteRenderer>()) {
                Ref<SpriteRenderer> fade(sr);
                Animation::AnimationController().PropertyAnimation(
                    *this, nullptr,
                    [fade](float f) {
                        if (!fade) return;
                        Color c = fade->color;
                        c.a = f;
                        fade->color = c;
                    },
                    0, sr->color.a, 7, nullptr, 0.01f);
            }
            Animation::AnimationController().ScaleMove(*this, ring.transform(), Vector3::one() * 0.5f, 2,
                                                       [this, ringT] {
                                                           std::erase(Clickcicles, ringT);
                                                           if (ringT) host::Destroy(ringT->object());
                                                       });
        }
        co_await WaitSeconds{0.1f};
    }
}

Routine HowToPlayController::BounceScaleing() {
    co_await NextFrame{};
}

// --- hiding -------------------------------------------------------------------------------

void HowToPlayController::ClearRings() {
    for (auto& r : Clickcicles)
        if (r) host::Destroy(r->object());
    Clickcicles.clear();
}

Routine HowToPlayController::Hide(float speed) {
    if (!inAnima) co_return;
    click = 0;
    inCicle = false;
    waitTime = 8;
    if (onOval) {
        waitTime = 6;
        if (oval) oval->object().SetActive(false);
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
    StopAllRoutines();
}

void HowToPlayController::ButtonShow() {
    inAnima = false;
    hand = oval;
    scenario = "6";
    if (oval && target1) {
        oval->SetParent(target1.get(), false);
        oval->SetLocalPosition(Vector3::zero());
    } else {
        Log::Warning("HowToPlayController: oval mode without an oval or a first target");
    }
    onOval = true;
}
