/*
 * Runs the life of a wash tool: it comes out of its icon, follows the finger, charges stars while
 * in use and flies back. `Start` claims a process slot shared by the tools, and must come before
 * `Show` once a tool has been put away, because the landing clears `active`. `Show` then tells a
 * tap from a hold, `Drug` moves the tool, and a release in `Update` leads through `InputUp` and
 * the done action to `Hide`, which frees the slot. Bubble pops use a shared claim list, so two
 * tools can't pop the same bubble.
 */
#include "workshop/wash/WashTool.h"

#include <algorithm>
#include <cmath>

#include "driving/car/CarBaseController.h"
#include "kit/utility/Helpers.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "services/AnalyticsGameEmpty.h"

using host::Vector3;

namespace {
// Kept on the host rather than in a tool, so the tools see one process slot and one list of
// claimed bubbles.
struct InstrumentState {
    bool inProcess = false;
    bool inAnimation = false;
    const void* holder = nullptr; // the tool whose Start set inProcess; compared, never used
    host::Ref<StarLockManager> starLockManager;
    std::vector<host::Ref<host::SceneObject>> popping; // bubbles claimed by a pop under way
};
InstrumentState& Shared() {
    return host::Host::Current().State<InstrumentState>();
}
} // namespace

bool& Instrument::inProcess() {
    return Shared().inProcess;
}
bool& Instrument::inAnimation() {
    return Shared().inAnimation;
}
host::Ref<StarLockManager>& Instrument::starLockManager() {
    return Shared().starLockManager;
}

// Dead and inactive entries are dropped before the search, so a bubble that went back to the pool
// doesn't count as claimed through an old entry.
bool Instrument::TakenForPop(const host::SceneObject& bubble) {
    auto& popping = Shared().popping;
    // Back in the pool (inactive) the claim has done its work.
    std::erase_if(popping, [](const host::Ref<host::SceneObject>& b) { return !b || !b->activeSelf(); });
    return std::any_of(popping.begin(), popping.end(),
                       [&](const host::Ref<host::SceneObject>& b) { return b.get() == &bubble; });
}

// The claim is made before any animation starts, so a second request for the same bubble fails at
// once. Switching the collider off takes the bubble out of later hit tests.
bool Instrument::TakeBubbleForPop(host::SceneObject& bubble) {
    if (TakenForPop(bubble) || !bubble.Alive() || !bubble.activeSelf()) return false;
    Shared().popping.emplace_back(bubble);
    if (auto* c = bubble.GetComponent<host::CircleCollider>()) c->SetEnabled(false);
    bubble.tag = "";
    return true;
}

// Drops only the claim. Collider and tag stay as they are until `SetBubbles` or `BubblesEnable`
// restores them.
void Instrument::ReleaseBubbleForPop(host::SceneObject& bubble) {
    std::erase_if(Shared().popping,
                  [&](const host::Ref<host::SceneObject>& b) { return !b || b.get() == &bubble; });
}

Instrument::Instrument(host::Component& mono, host::Transform& instument, host::Transform& car,
                       host::Transform& icon, Action doneAction, HowToPlay* howToPlay,
                       GameSoundController* gameSoundController, host::Transform*,
                       std::shared_ptr<BubblePool> pool)
    : instument(instument), car(car), Icon(icon), mono(mono) {
    if (howToPlay) this->howToPlay = *howToPlay;
    if (gameSoundController) this->gameSoundController = *gameSoundController;
    active = true;
    if (host::SceneObject* m = TransformUtility::Find("Mask", &car))
        if (auto* mask = m->GetComponent<host::SpriteMask>()) spriteMask = *mask;
    // Callbacks keep a copy of this flag because they can run after the tool is destroyed; they
    // must check it before touching a member.
    auto alive = alive_;
    this->doneAction = [this, alive, action = std::move(doneAction)] {
        if (action) action();
        // The action may destroy the tool, so the flag is read after it, not before.
        if (*alive) Hide();
    };
    // Tools share bubbles only when they are given the same pool; without one, the tool gets a
    // pool of its own with no templates.
    objectPool_ = pool ? std::move(pool)
                       : std::make_shared<BubblePool>(
                             std::vector<std::pair<std::string, host::Ref<EmptyMono>>>{}, &mono);
    if (!starLockManager()) {
        if (auto* found = host::FindComponent<StarLockManager>()) starLockManager() = *found;
    }
}

