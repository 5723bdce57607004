/*
 * Brings a car to a road item, stops it there and passes the item to the vehicle's own handlers.
 * StartTaking launches a routine that checks the gap each frame, then calls OnPlace or OnCharecter
 * and raises OnTake. ToIteam makes a similar approach to a second item and ends in a callback,
 * while TaxiOnPlace sets the passenger down and restarts the car after two delays. They share the
 * busy flag isTaking, which is set when a pickup starts and cleared here by the end of the
 * drop-off or by the loss of the item.
 */
#include "driving/taking/TakeBehaviour.h"

#include <limits>

#include "driving/car/CarEngine.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/car/JumpBehaviour.h"
#include "driving/coins/CoinSpawner.h"
#include "kit/animation/AnimationController.h"
#include "kit/skeleton/ExtandSkeleton.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct TakeBehaviourState {
    float closeDistance = 0;
};
} // namespace

// Returns a reference into the current host's state, so a value written through it is seen by all
// takers under that host.
float& TakeBehaviour::closeDistance() {
    return host::Host::Current().State<TakeBehaviourState>().closeDistance;
}

namespace {

const char* TypeName(RoadItemType t) {
    switch (t) {
    case RoadItemType::charecter:
        return "charecter";
    case RoadItemType::place:
        return "place";
    case RoadItemType::roadPlace:
        return "roadPlace";
    case RoadItemType::barier:
        return "barier";
    case RoadItemType::gift:
        return "gift";
    case RoadItemType::None:
        return "None";
    }
    return "None";
}

} // namespace

TakeBehaviour::TakeBehaviour(host::Component& host, host::Transform& car,
                             std::shared_ptr<CarEngineControll> engine, std::shared_ptr<JumpBehaviour> jump,
                             std::shared_ptr<ClutchBehaviour> clutch, bool processTaken)
    : jumpBehaviour(std::move(jump)), clutchBehaviour(std::move(clutch)), mono(host), transform(car),
      engineControlls(std::move(engine)), isProcessTakenIteam(processTaken) {
    host::Log::Info("distances 1");
    // Only these two types get an entry. ChangeDistance adds none, so other types use the fallback
    // in GetDistance unless distances is extended directly.
    distances.push_back({RoadItemType::charecter, 2});
    distances.push_back({RoadItemType::place, 2});
    turnoffOnPlace = true;
}

float TakeBehaviour::CarX() const {
    host::Transform* t = transform.get();
    return t ? t->position().x : 0;
}

// Each part may be missing and is checked on its own. Nitro is switched off after the motor
// starts, so the car sets off without a boost.
void TakeBehaviour::TurnOn() {
    if (engineControlls) {
        engineControlls->TurnOn();
        engineControlls->NitroOff();
    }
    if (clutchBehaviour) clutchBehaviour->Start();
}

void TakeBehaviour::TurnOff() {
    if (jumpBehaviour) jumpBehaviour->StopJump();
    if (engineControlls) {
        engineControlls->TurnOff();
        engineControlls->NitroOff();
    }
    if (clutchBehaviour) clutchBehaviour->Stop();
}

void TakeBehaviour::ChangeDistance(RoadItemType itemType, float distance) {
    for (auto& d : distances)
        if (d.iteamType == itemType) {
            d.distance = distance;
            return;
        }
}

float TakeBehaviour::GetDistance(RoadItemType itemType) {
    host::Log::Info(std::string("GetDistance ") + TypeName(itemType));
    for (auto& d : distances)
        if (d.iteamType == itemType && d.distance > 0) return d.distance;
    // This is the smallest positive float, so without a usable entry the car has to practically
    // reach the item's x. Entries of 0 or less end up here too.
    return std::numeric_limits<float>::denorm_min();
}

// The taker must be owned by a shared_ptr: otherwise lock() gives null and the routine holds
// nothing that keeps it alive.
void TakeBehaviour::StartTaking(TakeIteam iteam) {
    host::Component* host = mono.get();
    if (!host) return;
    // The routine keeps its taker alive: a vehicle swap may drop the car's hold on it.
    host->StartRoutine(WaitForIteam(std::move(iteam), weak_from_this().lock()));
}

void TakeBehaviour::ReleaseLost() {
    host::Log::Warning("TakeBehaviour: the item is gone; the car drives on");
    isTaking = false;
    TurnOn();
}

