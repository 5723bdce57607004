/*
 * Turns a held, moving finger into spray shots. Each frame the base class drags and tilts the
 * bottle, then the object under the nozzle decides what happens: dirty windows and the body get
 * drops, bubbles get popped. A window's `Durt::space` is its remaining drop budget, and
 * `windowsNum` falls by one when a budget runs out. `Update` and `SpreySet` both draw on these two
 * counters, so a change to one path affects the other. Releasing the finger doesn't finish the
 * tool at once: a routine on the host component waits up to a second before it calls the done
 * action.
 */
#include "workshop/wash/Sprey.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "workshop/Durt.h"
#include "workshop/wash/Brush.h"
#include "workshop/wash/Water.h"

using host::Vector3;

namespace {
// More drops than this under "Water" are not made: each one slides on its own and the
// dryer blows them away one by one.
constexpr int kMaxDrops = 30;

// A debug line: a held spray logs every frame.
void LogWindow(int windowsNum, float count) {
    std::ostringstream line;
    line << "Window" << windowsNum << "," << count;
    host::Log::Debug(line.str());
}
} // namespace

Sprey::Sprey(host::Transform& instument, host::Transform& waterPrefab, host::Component& mono,
             Action doneAction, host::Transform& car, host::Transform& icon, HowToPlay* howToPlay,
             GameSoundController* gameSoundController, host::Transform* costTab,
             std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)),
      waterPrefab(waterPrefab) {
    // A collider on the tool itself wins; the car's "Collider" object is only the fallback.
    if (auto* own = instument.object().GetComponent<host::Collider>())
        collider = *own;
    else if (host::SceneObject* body = TransformUtility::Find("Collider", &car))
        if (auto* c = body->GetComponent<host::Collider>()) collider = *c;
    if (instument.childCount() > 2)
        if (auto* p = instument.GetChild(2)->object().GetComponent<host::ParticleSystem>()) particle = *p;
    point = instument.FindChild("Point");
    if (host::SceneObject* w = TransformUtility::Find("Water", &car)) waterParent = w->transform();
    // The window count is taken once, here. From then on `windowsNum` is a countdown of windows
    // with budget left, not a live child count.
    windowsTransform = car.FindChild("windows");
    if (windowsTransform) {
        windowsNum = windowsTransform->childCount();
        for (host::Transform* w : windowsTransform->children())
            windows.emplace_back(w);
    }
    if (auto* a = instument.object().GetComponentInChildren<host::SpriteAnimator>(true)) {
        animator = *a;
        a->speed = 1;
    }
    host::Log::Info(car.object().name + " VVV");
    // This slot belongs to no single spray: the one built last sets it, even to an empty ref when
    // no collider was found.
    Water::collider() = collider;
    washingIntrument = WashingIntrument::spray;
}

// Both routines run on the host component and use this object, so they must end before it does.
Sprey::~Sprey() {
    inpurtUpCheker.Stop();
    spreySet_.Stop();
}

void Sprey::Start() {
    Instrument::Start();
    if (collider) collider->SetEnabled(true);
}

void Sprey::Hide() {
    Instrument::Hide();
    host::Log::Info("enum");
    // A put-away spray takes no input: no shots from the release second, no stale drag.
    inpurtUpCheker.Stop();
    spreySet_.Stop();
    drug = false;
}

void Sprey::Update() {
    Instrument::Update();
    bool held = host::Input::GetMouseButton(0);
    Vector3 v = GetPoint(Vector3(GetTouch().position));
    // Resetting the sample on a press makes the first distance zero, so the jump from the previous
    // touch doesn't count as movement.
    if (host::Input::GetMouseButtonDown(0)) lastPosition = v;
    // The sample moves on only after a drag, so slow movement adds up: at 0.06 units a frame the
    // first frame is ignored and the second, at 0.12, drags.
    if (held && Vector3::Distance(v, lastPosition) > 0.1f) {
        // Only a moving finger drags: the press itself is taken by the icon's hold.
        Drug(false);
        if (!drug) return;
        SpreyDrug(v);
        lastPosition = {v.x, v.y, 0};
    }
    // A finger that rests after a drag skips the block above but still gets here, so holding the
    // bottle in place keeps spraying.
    if (!drug || !held || !point) return;
    host::Collider* hit = ToolHitAt(point->position(), instument.get());
    if (!hit) return;
    const std::string& tag = hit->object().tag;
    if (tag == "windowsDurt") {
        host::Log::Debug("Sprey");
        // The loop in SpreySet(true) runs only while this flag is set.
        sprey = true;
        targetWindow = hit->transform();
        SpreyShot(true, targetWindow.get());
    } else if (tag == "Car") {
        targetWindow = hit->transform();
        // Kept apart from `targetWindow`, which may be a window by the time the finger lifts.
        lastBody_ = hit->transform();
        SpreyShot(false, targetWindow.get());
    } else if (tag == "Bubble") {
        Vector3 at = hit->transform().position();
        for (host::Collider* c : host::Physics::OverlapCircleAll({at.x, at.y}, 2))
            if (c->object().tag == "Bubble") // ClearBubble pops each bubble once
                ClearBubble(c->transform(), host::Random::Range(0.0f, 1.0f));
    }
}