// The flag falls before anything is stopped, so animation callbacks still pending on the host
// return early.
Instrument::~Instrument() {
    *alive_ = false;
    showingCoroutine.Stop();
    movingCoroutine.Stop();
    hidingCoroutine.Stop();
    for (auto& r : bubbleRoutines_)
        r.Stop();
    // A pop stopped half way leaves its bubble free for the next one.
    for (auto& b : claimed_)
        if (b) ReleaseBubbleForPop(*b);
    // A later tool could be given the same address and pass for the holder. `inProcess` isn't
    // changed here; with no holder on record, any tool's `ReleaseProcess` can clear it.
    if (HoldsProcess()) Shared().holder = nullptr;
}

bool Instrument::HoldsProcess() const {
    return Shared().holder == this;
}

void Instrument::ReleaseProcess() {
    InstrumentState& s = Shared();
    // A tool never releases the rule that another tool holds.
    if (s.holder && s.holder != this) return;
    s.inProcess = false;
    s.holder = nullptr;
}

void Instrument::Start() {
    // The flag alone decides, so even the tool that holds the slot is refused if it starts again
    // without a release in between.
    if (inProcess()) {
        blocked = true;
        active = false; // a refused tool takes no input
        return;
    }
    inProcess() = true;
    Shared().holder = this;
    blocked = false; // an old refusal must not keep the tool at its icon for good
    usingTime = useTime = 0;
    coin = 0;
    drug = isMoving = clicked = breaked = false;
    active = true;
    BubblesEnable(true);
    if (car) {
        if (auto* polygon = car->object().GetComponentInChildren<host::PolygonCollider>())
            carCenter = polygon->bounds().center;
    }
    AnalyticsGameEmpty::instant().SendWashingButtonAnalytics(washingIntrument);
}

void Instrument::Show() {
    // A refused tool stays at its icon; the refusal stays on record for the tools that read it.
    if (showingCoroutine.State() || !active || blocked) return;
    if (!instument || !Icon || !mono) return;
    isMoving = true;
    usingTime = 0;
    Icon->object().SetActive(false);
    instument->SetPosition(Icon->position());
    instument->object().SetActive(true);
    instument->SetLocalScale(Vector3::one());
    animation.ScaleMove(*mono, *instument, Vector3::one(), 1);
    // Replaces the centre `Start` took from the car's polygon; the tap flight ends one unit to the
    // left of this point.
    carCenter = mono->transform().position();
    inAnimation() = true;

    auto alive = alive_;
    Action tap = [this, alive] {
        if (!*alive) return;
        // `isMoving` is cleared as soon as the flight starts, so `active` is what keeps `Drug`
        // from pulling the tool during it.
        active = false;
        movingCoroutine =
            animation.MoveTo(*mono, *instument, carCenter + Vector3{-1, 0, 0}, 10, [this, alive] {
                if (!*alive) return;
                HowToPlayActivate();
                active = true;
                inAnimation() = false;
                showingCoroutine = {};
            });
        isMoving = false;
    };
    Action hold = [this, alive] {
        if (!*alive) return;
        isMoving = false;
        HowToPlayActivate();
        active = true;
        inAnimation() = false;
        // The real press happened frames ago, so it is passed in as `true`. `active` and
        // `isMoving` must already be set, or `Drug` would return without catching the tool.
        Drug(true);
        if (mono)
            animation.WaitFor(
                *mono,
                [this, alive] {
                    if (*alive) showingCoroutine = {};
                },
                0.2f);
    };
    showingCoroutine = mono->StartRoutine(ShowRoutine(std::move(tap), std::move(hold)));
}

// With 0.04 s frames, a button still down is counted 0.04, 0.08, 0.12 and then taken as a hold; a
// release seen at 0.08 is a tap.
host::Routine Instrument::ShowRoutine(Action tap, Action hold) {
    float t = host::Time::deltaTime();
    co_await host::NextFrame{};
    while (host::Input::GetMouseButton(0) && t < 0.1f) {
        t += host::Time::deltaTime();
        co_await host::NextFrame{};
    }
    // A release in the frame right after the 0.1 s mark runs both, tap first.
    if (!host::Input::GetMouseButton(0)) {
        host::Log::Info("Clicked");
        tap();
    }
    if (t >= 0.1f) {
        host::Log::Info("Holded");
        hold();
    }
}

