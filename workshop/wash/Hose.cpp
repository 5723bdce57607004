/*
 * Showers the car by itself once picked. Start launches the routine Shower, which every half
 * second drops water at a random spot on each target collider until its count is used up. TurnOff
 * is the one way out, for the natural end, StopInstrument and ForceHide alike, and turnedOn keeps
 * a stop from running it twice. The drops go under the car's "Water" holder, where the dryer later
 * collects them.
 */
#include "workshop/wash/Hose.h"

#include <string>

#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "workshop/wash/WashingGiraff.h"
#include "workshop/wash/Water.h"

using host::Vector3;

namespace {
host::Collider* ColliderOf(const host::Transform* car) {
    host::SceneObject* found = car ? TransformUtility::Find("Collider", car) : nullptr;
    return found ? found->GetComponent<host::Collider>() : nullptr;
}
} // namespace

Hose::Hose(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
           host::Transform& icon, host::Transform& waterPrefab, HowToPlay* howToPlay,
           GameSoundController* gameSoundController, WashingGiraff* washingGiraff, host::Transform* costTab,
           std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)),
      waterPrefab(waterPrefab) {
    washingIntrument = WashingIntrument::water;
    if (auto* p = instument.object().GetComponentInChildren<host::ParticleSystem>(true)) particleSystem = *p;
    if (host::SceneObject* water = TransformUtility::Find("Water", &car)) waterParent = water->transform();
    if (washingGiraff) this->washingGiraff = *washingGiraff;
    // With a car list the passes cover each listed car; without one they fall back on this car's
    // own collider.
    if (!cars.empty()) {
        for (auto& c : cars)
            if (auto* listed = ColliderOf(c.get())) arrayList.emplace_back(*listed);
    } else if (auto* own = ColliderOf(&car)) {
        collider = *own;
    }
}

Hose::~Hose() {
    *alive_ = false;
    particleDelay_.Stop();
    bubbleDelay_.Stop();
    showerCorutine.Stop();
}

// The counters are zeroed even when the pick is refused. A refusal because another tool is in
// process sets blocked, which the next Show uses up instead of bringing the hose out.
void Hose::Start() {
    useTime = 0;
    coin = 0;
    if (inAnimation()) return;
    if (inProcess()) {
        blocked = true;
        active = false; // a refused tool takes no input
        return;
    }
    // The base takes the one-tool rule, restarts the price and reports the pick.
    Instrument::Start();
    // Rebuilt at each pick: appending would add one more drop per car and pass every time.
    arrayList.clear();
    for (auto& c : cars)
        if (auto* listed = ColliderOf(c.get())) arrayList.emplace_back(*listed);
    if (mono) {
        auto alive = alive_;
        // StopInstrument doesn't cancel this delay, so turnedOn is tested when it fires; otherwise
        // a shower stopped within 0.2 s would still start its particles.
        particleDelay_ = animation.WaitFor(
            *mono,
            [this, alive] {
                if (*alive && turnedOn) PlayParticles(true);
            },
            0.2f);
        showerCorutine = mono->StartRoutine(Shower());
    }
    if (gameSoundController) gameSoundController->LoopPlay(ShowerClip());
}

void Hose::Show() {
    if (inAnimation()) return;
    if (blocked) {
        blocked = false;
        return;
    }
    if (instument) instument->object().SetActive(true);
}

void Hose::Hide() {}