host::Routine TakeBehaviour::WaitForIteam(TakeIteam iteam, std::shared_ptr<TakeBehaviour> /*keep*/) {
    isTaking = true;
    // The distance is read once, so a later ChangeDistance doesn't affect a wait that is already
    // running.
    float s = GetDistance(iteam.itemType);
    while (true) {
        host::Transform* item = iteam.transform.get();
        // An item removed on the way (reset, a vehicle taking it away) would keep the car
        // busy for ever.
        if (!item) {
            ReleaseLost();
            co_return;
        }
        // The gap is signed, so an item already behind the car ends the wait at once. For an item
        // at x 50 and distance 2, a car at 47 waits and one at 48 goes on.
        if (item->position().x - CarX() > s) {
            co_await host::NextFrame{};
            continue;
        }
        break;
    }
    // The item can vanish during this extra frame, so OnPlace and OnCharecter may be given null.
    co_await host::NextFrame{};
    if (turnoffOnPlace) TurnOff();
    switch (iteam.itemType) {
    case RoadItemType::place:
        OnPlace(iteam.transform.get());
        break;
    case RoadItemType::charecter:
        OnCharecter(iteam.transform.get());
        break;
    default:
        co_return;
    }
    // Listeners run after the vehicle's handler and see what it has already changed.
    OnTake.Raise(iteam);
}

void TakeBehaviour::ToIteam(std::function<void()> action, host::Transform* iteam, RoadItemType itemType) {
    host::Component* host = mono.get();
    if (!host) return;
    host->StartRoutine(ApproachIteam(std::move(action), iteam, itemType, weak_from_this().lock()));
}

// Taking the item as a Ref lets the loop notice its removal; in that case the car is released and
// action is not run.
host::Routine TakeBehaviour::ApproachIteam(std::function<void()> action, host::Ref<host::Transform> iteam,
                                           RoadItemType itemType, std::shared_ptr<TakeBehaviour> /*keep*/) {
    TurnOn();
    if (engineControlls) engineControlls->TurnOn();
    float d = GetDistance(itemType);
    while (true) {
        host::Transform* item = iteam.get();
        if (!item) {
            ReleaseLost();
            co_return;
        }
        if (item->position().x - CarX() <= d) break;
        // Repeated each frame, so a boost started on the way doesn't last.
        if (engineControlls) engineControlls->NitroOff();
        co_await host::NextFrame{};
    }
    // The motor is still off when action runs, so action has to get the car moving again, as
    // TaxiOnPlace does. When WillStop is false, action runs at once with the car still driving.
    if (WillStop()) {
        if (engineControlls) engineControlls->TurnOff();
        co_await host::WaitSeconds{1};
    }
    if (action) action();
}

void TakeBehaviour::TaxiOnPlace(host::Transform* correntPlace, host::Transform* correntCharecter) {
    if (!correntCharecter) return;
    host::Component* host = mono.get();
    if (!host) return;
    if (auto* skeleton = correntCharecter->object().GetComponentInChildren<host::Skeleton>(true))
        ExtandSkeleton::PlayAnimation(skeleton, "stoped", true);
    // The callbacks run later, when these objects may be gone, so they hold Refs and test them
    // again. Capturing keep makes sure that this is still valid by then.
    host::Ref<host::Transform> place(correntPlace);
    host::Ref<host::Transform> charecter(correntCharecter);
    host::Ref<host::Component> self(host);
    std::shared_ptr<TakeBehaviour> keep = weak_from_this().lock();
    Animation::AnimationController animation;
    animation.WaitFor(
        *host,
        [this, place, charecter, self, keep] {
            if (!self) return;
            if (host::Transform* c = charecter.get()) {
                if (host::Transform* p = place.get()) {
                    // Detaching comes first, so the passenger no longer moves with its old parent
                    // and the local scale of 0.5 isn't multiplied by that parent's scale.
                    c->SetParent(nullptr);
                    if (host::Transform* spot = p->FindChild("Place")) c->SetPosition(spot->position());
                    c->SetRotation(host::Quaternion::Identity());
                    c->SetLocalScale({0.5f, 0.5f, 0.5f});
                }
                // The coins depend only on the passenger, so they appear even if the place has
                // gone.
                auto spawners = host::FindComponents<CoinSpawner>(true);
                if (!spawners.empty()) spawners.front()->CoinExplosion(c->position(), 4);
            }
            // The car is released also when the passenger is gone by now; otherwise it
            // would stay stopped and busy for ever.
            Animation::AnimationController later;
            later.WaitFor(
                *self,
                [this, self, keep] {
                    if (!self) return;
                    // The car counts as busy until its motor is back on, which is after both
                    // delays: 1 and then 0.5.
                    TurnOn();
                    isTaking = false;
                },
                0.5f);
        },
        1);
}