void Instrument::Drug(bool pressed) {
    bool pressStarts = host::Input::GetMouseButtonDown(0) || pressed;
    // A tool that came out by a tap is caught while it flies back and taken into use again.
    if (pressStarts && isMoving && movingCoroutine.State()) {
        movingCoroutine.Stop();
        movingCoroutine = {};
        active = true;
        isMoving = false;
        // `Hide` gave the slot up when the fly-back began, which is why `Start` can succeed here.
        // If another tool has claimed it since, `Start` clears `active` and the check below ends
        // the call.
        Start();
    }
    if (!active || isMoving || !instument) return;
    Vector3 finger = GetPoint(Vector3(GetTouch().position));
    if (pressStarts) {
        delta = instument->position() - finger;
        if (Vector3::Distance(finger, instument->position()) < 20) {
            hidingCoroutine.Stop();
            hidingCoroutine = {};
            drug = true;
        }
    }
    if (host::Input::GetMouseButtonUp(0)) {
        drug = false;
    } else if (drug) {
        // Closes half the gap per call: with the finger 8 units away, the tool moves 4, then 2,
        // then 1.
        instument->SetPosition(Vector3::Lerp(instument->position(), finger, 0.5f));
        Vector3 iconScale = Icon ? Icon->localScale() : Vector3::one();
        float height = float(std::max(1, host::Screen::height()));
        // The tool grows toward the top and bottom of the screen. At icon scale 1 and height 1000,
        // a finger at 750 gives 1 + 2 * 0.25 = 1.5; mid-screen gives 1. The minimum height of 1
        // prevents a division by zero.
        float k = iconScale.x + 2 * std::fabs(GetTouch().position.y / height - 0.5f);
        Vector3 scale = instument->localScale();
        // A step above 1 would overshoot the target scale after a long frame.
        float step = std::clamp(host::Time::deltaTime(), 0.0f, 1.0f);
        instument->SetLocalScale(scale + (iconScale * k - scale) * step);
    }
}

void Instrument::Update() {
    GetCost();
    if (host::Input::GetMouseButton(0) && !clicked) {
        clicked = true;
        usingTime = 0;
    } else if (host::Input::GetMouseButtonUp(0)) {
        InputUp();
    }
}

// A release while the tool is moving uses up the click without finishing the tool.
void Instrument::InputUp() {
    if (!clicked) return;
    if (!isMoving && doneAction) doneAction();
    clicked = false;
}

void Instrument::StopInstrument() {
    InputUp();
    breaked = true;
}

void Instrument::Hide() {
    BubblesEnable(false);
    // Freed at the start of the fly-back, so the next tool can start without waiting for this one
    // to land.
    ReleaseProcess();
    isMoving = true;
    used = true;
    movingCoroutine.Stop();
    hidingCoroutine.Stop();
    if (instument && Icon && mono) {
        auto alive = alive_;
        hidingCoroutine = animation.MoveTo(*mono, *instument, *Icon, 9, [this, alive] {
            if (!*alive || !instument || !Icon || !mono) return;
            // The scale-back is part of the fly-back: a catch stops it too.
            hidingCoroutine = animation.ScaleMove(*mono, *instument, Icon->localScale(), 1, [this, alive] {
                if (!*alive) return;
                if (instument) instument->object().SetActive(false);
                if (Icon) Icon->object().SetActive(true);
                isMoving = false;
                movingCoroutine = {};
                // Put away: no input until the station starts it again, and no rule held.
                active = false;
                // `ReleaseProcess` would also clear a slot with no holder on record; the check
                // limits the landing to this tool's own claim.
                if (HoldsProcess()) ReleaseProcess();
            });
        });
    }
    if (howToPlay) howToPlay->Deactiveate();
}

// With short frames the first step costs nothing, because `useTime` is still under 0.2 when `coin`
// becomes 1. Later steps come as `useTime` passes 1, 2 and so on, so 2.5 seconds of use asks for
// two stars. A tool that isn't the recorded holder doesn't count time.
void Instrument::GetCost() {
    InstrumentState& s = Shared();
    if (!s.inProcess || (s.holder && s.holder != this)) return;
    if (useTime > float(coin)) {
        coin += 1;
        // The answer is not needed: a short wallet leaves the tool working, for free.
        if (useTime > 0.2f && starLockManager()) starLockManager()->BuyUsage(1);
    }
    useTime += host::Time::deltaTime();
}

void Instrument::ClearSpendingTimer() {
    useTime = 0;
    coin = 0;
}

// A real touch wins over the mouse. The mouse fallback sets only the position; the other fields
// keep the values of the last touch.
host::Touch Instrument::GetTouch() {
    if (host::Input::touchCount() > 0) {
        lastTouch = host::Input::GetTouch(0);
    } else {
        Vector3 m = host::Input::mousePosition();
        lastTouch.position = {m.x, m.y};
    }
    return lastTouch;
}

