/*
 * Runs one visit of the dryer over the car. Show places it above its working place and lowers it;
 * on arrival the routine DryCar blows the drops off one at a time and then calls HideThe, which
 * flies it up and runs the done action. trunedOn ties the parts together: the blowing loop, the
 * wind visuals and StopInstrument all go by it. Start has to come before Show, because it gathers
 * the points the drops fly to. Callbacks check a shared alive flag before they touch the dryer,
 * and showing_ records that this dryer holds the animation flag.
 */
#include "workshop/wash/Dryer.h"

#include <string>

#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "workshop/DurtController.h"
#include "workshop/wash/Shine.h"
#include "workshop/wash/Water.h"

using host::Vector3;

namespace {
// Looks at direct children only and returns the first match; a null parent or no match gives null.
host::Transform* ChildNamed(const host::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->object().name == name) return parent->GetChild(i);
    return nullptr;
}

// A blown drop follows its point until it reaches it; it stops when either goes.
host::Routine FlyTo(host::Ref<host::Transform> drop, host::Ref<host::Transform> point, float speed,
                    std::function<void()> arrived) {
    // Both refs are tested again each frame, since either object may be destroyed while the
    // routine waits. At speed 20 and a frame of 0.02 s the drop moves at most 0.4 units.
    while (drop && point && Vector3::Distance(drop->position(), point->position()) > 0.05f) {
        drop->SetPosition(
            Vector3::MoveTowards(drop->position(), point->position(), speed * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
    // Closes the last gap of up to 0.05. The arrived callback runs even when the drop or the point
    // has gone, so it has to check the drop itself.
    if (drop && point) drop->SetPosition(point->position());
    if (arrived) arrived();
}
} // namespace

Dryer::Dryer(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
             Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController, Shine* shine,
             host::Transform* costTab, std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)),
      shine(shine) {
    washingIntrument = WashingIntrument::dryer;
    if (host::SceneObject* w = TransformUtility::Find("windows", &car)) windows = w->transform();
    // The drops' holder may sit deeper than a direct child, as the hose and spray find it.
    if (host::SceneObject* w = TransformUtility::Find("Water", &car)) waterParent = w->transform();
    if (auto* d = car.object().GetComponentInChildren<DurtController>(true)) durt = *d;
}

// Pending callbacks hold their own copy of the alive_ pointer, so they can still read false once
// the members are gone.
Dryer::~Dryer() {
    *alive_ = false;
    descent_.Stop();
    ascent_.Stop();
    dryingCorutine.Stop();
}

bool Dryer::Shining() const {
    return shine && shine->shining;
}

// Refuses the pick while the shine runs. Otherwise the points are collected afresh, since
// appending would list 3 points as 6 at the second pick and keep refs from the first.
void Dryer::Start() {
    if (Shining()) return;
    Instrument::Start();
    points.clear();
    if (instument) {
        if (host::Transform* holder = ChildNamed(instument.get(), "Points"))
            for (int i = 0; i < holder->childCount(); ++i)
                points.emplace_back(*holder->GetChild(i));
        if (host::Transform* w = ChildNamed(instument.get(), "Winds")) wind = *w;
        if (host::Transform* m = ChildNamed(instument.get(), "WindsMask")) windMask = *m;
    }
    // A ForceHide that cuts off the flight after a stop leaves this set; uncleared, it would
    // swallow the next visit's done action.
    breaked = false;
}

void Dryer::Show() {
    if (blocked) {
        blocked = false; // the refused pick shows nothing
        return;
    }
    // A pick while the shine runs does nothing; its Start has already said no.
    if (inAnimation() || Shining() || !instument || !mono) return;
    // Taken before the first movement and held through descent, drying and ascent; HideThe's
    // arrival or ForceHide gives it back.
    inAnimation() = true;
    showing_ = true;
    startPosition = {0.79f, -1.3f, 0};
    // The working place is local but the lift of 5 is in world units. Under an unscaled, unrotated
    // parent, y goes from -1.3 to 3.7 before the descent brings it back.
    instument->SetLocalPosition(startPosition);
    instument->SetPosition(instument->position() + Vector3::up() * 5);
    instument->object().SetActive(true);
    instument->SetLocalScale(Vector3::one());
    ScaleIcons(Vector3::zero());
    auto alive = alive_;
    // trunedOn stays false until the dryer has landed, so a StopInstrument during the descent
    // returns without effect.
    descent_ = animation.MoveTo(
        *mono, *instument, startPosition, 10,
        [this, alive] {
            if (!*alive || !mono) return;
            trunedOn = true;
            dryingCorutine = mono->StartRoutine(DryCar());
        },
        true);
}

// The wind and its mask follow trunedOn every frame, so code that flips the flag needn't touch
// them.
void Dryer::Update() {
    GetCost();
    if (wind) wind->object().SetActive(trunedOn);
    if (windMask) windMask->object().SetActive(trunedOn);
}

// Takes inProcess for the whole drying and doesn't release it at the end; that is left to Hide or
// ForceHide.
host::Routine Dryer::DryCar() {
    inProcess() = true;
    if (gameSoundController) gameSoundController->LoopPlay(DryClip());
    co_await host::WaitSeconds{1};

    // The list is a snapshot taken after the first second: drops added later are not blown, and
    // children without a Water component are left out.
    waterInCar.clear();
    int children = 0;
    std::string holderParent;
    if (waterParent) {
        children = waterParent->childCount();
        if (host::Transform* p = waterParent->parent()) holderParent = p->object().name;
        for (int i = 0; i < children; ++i)
            if (auto* drop = waterParent->GetChild(i)->object().GetComponent<Water>())
                waterInCar.emplace_back(*drop);
    }
    host::Log::Info(std::to_string(children) + " " + holderParent + " " + std::to_string(waterInCar.size()));
    auto alive = alive_;
    // This timer's handle is not kept, so it runs on even if the drying is stopped; the alive
    // check covers the case where the dryer itself has gone.
    animation.WaitFor(
        *mono,
        [this, alive] {
            if (*alive) ClearBubbles();
        },
        0.5f);

    // One drop every 0.2 s: ten drops take 2 s, plus a second before and a second after. A drop
    // that went meanwhile is skipped without a wait.
    for (std::size_t i = 0; i < waterInCar.size() && trunedOn; ++i) {
        host::Log::Info(std::to_string(waterInCar.size()) + "." + std::to_string(i));
        if (!waterInCar[i]) continue;
        BlowAway(waterInCar[i]);
        co_await host::WaitSeconds{0.2f};
    }

    co_await host::WaitSeconds{1};
    // Whatever is left after the last second is destroyed, even a drop still in flight.
    for (auto& drop : waterInCar)
        if (drop) host::Destroy(drop->object(), 0.1f);
    trunedOn = false;
    if (gameSoundController) {
        gameSoundController->StopLoop(DryClip());
        gameSoundController->ClearLoop();
    }
    // The routine is about to end by itself, so its handle is emptied first and a later Stop has
    // nothing to act on.
    dryingCorutine = {};
    HideThe();
}

// Shake, scale, half a second's wait and flight follow one another, each started from the callback
// of the step before and each testing the drop again. The callbacks capture refs by value and
// never the dryer, so they don't depend on its lifetime. The drop passed in must exist, as DryCar
// checks.
void Dryer::BlowAway(host::Ref<Water> drop) {
    // The drop hosts its own steps, so a drop that goes mid-way takes them with it.
    host::Ref<host::Transform> point;
    // Relies on an integer Range that leaves out its upper bound: 4 points give 0 to 3. With no
    // points the ref stays empty, FlyTo ends at once and the drop vanishes where it is.
    if (!points.empty()) point = points[std::size_t(host::Random::Range(0, int(points.size())))];
    host::Transform& t = drop->transform();
    host::Component& owner = *drop;
    host::Ref<host::Transform> dropAt(t);
    Animation::AnimationController steps;
    steps.Shake(
        t, 35, owner, 20, 1,
        [drop, dropAt, point] {
            if (!drop) return;
            Animation::AnimationController grow;
            // The target is an absolute scale of 0.3 to 1.5, so a drop the hose has fully grown,
            // to between 1.5 and 3, doesn't get bigger here.
            grow.ScaleMove(*drop, *dropAt, Vector3::one() * host::Random::Range(0.3f, 1.5f),
                           host::Random::Range(0.3f, 1.0f), [drop, dropAt, point] {
                               if (!drop) return;
                               Animation::AnimationController wait;
                               wait.WaitFor(
                                   *drop,
                                   [drop, dropAt, point] {
                                       if (!drop) return;
                                       drop->StartRoutine(FlyTo(dropAt, point, 20, [drop] {
                                           if (!drop) return;
                                           drop->object().SetActive(false);
                                           host::Destroy(drop->object(), 0.1f);
                                       }));
                                   },
                                   0.5f);
                           });
        },
        false);
}

// Shared by the natural end and StopInstrument. The animation flag is released before the done
// action, so whatever that action starts finds it free.
void Dryer::HideThe() {
    if (!instument || !mono) return;
    auto alive = alive_;
    ascent_ = animation.MoveTo(
        *mono, *instument, startPosition + Vector3::up() * 5, 10,
        [this, alive] {
            if (!*alive) return;
            if (instument) instument->object().SetActive(false);
            inAnimation() = false;
            showing_ = false;
            if (!breaked && doneAction) doneAction();
            breaked = false;
        },
        true);
}

// Does nothing while the dryer is in the air or the shine runs. The dirt, window and drop tests
// decide only what is logged; the work is releasing inProcess and bringing the icons back.
void Dryer::Hide() {
    if (Shining() || inAnimation()) return;
    inProcess() = false;
    if (durt && durt->durtSpriteRenderer) {
        float alpha = durt->durtSpriteRenderer->color.a;
        bool windowsClean = windows && windows->childCount() == 0;
        host::Log::Info("Shine : 1" + std::to_string(alpha) + "." + (windowsClean ? "true" : "false"));
        bool noWater = !waterParent || waterParent->childCount() == 0;
        if (alpha < 0.2f && (!windows || windows->childCount() == 0) && noWater) host::Log::Info("Shine : 1");
    }
    ScaleIcons(Vector3::one());
}

void Dryer::StopInstrument() {
    if (!trunedOn) return;
    breaked = true; // flies away without the done action
    dryingCorutine.Stop();
    dryingCorutine = {};
    trunedOn = false;
    if (gameSoundController) {
        gameSoundController->StopLoop(DryClip());
        gameSoundController->ClearLoop();
    }
    HideThe();
}

void Dryer::ForceHide() {
    // The station stops its routines at hand-back; without this the show flag and the one-tool
    // rule would stay taken for the next visit, and the blower would go on sounding.
    bool wasInUse = showing_ || trunedOn;
    descent_.Stop();
    ascent_.Stop();
    dryingCorutine.Stop();
    dryingCorutine = {};
    // inProcess may be held by another tool, so a dryer that wasn't in use leaves before touching
    // it.
    if (!wasInUse) return;
    trunedOn = false;
    if (gameSoundController) {
        gameSoundController->StopLoop(DryClip());
        gameSoundController->ClearLoop();
    }
    if (instument) instument->object().SetActive(false);
    if (showing_) inAnimation() = false;
    showing_ = false;
    inProcess() = false;
    // Sizes are set directly here, because ScaleIcons animates through routines on mono, which the
    // station stops at hand-back.
    if (Icon)
        if (host::Transform* row = Icon->parent())
            for (int i = 0; i < row->childCount(); ++i)
                row->GetChild(i)->SetLocalScale(Vector3::one());
}

void Dryer::ScaleIcons(Vector3 scale) {
    if (!Icon || !mono) return;
    host::Transform* row = Icon->parent();
    if (!row) return;
    for (int i = 0; i < row->childCount(); ++i)
        animation.ScaleMove(*mono, *row->GetChild(i), scale, 0.5f);
}

host::AudioClip Dryer::DryClip() const {
    return gameSoundController ? gameSoundController->GetClip("Dry") : nullptr;
}
