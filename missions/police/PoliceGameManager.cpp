/*
 * Drives the police panel: it keeps track of two cars, passes button presses to the one in charge
 * and swaps them on request. SetCar points the road, camera, wash and runner at a car, and the
 * swap routine ends by calling it for the incoming one. Two flags guard the order of work:
 * gatedCharecter locks out a second swap during a catch or swap, and changing makes the buttons
 * that check it refuse until the swap has settled. Coroutines and timers hold cars as refs and
 * test them again after a wait before touching them.
 */
#include "missions/police/PoliceGameManager.h"

#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/Collector.h"
#include "kit/animation/AnimationController.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Ui.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

namespace Police {

namespace {
// Lives as long as the host: a new run starts clean.
struct PoliceGameManagerState {
    bool gatedCharecter = false;
};
} // namespace

bool& PoliceGameManager::gatedCharecter() {
    // Returns a reference into the host's state, so callers both read and set the lock through it,
    // and CarController reaches it without knowing the panel.
    return host::Host::Current().State<PoliceGameManagerState>().gatedCharecter;
}

void PoliceGameManager::OnCreate() {
    ControllsBase<Police::CarController>::OnCreate();
    // The lock outlives this panel within a host, so a value left by an earlier one would block
    // the first catch or swap.
    gatedCharecter() = false;
    changing = false;
    sceneController = object().GetComponent<SceneController>();
}

void PoliceGameManager::SetCar(host::Transform* car) {
    ControllsBase<Police::CarController>::SetCar(car);
    host::Transform* parent = car ? car->parent() : nullptr;
    if (!parent) return;
    // Takes at most two children, in scene order. A child without a car component leaves an empty
    // entry, which the other methods check for.
    for (int i = 0; i < 2 && i < parent->childCount(); ++i) {
        cars[std::size_t(i)] = parent->GetChild(i)->object().GetComponent<Police::CarController>();
        if (auto* c = cars[std::size_t(i)].get()) c->ForceAwake();
    }
    host::Ref<PoliceGameManager> self(this);
    Animation::AnimationController animation;
    // The second car takes over 0.1 s later. With no second car the timer does nothing.
    animation.WaitFor(
        *this,
        [self] {
            PoliceGameManager* p = self.get();
            if (!p) return;
            Police::CarController* second = p->cars[1].get();
            if (!second) return;
            if (auto* runner = p->sceneController.get()) runner->InitCar(*second);
            p->SetCar(second);
        },
        0.1f);
}

void PoliceGameManager::SetCar(Police::CarController* car) {
    if (!car) return;
    car->ForceAwake();
    if (car->engineControlls) car->engineControlls->NitroOff();
    if (host::Transform* buttons = UIButtons.get())
        if (host::Transform* picture = buttons->GetChild(3))
            if (auto* image = picture->object().GetComponent<host::Image>()) {
                // Picture 1 goes with a car on its way to prison, 0 with a free one; the size
                // check covers a shorter authored list.
                std::size_t index = car->onPrisson ? 1 : 0;
                if (index < sprites.size()) image->sprite = sprites[index];
            }
    host::Log::Info("SetCar : " + car->object().name);
    if (auto* road = indefeniteController()) road->SetCar(&car->transform());
    if (auto* wash = object().GetComponent<WashingController>()) wash->car = car;
    if (auto* camera = cameraFollowController()) camera->SetTarget(&car->transform());
    _carController = car;
    // The runner pauses and resumes the car that drives.
    if (auto* runner = sceneController.get()) runner->InitCar(*car);
    // The counterpart of the swap, which stops the outgoing car's collector.
    if (auto* collector = car->collector.get()) collector->isCollecting = true;
    if (ControllButton* tuning = Button(ControllButtonType::Tuning))
        tuning->object().SetActive(car->carTuningRuntime.get() != nullptr);
}

// Works out the active car from what is visible and stores it in _carController as a side effect.
// If just the second is shown it wins, and if both are shown there is no answer and the result is
// null. In the other cases it is the first, even when that one is hidden or missing.
Police::CarController* PoliceGameManager::GetCar() {
    Police::CarController* first = cars[0].get();
    Police::CarController* second = cars[1].get();
    bool firstShown = first && first->object().activeInHierarchy();
    bool secondShown = second && second->object().activeInHierarchy();
    Police::CarController* active = nullptr;
    if (firstShown && secondShown)
        active = nullptr;
    else if (secondShown)
        active = second;
    else
        active = first;
    _carController = active;
    return active;
}

bool PoliceGameManager::AnyBusy() const {
    // Looks at both cars, so work still running on the hidden one also blocks a new order.
    for (auto& c : cars)
        if (c && c->inProcess()) return true;
    return false;
}

void PoliceGameManager::TurnMotor(bool motor) {
    if (changing) return;
    if (auto* car = _carController.get()) car->MotorTurn(motor);
}

void PoliceGameManager::AddCharecter() {
    if (changing || AnyBusy()) return;
    Police::CarController* car = GetCar();
    if (!car) return;
    host::Ref<Police::CarController> active(car);
    // The order runs from a callback, so the car is held as a ref and checked once more there.
    ProcessingPass(
        car,
        [active] {
            if (auto* c = active.get()) c->AddCharecter();
        },
        true);
}

void PoliceGameManager::AddCharecter(bool skip) {
    if (skip) return;
    Police::CarController* car = GetCar();
    if (!car || car->inProcess() || gatedCharecter() || int(car->prisners.size()) == 4) return;
    // Takes the lock without ordering anything on the road. ChangeCar refuses while it is held;
    // Chase, ToPrison and a finished swap release it.
    gatedCharecter() = true;
}

void PoliceGameManager::CarecterRunning() {
    Police::CarController* car = GetCar();
    if (!car) return;
    host::Ref<PoliceGameManager> self(this);
    // CharecterTrigger runs this when the car reaches the runaway, and the flag it sets ends the
    // Chase loop started below.
    car->getedPrisener = [self] {
        if (auto* p = self.get()) p->doneWithRunning = true;
    };
    car->doneAction = [] {};
    car->Signal(true);
    if (car->engineControlls) car->engineControlls->NitroOn();
    StartRoutine(Chase(host::Ref<Police::CarController>(car)));
}

// Pushes the item right at 6 units/s, on top of any movement of its own, until doneWithRunning is
// set. A frame of 0.02 s adds 0.12 units.
host::Routine PoliceGameManager::Chase(host::Ref<Police::CarController> car) {
    while (!doneWithRunning) {
        if (host::Transform* runaway = item())
            runaway->SetPosition(runaway->position() +
                                 host::Vector3::right() * (6 * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
    // Cleared for the next chase, which would otherwise end before its first frame.
    doneWithRunning = false;
    if (auto* c = car.get()) {
        c->Signal(false);
        if (c->engineControlls) c->engineControlls->NitroOff();
    }
    // Released outside the check on the car, so a lost car does not keep the lock.
    gatedCharecter() = false;
}

void PoliceGameManager::WashCar() {
    Police::CarController* car = _carController.get();
    if (changing || !car || car->inProcess()) return;
    auto* wash = object().GetComponent<WashingController>();
    if (!wash) {
        host::Log::Info("Police: no wash entry on the panel");
        return;
    }
    // The wash is given the driven car before its game starts.
    wash->car = car;
    wash->WashGame();
}

void PoliceGameManager::ChangeCar() {
    Police::CarController* driven = _carController.get();
    // A swap needs a driven car that is idle with its motor on, and no catch or other swap in
    // progress.
    if (changing || gatedCharecter() || !driven || driven->inProcess() || !driven->motor()) return;
    Police::CarController* first = cars[0].get();
    Police::CarController* second = cars[1].get();
    if (!first || !second) return;
    // Taken before the routine starts, so a second press is refused at once.
    gatedCharecter() = true;
    // The shown car leaves and the hidden one comes in.
    bool firstShown = first->object().activeSelf();
    bool secondShown = second->object().activeSelf();
    // When exactly one car is shown, that one leaves. When both or neither are, visibility says
    // nothing and the driven car counts as the old one.
    Police::CarController* old = firstShown == secondShown ? driven : (firstShown ? first : second);
    Police::CarController* incoming = old == first ? second : first;
    if (host::Transform* buttons = UIButtons.get())
        if (host::Transform* swap = buttons->GetChild(4))
            if (auto* image = swap->object().GetComponent<host::Image>())
                if (incoming->buttonSprites.size() > 2) image->sprite = incoming->buttonSprites[2];
    // Calls and work wait for the swap, as for any other work of the car.
    VehicleSwap::Busy(*old, true);
    StartRoutine(
        IESwitchCars({host::Ref<Police::CarController>(old), host::Ref<Police::CarController>(incoming)}));
}

host::Routine PoliceGameManager::IESwitchCars(std::array<host::Ref<Police::CarController>, 2> swapCars) {
    host::Ref<Police::CarController> old = swapCars[0];
    host::Ref<Police::CarController> incoming = swapCars[1];
    host::Ref<CameraFollowController> camera(cameraFollowController());
    if (!old || !incoming) co_return;
    VehicleSwap::Lock(camera.get(), indefeniteController());
    changing = true;
    // Starts from 60 % of the old car's speed, for example 6 from 10. OnFrame pans the camera just
    // for values above 0.
    speed = old->currentSpeed() * 0.6f;
    co_await host::NextFrame{};
    if (!old || !incoming) co_return;
    VehicleSwap::Race(*old, old->nitro(), true);
    float oldSpeed = speed;
    // t grows by 3 per second, so the loop lasts about a third of a second. The sine lifts speed
    // by up to 3 halfway, from 6 to 9, and brings it back towards the start.
    for (float t = 0; t <= 1; t += 3 * host::Time::deltaTime()) {
        speed = oldSpeed + 3 * std::sin(host::Mathf::PI * t);
        co_await host::NextFrame{};
    }
    if (!old || !incoming) co_return;
    VehicleSwap::Race(*old, true, true);
    if (auto* collector = old->collector.get()) collector->isCollecting = false;
    // Without a target the camera no longer follows the leaving car, and OnFrame pans it slowly
    // instead until SetCar gives it the new one.
    if (auto* follow = camera.get()) follow->SetTarget(nullptr);
    // Read before the drive-out, which may change the height; EntryPoint needs it as a start and a
    // fallback.
    float oldY = old->transform().position().y;
    co_await VehicleSwap::DriveOut(host::Ref<CarBaseController>(old.get()), camera, VehicleSwap::kPolice);
    if (!old || !incoming) co_return;

    VehicleSwap::Race(*old, old->nitro(), false);
    host::Transform* oldLight = old->light.get();
    // Remembered before the old light goes off, so the incoming car can show the same state.
    bool lightOn = oldLight && oldLight->object().activeSelf();
    VehicleSwap::Bring(*incoming, EntryPoint(oldY));
    VehicleSwap::Race(*incoming, true, true);
    if (oldLight) oldLight->object().SetActive(false);
    // Done before the drive-in loop, so the incoming car already carries the prisoners as it
    // approaches.
    incoming->TakeOverPrisoners(*old);
    // Waits until the incoming car has come within the set offset of the camera. A camera that
    // disappears ends the wait, and the swap still completes.
    while (incoming && camera &&
           incoming->transform().position().x < camera->CurrentPosition().x + VehicleSwap::kPolice.catchUp) {
        if (host::Transform* light = incoming->light.get()) light->object().SetActive(lightOn);
        co_await host::NextFrame{};
    }
    if (!old || !incoming) co_return;

    // Hidden before the hand-over, so GetCar finds one visible car from here on.
    old->object().SetActive(false);
    VehicleSwap::HandOver(sceneController.get(), *old, *incoming);
    TakeCar(*incoming);
    SetCar(incoming.get());
    VehicleSwap::Race(*incoming, incoming->nitro(), false);
    VehicleSwap::Busy(*old, false);
    gatedCharecter() = false;
    // The lock is already free, but changing holds the buttons back for another 0.2 s.
    co_await host::WaitSeconds{0.2f};
    changing = false;
}

host::Vector3 PoliceGameManager::EntryPoint(float oldY) const {
    float x = VehicleSwap::LeftEdge() - 3;
    // Casts down from 10 above the old car's height over 100 units, against the road layer alone.
    // With oldY 2 it covers 12 to -88, and a hit at height 3 puts the car at 4.
    host::RaycastHit hit = host::Physics::Raycast({x, oldY + 10}, {0, -1}, 100, host::Layers::Mask("Road"));
    // A miss keeps the old car's height: at 1 the car could stand inside the ground.
    return {x, hit ? hit.point.y + 1 : oldY, 0};
}

// Hides the cars that have no enabled tuning entry, picks the one to tune, connects the garage's
// completion to TuningDone and starts the visit. Each hidden car's earlier state is kept so that
// it can be put back.
void PoliceGameManager::Tuning() {
    Police::CarController* active = _carController.get();
    if (changing || !active || active->inProcess()) return;
    Police::CarController* tuned = nullptr;
    std::size_t tunedIndex = 0;
    // What was shown before: a refused visit shows it again.
    std::vector<std::pair<host::Ref<Police::CarController>, bool>> hidden;
    auto hide = [&hidden](Police::CarController& c) {
        hidden.emplace_back(&c, c.object().activeSelf());
        c.object().SetActive(false);
    };
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Police::CarController* c = cars[i].get();
        if (!c) continue;
        if (c->engineControlls) c->engineControlls->NitroOff();
        CarTuningRuntime* entry = c->carTuningRuntime.get();
        if (entry && entry->enabled()) {
            tuned = c;
            tunedIndex = i;
        } else {
            hide(*c);
        }
    }
    // Skipped if the loop already hid the first car; a second record would note it as hidden and
    // spoil the restore.
    if (Police::CarController* first = cars[0].get(); first && first->object().activeSelf()) hide(*first);
    // The driven car is the one the child tunes: after a swap the last enabled entry would be
    // the hidden car's, which the hand-back then hides untouched.
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (cars[i].get() == active && active->carTuningRuntime && active->carTuningRuntime->enabled()) {
            tuned = active;
            tunedIndex = i;
        }
    if (!tuned) {
        host::Log::Info("Police: no car has a tuning entry");
        for (auto& [c, shown] : hidden)
            if (c) c->object().SetActive(shown);
        return;
    }
    if (CarTuning* garage = tuned->tuning.get()) {
        // carObjects runs parallel to cars, so the index must belong to the tuned car.
        if (tunedIndex < carObjects.size()) garage->carObject = carObjects[tunedIndex];
        host::Ref<PoliceGameManager> self(this);
        host::Ref<Police::CarController> car(tuned);
        garage->Action = [self, car] {
            if (self) self->TuningDone(car.get());
        };
    }
    // False means the visit did not start, so the cars' visibility goes back to what it was.
    if (!tuned->carTuningRuntime->SetCar(*tuned))
        for (auto& [c, shown] : hidden)
            if (c) c->object().SetActive(shown);
}

void PoliceGameManager::TuningDone(Police::CarController* tuned) {
    Police::CarController* active = _carController.get();
    if (tuned && tuned == active) {
        tuned->object().SetActive(true);
        return;
    }
    // Reached when the tuned car is gone or is not the active one; the first car is then shown
    // instead.
    if (tuned) tuned->object().SetActive(false);
    if (Police::CarController* first = cars[0].get()) first->object().SetActive(true);
}

host::Vector3 PoliceGameManager::GetPoint(host::Vector3 screenPoint) const {
    host::Camera* camera = host::Camera::main();
    // Without a main camera the screen point comes back unconverted.
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

void PoliceGameManager::Signal() {
    if (auto* car = _carController.get()) car->Signal();
}

void PoliceGameManager::OnFrame() {
    CameraFollowController* camera = cameraFollowController();
    // Pans at 2 units/s while a swap has taken the camera's target away; as soon as SetCar sets a
    // new one, following takes over.
    if (SceneController::stoped() || !changing || !camera || camera->tartget || speed <= 0 ||
        !camera->enabled())
        return;
    camera->SetPosition(camera->CurrentPosition() +
                        host::Vector3::right() * (2 * host::Time::smoothDeltaTime()));
}

} // namespace Police