host::Routine Hose::Shower() {
    inProcess() = true;
    turnedOn = true;
    host::Log::Info("WaterShower");
    // A pass costs 1 with listed cars and 2 without. A count of 5 gives five passes (2.5 s) in the
    // first case and three (5, 3, 1) in the second, 1.5 s.
    int count = host::Random::Range(5, 12);
    auto alive = alive_;
    bubbleDelay_ = animation.WaitFor(
        *mono,
        [this, alive] {
            if (*alive) ClearBubbles();
        },
        1.0f);
    if (washingGiraff) washingGiraff->StartWathering();
    SwitchWaterCollider(true);
    do {
        co_await host::WaitSeconds{0.5f};
        if (!arrayList.empty()) {
            host::Log::Info(std::to_string(arrayList.size()) + ",Count");
            for (auto& listed : arrayList)
                if (listed) CreateWaterAtCollider(*listed);
            count -= 1;
        } else {
            if (collider) CreateWaterAtCollider(*collider);
            count -= 2;
        }
    } while (count > 0);
    // Emptied before TurnOff, since the routine is ending by itself and has nothing left to stop.
    showerCorutine = {};
    TurnOff(true);
}

// The done action runs before inProcess is released, so code it calls still sees the wash as
// taken. With runDone false the rest of the cleanup is the same.
void Hose::TurnOff(bool runDone) {
    turnedOn = false;
    PlayParticles(false);
    if (washingGiraff) washingGiraff->StopWathering();
    if (runDone && doneAction) doneAction();
    if (gameSoundController) {
        gameSoundController->StopLoop(ShowerClip());
        gameSoundController->ClearLoop();
    }
    inProcess() = false;
    SwitchWaterCollider(false);
}

// Breaking off a shower still runs the done action, unlike the dryer's stop.
void Hose::StopInstrument() {
    host::Log::Info("StopInstrument ");
    if (!turnedOn) return;
    showerCorutine.Stop();
    showerCorutine = {};
    TurnOff(true);
}

void Hose::ForceHide() {
    // The station stops its routines at hand-back; a shower cut off there must not leave the
    // giraffe watering, the drops' collider on, the sound looping or the wash locked.
    particleDelay_.Stop();
    bubbleDelay_.Stop();
    if (!turnedOn) return;
    showerCorutine.Stop();
    showerCorutine = {};
    TurnOff(false);
}

// Picks a random point, moves it to the nearest point of the collider and makes a drop there if it
// passes the inside test. A failed test or a missing prefab, holder or mono makes no drop, and the
// pass still counts.
void Hose::CreateWaterAtCollider(host::Collider& target) {
    Vector3 p = PointInArea(&target, Vector3::zero());
    host::Vector2 q = target.ClosestPoint({p.x, p.y});
    host::Transform* parent = target.transform().parent();
    host::Log::Info(std::string("1+") + (parent ? parent->object().name : std::string()));
    bool inside = target.OverlapPoint(q);
    if (!inside) {
        // Second chance for a point that tests as outside: it is accepted when its four neighbours
        // one unit away are inside. For (2, 3) these are (2, 4), (2, 2), (1, 3) and (3, 3).
        inside = target.OverlapPoint({q.x, q.y + 1}) && target.OverlapPoint({q.x, q.y - 1}) &&
                 target.OverlapPoint({q.x - 1, q.y}) && target.OverlapPoint({q.x + 1, q.y});
    }
    if (!inside || !waterPrefab || !waterParent || !mono) return;
    host::SceneObject& drop = host::Instantiate(waterPrefab->object(), Vector3{q.x, q.y, 0},
                                                host::Quaternion::Identity(), waterParent.get());
    // The final scale lies between 1.5 and 3, the same on all axes.
    animation.ScaleMove(*mono, drop.transform(), Vector3::one() * 3 * host::Random::Range(0.5f, 1.0f), 1);
    drop.SetActive(true);
    host::Log::Info("2");
}

void Hose::PlayParticles(bool on) {
    if (!particleSystem) return;
    for (auto* p : particleSystem->object().GetComponentsInChildren<host::ParticleSystem>(true)) {
        if (on)
            p->Play();
        else
            p->Stop();
    }
}

host::AudioClip Hose::ShowerClip() const {
    return gameSoundController ? gameSoundController->GetClip("shower") : nullptr;
}

// The collider is a static of Water, shared by all drops, so one switch serves them all; it may
// not be set.
void Hose::SwitchWaterCollider(bool on) {
    if (Water::collider()) Water::collider()->SetEnabled(on);
}
