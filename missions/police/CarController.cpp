/*
 * Runs the police car's side of a catch, from the button's order to the emptying at the prison.
 * AddCharecter orders a runaway or the prison on the road, the taker reports the arrival through
 * OnTake, and OnTaken sends it to CharecterTrigger or ToPrison. A catch then goes through two
 * timers into GetAnimal and ends in EndCatch, which lets the car drive on whether or not somebody
 * was caught. The prisners list links the steps: its length decides what the next press orders,
 * and its seats' names decide which figures show at the prison.
 */
#include "missions/police/CarController.h"

#include "missions/police/PoliceGameManager.h"

#include "driving/road/IndefeniteController.h"
#include "kit/animation/AnimationController.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Log.h"
#include "platform/physics/Layers.h"

namespace Police {

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    // One taker is shared three ways: road orders receive it as takeBehaviour, the base processes
    // it as a behaviour, and its OnTake leads back here. PoliceTaker leaves OnPlace and
    // OnCharecter empty, so the car's reaction hangs on this subscription.
    auto taker =
        std::make_shared<PoliceTaker>(*this, transform(), engineControlls, _jumpbehavior, clutch, true);
    taker->carBaseController = this;
    taker->OnTake.Add(*this, [this](TakeIteam iteam) { OnTaken(std::move(iteam)); });
    takeBehaviour = taker;
    AddProcessBehavour(taker);
}

void CarController::OnTaken(TakeIteam iteam) {
    if (iteam.itemType == RoadItemType::place) {
        // The transform is read before the item is moved into OnTriggerCall below; moving it
        // earlier would leave nothing reliable to read here.
        prison = iteam.transform;
        ToPrison();
    } else if (iteam.itemType == RoadItemType::charecter) {
        CharecterTrigger(iteam.transform.get());
    }
    OnTriggerCall(std::move(iteam));
}

void CarController::AddCharecter() {
    auto* road = indefeniteController.get();
    if (!road) return;
    // Empty entries count too. With 3 aboard the press still orders a runaway, with 4 it orders
    // the prison.
    if (int(prisners.size()) >= kPrisonFrom)
        road->AddPlace(takeBehaviour, nullptr);
    else
        road->AddCharecter(0, takeBehaviour, nullptr);
}

void CarController::Signal() {
    // Toggles from the light's own state, so it stays right after Signal(bool) has set the light
    // during a chase.
    if (auto* s = signal.get()) s->object().SetActive(!s->object().activeSelf());
}

void CarController::Signal(bool turn) {
    if (auto* s = signal.get()) s->object().SetActive(turn);
}

host::Transform* CarController::Seat(const std::string& name) const {
    host::Transform* b = body();
    // Seats are matched by object name under the body's "Charecter" child. A missing body, group
    // or seat gives null, and callers must handle that.
    host::Transform* seats = b ? b->FindChild("Charecter") : nullptr;
    return seats ? seats->FindChild(name) : nullptr;
}

void CarController::UpdatePriseners() {
    for (auto& seat : prisners)
        if (seat) seat->object().SetActive(true);
}

void CarController::TakeOverPrisoners(CarController& from) {
    // Taking over from itself would clear the list before it is copied.
    if (&from == this) return;
    for (auto& seat : prisners)
        if (seat) seat->object().SetActive(false);
    prisners.clear();
    // The same prisoners in the same order, on this car's seats: the count still decides
    // when the prison is due, so a seat this car lacks keeps its place as an empty entry.
    for (auto& seat : from.prisners) {
        // The name is looked up on this car's body, because the stored seat belongs to the other
        // car.
        prisners.emplace_back(seat ? Seat(seat->object().name) : nullptr);
        if (seat) seat->object().SetActive(false);
    }
    from.prisners.clear();
    UpdatePriseners();
}