// Tilts the bottle toward the last target, a tenth of the way per call. A target straight above
// the finger gives 90 - 90 + 45 = 45 degrees, one to the right gives 0 - 90 + 45 = -45. The clamp
// keeps the result between -45 and 135. Without a target the bottle turns back to zero.
void Sprey::SpreyDrug(Vector3 v) {
    if (!instument) return;
    host::Quaternion to = host::Quaternion::Identity();
    if (targetWindow) {
        Vector3 d = targetWindow->position() - v;
        d.z = 0;
        d = d.Magnitude() < 1e-5f ? Vector3::zero() : d / d.Magnitude();
        float a = std::atan2(d.y, d.x) * host::Mathf::Rad2Deg - 90;
        to = host::Quaternion::Euler(0, 0, std::clamp(a, -90.0f, 90.0f) + 45);
    }
    instument->SetRotation(host::Quaternion::Lerp(instument->rotation(), to, 0.1f));
}

// The timer runs down only in calls to this method, so time spent off a target doesn't count. With
// 0.2 s frames it goes 0.3, 0.1, -0.1, and the third call after a shot fires again. Sound and
// particles play even when `AddWater` then makes no drop.
void Sprey::SpreyShot(bool window, host::Transform* target) {
    if (spreyTimer > 0) {
        spreyTimer -= host::Time::deltaTime();
        return;
    }
    ShotEffects();
    spreyTimer = 0.3f;
    int drops = host::Random::Range(1, 3);
    for (int i = 0; i < drops; ++i)
        AddWater(window, target);
}

void Sprey::ShotEffects() {
    if (particle) particle->Emit(20);
    if (gameSoundController) gameSoundController->Play("spray");
    if (animator) animator->SetTrigger("sprey");
}

bool Sprey::DropsFull() const {
    if (windowsTransform && windowsTransform->childCount() > 30) return true;
    return waterParent && waterParent->childCount() >= kMaxDrops;
}

void Sprey::AddWater(bool window, host::Transform* target) {
    if (!target || !point || DropsFull()) return;
    auto* area = target->object().GetComponent<host::Collider>();
    auto nearNozzle = [&] {
        return point->position() + Vector3::right() * host::Random::Range(-1.0f, 1.0f) +
               Vector3::up() * host::Random::Range(-1.0f, 1.0f);
    };
    if (window) {
        Durt* d = target->object().GetComponent<Durt>();
        if (!d) return;
        // A used-up window takes no more drops and must return before the countdown below, or it
        // would be counted off twice. With `space` at 2, the second drop brings it to 0 and lowers
        // `windowsNum` once.
        if (d->space <= 0) {
            LogWindow(windowsNum, d->space);
            if (windowsNum < 1 && active) StopAnimator();
            return;
        }
        d->space -= 1;
        Vector3 p = nearNozzle();
        host::Vector2 at = area ? area->ClosestPoint({p.x, p.y}) : host::Vector2{p.x, p.y};
        MakeDrop({at.x, at.y, 0}, scaleCalculate(), true);
        if (d->space <= 0) windowsNum -= 1;
        LogWindow(windowsNum, d->space);
        // The last window only freezes the animation here; the done action waits for the release.
        if (windowsNum < 1 && active) StopAnimator();
        return;
    }
    if (!area) return;
    // The random point is pulled to the body's nearest point, then that point and its neighbours
    // one unit away on four sides must all lie inside, or this drop is skipped.
    Vector3 p = nearNozzle();
    host::Vector2 q = area->ClosestPoint({p.x, p.y});
    // Only well inside the body: a drop at its edge would hang in the air.
    for (host::Vector2 o : {host::Vector2{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}})
        if (!area->OverlapPoint({q.x + o.x, q.y + o.y})) return;
    MakeDrop({q.x, q.y, 0}, scaleCalculate(), true);
}