Vector3 Instrument::GetPoint(Vector3 screen) {
    host::Camera* camera = host::Camera::main();
    // Without a main camera the screen coordinates are returned unconverted.
    if (!camera) return {screen.x, screen.y, 0};
    Vector3 p = camera->ScreenToWorldPoint(screen);
    p.z = 0;
    return p;
}

Vector3 Instrument::PointInArea(host::Collider* collider, Vector3 defoult) {
    return RandomPointInCollider(collider, defoult);
}

host::Transform* Instrument::BubbleHolder() const {
    if (!car) return nullptr;
    auto* controller = car->object().GetComponent<CarBaseController>();
    if (!controller && car->parent()) controller = car->parent()->object().GetComponent<CarBaseController>();
    return controller ? controller->bubbles.get() : nullptr;
}

void Instrument::SetBubbles() {
    host::Transform* holder = BubbleHolder();
    if (!holder) return;
    holder->object().tag = "Bubble";
    for (int i = 0; i < holder->childCount(); ++i) {
        host::SceneObject& bubble = holder->GetChild(i)->object();
        // Restoring the tag or collider of a claimed bubble would let tools hit it again in the
        // middle of its pop.
        if (TakenForPop(bubble)) continue; // on its way back to the pool
        if (!bubble.GetComponent<host::CircleCollider>()) bubble.AddComponent<host::CircleCollider>();
        bubble.tag = "Bubble";
    }
}

void Instrument::BubblesEnable(bool on) {
    // Runs first so that each unclaimed bubble has a collider to switch.
    SetBubbles();
    host::Transform* holder = BubbleHolder();
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i) {
        host::SceneObject& bubble = holder->GetChild(i)->object();
        if (TakenForPop(bubble)) continue;
        if (auto* c = bubble.GetComponent<host::CircleCollider>()) c->SetEnabled(on);
        bubble.tag = "Bubble";
    }
}

void Instrument::ClearBubbles() {
    host::Transform* holder = BubbleHolder();
    if (!holder) return;
    // The children are copied first, so a bubble leaving the holder can't shift the indices.
    std::vector<host::Transform*> bubbles;
    for (int i = 0; i < holder->childCount(); ++i)
        bubbles.push_back(holder->GetChild(i));
    for (auto* b : bubbles)
        ClearBubble(*b, host::Random::Range(0.0f, 1.0f));
}

void Instrument::ClearBubble(host::Transform& bubble, float wait) {
    if (!mono || !TakeBubbleForPop(bubble.object())) return;
    std::erase_if(bubbleRoutines_, [](const host::RoutineHandle& h) { return !h.Running(); });
    std::erase_if(claimed_, [](const host::Ref<host::SceneObject>& b) { return !b; });
    // The destructor uses this list to free bubbles whose pop never finished.
    claimed_.emplace_back(bubble.object());
    bubbleRoutines_.push_back(
        mono->StartRoutine(ClearBubbleRoutine(host::Ref<host::Transform>(bubble), wait)));
}

host::Routine Instrument::ClearBubbleRoutine(host::Ref<host::Transform> bubble, float wait) {
    co_await host::WaitSeconds{wait};
    if (!bubble || !mono) co_return;
    auto alive = alive_;
    // Swells the bubble to 1.3 times its size, so 2 becomes 2.6, then retires it. This animation
    // isn't in `bubbleRoutines_`, so the destructor doesn't stop it and the callback relies on the
    // flag.
    animation.ScaleMove(*mono, *bubble, bubble->localScale() * 1.3f, 5, [this, alive, bubble] {
        if (!*alive || !bubble) return;
        host::SceneObject& object = bubble->object();
        // Another path may have returned it meanwhile (and the pool handed it out again).
        bool mine = object.activeSelf() && TakenForPop(object);
        // Comes after `mine` is read, since releasing would make that test false, and before the
        // pool gets the bubble, so it can be handed out again unclaimed.
        ReleaseBubbleForPop(object);
        std::erase_if(claimed_,
                      [&](const host::Ref<host::SceneObject>& b) { return !b || b.get() == &object; });
        if (!mine) return;
        if (auto* pooled = bubble->object().GetComponent<EmptyMono>(); pooled && objectPool_)
            objectPool_->Destroy("Bubbles", host::Ref<EmptyMono>(*pooled), 0);
        bubble->object().SetActive(false);
        bubblesCount -= 1;
    });
}

void Instrument::HowToPlayActivate() {
    if (!howToPlay) return;
    // The targets are set up again on each activation, because the tool and its goals may have
    // moved.
    HowToPlayInit();
    howToPlay->Active();
}