void CarController::CharecterTrigger(host::Transform* item) {
    // The taker stays off through the whole catch; each way out has to reach EndCatch, which turns
    // it on again.
    if (takeBehaviour) takeBehaviour->TurnOff();
    auto* walker = item ? item->object().GetComponent<CharecterMoveingBehaviur>() : nullptr;
    correntCharecter = walker;
    if (!walker) {
        // Not a runaway of this game: nothing to catch, so the car must not stay stopped.
        host::Log::Info("Police: the item has no walker; the car drives on");
        EndCatch();
        return;
    }
    int layer = host::Layers::NameToLayer("IgnoreAllPhisics");
    // An unknown layer name gives a negative index, which must not be assigned.
    if (layer >= 0) walker->object().layer = layer;
    // During a chase this callback sets doneWithRunning and so ends PoliceGameManager's Chase
    // loop.
    if (getedPrisener) getedPrisener();
    if (auto* skeleton = walker->object().GetComponentInChildren<host::Skeleton>(true))
        skeleton->SetAnimationName("");
    host::Ref<CharecterMoveingBehaviur> runaway(walker);
    host::Ref<CarController> self(this);
    Animation::AnimationController animation;
    // The runaway keeps walking for 0.2 s, is then halted through isMoving, and is fetched 0.5 s
    // later, about 0.7 s after the trigger. Car and runaway are held as refs and checked when the
    // timers fire, since either may be gone by then.
    animation.WaitFor(
        *this,
        [runaway, self] {
            auto* r = runaway.get();
            CarController* car = self.get();
            if (!car) return;
            if (!r) {
                // Lost before the catch: release the car instead of keeping it busy.
                car->EndCatch();
                return;
            }
            r->isMoving = true;
            Animation::AnimationController later;
            later.WaitFor(
                *car,
                [self] {
                    if (auto* c = self.get()) c->GetAnimal();
                },
                0.5f);
        },
        0.2f);
}

void CarController::EndCatch() {
    correntCharecter = nullptr;
    if (takeBehaviour) {
        takeBehaviour->isTaking = false;
        takeBehaviour->TurnOn();
    }
    if (doneAction) doneAction();
}

void CarController::GetAnimal() {
    CharecterMoveingBehaviur* runaway = correntCharecter.get();
    if (!runaway) {
        // Gone meanwhile: the car would otherwise stand stopped and busy for good.
        EndCatch();
        return;
    }
    // The runaway's object name picks its seat. Without a seat of that name nobody is added and
    // the catch simply ends.
    host::Transform* seat = Seat(runaway->object().name);
    if (!seat) {
        host::Log::Info("noPrisner");
        EndCatch();
        return;
    }
    host::Log::Info(seat->object().name);
    if (host::Transform* first = runaway->transform().GetChild(0)) first->object().SetActive(false);
    // Switches to the first animation that differs from the current one, whatever its name.
    if (auto* skeleton = runaway->object().GetComponentInChildren<host::Skeleton>(true))
        for (const auto& a : skeleton->animations())
            if (a.name != skeleton->animationName()) {
                skeleton->loop = true;
                skeleton->SetAnimationName(a.name);
                break;
            }
    host::Vector3 flipped = runaway->transform().localScale();
    // Mirrors the figure horizontally, for example x scale 1 to -1, keeping its size.
    flipped.x = -flipped.x;
    runaway->transform().SetLocalScale(flipped);
    host::Ref<CarController> self(this);
    host::Ref<CharecterMoveingBehaviur> walker(runaway);
    // The target is computed once, so the runaway heads for where the car is now and would not
    // follow it.
    runaway->MoveTo(transform().position() + host::Vector3::up(), [self, walker] {
        if (auto* w = walker.get()) w->object().SetActive(false);
        CarController* car = self.get();
        if (!car) return;
        car->EndCatch();
        car->UpdatePriseners();
    });
    // The prisoner counts from the start of the walk, while the seat is shown on arrival by
    // UpdatePriseners.
    prisners.emplace_back(seat);
}

void CarController::ToPrison() {
    if (takeBehaviour) takeBehaviour->TurnOff();
    host::Ref<CarController> self(this);
    Animation::AnimationController animation;
    // Both timers start now and run side by side: unloading at 1 s, release at 3 s, so the car
    // waits 2 s after the seats are emptied.
    animation.WaitFor(
        *this,
        [self] {
            CarController* car = self.get();
            if (!car) return;
            host::Transform* at = car->prison.get();
            host::Transform* inside = at ? at->GetChild(0) : nullptr;
            if (inside) {
                inside->object().SetActive(true);
                for (auto& seat : car->prisners) {
                    // Empty entries come from a swap onto a car that lacks the seat; they have no
                    // name to match.
                    if (!seat) continue;
                    for (int i = 0; i < inside->childCount(); ++i)
                        if (inside->GetChild(i)->object().name == seat->object().name)
                            inside->GetChild(i)->object().SetActive(true);
                }
            }
            for (auto& seat : car->prisners)
                if (seat) seat->object().SetActive(false);
            // An empty list makes the next press order a runaway again.
            car->prisners.clear();
            car->UpdatePriseners();
        },
        1);
    animation.WaitFor(
        *this,
        [self] {
            CarController* car = self.get();
            if (!car) return;
            if (car->takeBehaviour) {
                car->takeBehaviour->TurnOn();
                car->takeBehaviour->isTaking = false;
            }
            car->onPrisson = false;
            PoliceGameManager::gatedCharecter() = false;
        },
        3);
}

} // namespace Police