// Position and scale are set before activation, so the drop doesn't show at the template's size. A
// growing drop starts at zero and is scaled up by the animation.
host::Transform* Sprey::MakeDrop(Vector3 at, float scale, bool grow) {
    if (!waterPrefab || !waterParent || !mono) return nullptr;
    host::SceneObject& drop =
        host::Instantiate(waterPrefab->object(), at, host::Quaternion::Identity(), waterParent.get());
    drop.transform().SetPosition(at);
    drop.transform().SetLocalScale(grow ? Vector3::zero() : Vector3::one() * scale);
    drop.SetActive(true);
    if (grow) animation.ScaleMove(*mono, drop.transform(), Vector3::one() * scale, 1);
    return &drop.transform();
}

// A larger car gets smaller drops. A roll of 0.5 at car scale 4 gives 0.5 * 8 / 4 = 1; at scale 1
// it gives 4, cut to 2.4. The last factor comes after the clamp, so results can drop to 0.27.
float Sprey::scaleCalculate() const {
    float carScale = car ? car->lossyScale().x : 1;
    return std::clamp(host::Random::Range(0.1f, 1.0f) * 8 / carScale, 0.3f, 2.4f) *
           host::Random::Range(0.9f, 1.0f);
}

void Sprey::StopAnimator() {
    if (!animator) return;
    animator->ResetTrigger("sprey");
    animator->speed = 0;
}

// Replaces the base's immediate finish with a delayed one; another release starts the second over.
void Sprey::InputUp() {
    inpurtUpCheker.Stop();
    if (mono) inpurtUpCheker = mono->StartRoutine(InputUpCheck());
}

// `StopInstrument` sets `breaked` right after `InputUp`, which cuts this wait short and goes
// straight to the finish.
host::Routine Sprey::InputUpCheck() {
    float t = 0;
    while (t < 1 && !breaked) {
        co_await host::NextFrame{};
        if (breaked) break;
        t += host::Time::deltaTime();
        // Pressed again in the second after the release: a shot at the body, never at a window.
        if (host::Input::GetMouseButton(0)) SpreyShot(false, lastBody_.get());
    }
    host::Log::Info("UP");
    if (clicked && !isMoving && doneAction) doneAction();
    clicked = false;
}

void Sprey::HowToPlayInit() {
    host::Log::Info(std::to_string(windows.size()));
    if (!howToPlay || !instument) return;
    auto first = std::find_if(windows.begin(), windows.end(),
                              [](const host::Ref<host::Transform>& w) { return bool(w); });
    if (first == windows.end()) return;
    howToPlay->Clear(); // each activation shows this tool's gesture only
    howToPlay->AddTarget(*instument)->AddTarget((*first)->position() + Vector3{-3, 0, 0});
    howToPlay->AddScenario({3, 0, 0, 3, 1, 1});
}

// Ends the previous loop first, so two loops can't spend the same window's budget together.
host::RoutineHandle Sprey::SpreySet(bool window) {
    spreySet_.Stop();
    if (mono) spreySet_ = mono->StartRoutine(SpreySetRoutine(window));
    return spreySet_;
}

host::Routine Sprey::SpreySetRoutine(bool window) {
    auto used = [this] {
        Durt* d = targetWindow ? targetWindow->object().GetComponent<Durt>() : nullptr;
        return d && d->space <= 0;
    };
    if (!active || used()) co_return;
    bool first = true;
    while ((!window || sprey) && active && host::Input::GetMouseButton(0)) {
        ShotEffects();
        co_await host::WaitSeconds{0.2f};
        // The target can vanish or change during the wait, so it is read again here rather than
        // kept from before.
        if (!targetWindow || DropsFull()) continue;
        float carScale = car ? car->lossyScale().x : 1;
        Vector3 at = targetWindow->position() + Vector3::right() * host::Random::Range(-1.0f, 1.0f) +
                     Vector3::up() * host::Random::Range(-1.0f, 1.0f);
        at.z = 0;
        if (!window) {
            if (!first) MakeDrop(at, host::Random::Range(0.5f, 1.0f) * 3, false);
            first = false;
            continue;
        }
        Durt* d = targetWindow->object().GetComponent<Durt>();
        if (!d || d->space <= 0) continue;
        d->space -= 1;
        // Window drops shrink with the car's scale: at scale 2 they are 1.5 to 3. Body drops above
        // have that size at any scale.
        MakeDrop(at, host::Random::Range(0.5f, 1.0f) * 6 / carScale, false);
        if (d->space <= 0) windowsNum -= 1;
        // Unlike `AddWater`, this path calls the done action itself, without waiting for the
        // release.
        if (windowsNum <= 0 && active) {
            StopAnimator();
            if (doneAction) doneAction();
            co_return;
        }
    }
}
