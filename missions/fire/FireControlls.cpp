/*
 * Forwards button presses to the truck held in _carController and runs the switch-over, in which
 * that same truck drives off and returns. carSwitching is the shared gate: SwitchCars raises it,
 * the driving, light, calling, tuning and wash buttons are refused while it is up, and OnFrame
 * drifts the camera while it has no target. SaveCar has to store the fireman templates beforehand,
 * because the returning truck is refilled from frClone.
 */
#include "missions/fire/FireControlls.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void FireControlls::MotorTurn(bool turn) {
    if (carSwitching) return;
    if (CarController* truck = _carController.get()) truck->MotorTurn(turn);
}

void FireControlls::LightOff() {
    if (carSwitching) return;
    if (CarController* truck = _carController.get()) truck->TurnOnMig();
}

void FireControlls::AddCharecter() {
    CarController* truck = _carController.get();
    if (carSwitching || !truck || truck->inProcess()) return;
    truck->AddCharecter();
}

void FireControlls::GetFreind() {
    CarController* truck = _carController.get();
    if (carSwitching || !truck || truck->inProcess()) return;
    truck->GetFriend();
}

void FireControlls::FireSp() {
    // Not held back by carSwitching; the close-up itself ignores a tool while it is closed.
    if (CarController* truck = _carController.get()) truck->FireSp();
}

void FireControlls::FireSpare() {
    if (CarController* truck = _carController.get()) truck->FireSprae();
}

void FireControlls::ClearHomeFire() {
    if (CarController* truck = _carController.get()) truck->HomeFireClear();
}

host::Vector3 FireControlls::GetPoint(host::Vector3 screenPoint) const {
    host::Camera* camera = host::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

void FireControlls::SaveCar() {
    // The first non-empty list is kept, so a later call cannot replace the full set with a friend_
    // list that has changed since.
    if (!frClone.empty()) return;
    if (CarController* truck = _carController.get()) frClone = truck->friend_;
}

void FireControlls::SwitchCars() {
    if (carSwitching || !_carController) return;
    // Raised before the routine starts, so a second press is refused at once.
    carSwitching = true;
    StartRoutine(IESwitchCars());
}

host::Routine FireControlls::IESwitchCars() {
    // Held as Refs because either object may be destroyed during a wait; the truck is looked up
    // again after each stage.
    host::Ref<CarController> truck(_carController);
    host::Ref<CameraFollowController> follower(cameraFollowController());
    if (!truck) {
        carSwitching = false;
        co_return;
    }
    carSwitching = true;
    // Calls and work wait for the truck while it is away.
    VehicleSwap::Busy(*truck, true);
    VehicleSwap::Lock(follower.get(), indefeniteController());
    // OnFrame reads this as units per second: a config speed of 10 gives a drift of 4.
    speed = truck->config.speed * 0.4f;
    co_await host::NextFrame{};
    if (!truck) co_return;
    VehicleSwap::Race(*truck, true, true);
    // t grows by 3 per second, so this holds for about a third of a second.
    for (float t = 0; t <= 1; t += 3 * host::Time::deltaTime())
        co_await host::NextFrame{};
    if (!truck) co_return;
    VehicleSwap::Race(*truck, true, true);
    // Without a target the follower no longer chases the truck, and OnFrame moves the camera
    // instead.
    if (follower) follower->SetTarget(nullptr);
    // Kept so that Bring can set the truck down at its old height, 3 units beyond LeftEdge().
    float leftAtY = truck->transform().position().y;

    co_await VehicleSwap::DriveOut(truck, follower, VehicleSwap::kFire);
    CarController* t = truck.get();
    if (!t) co_return;
    if (t->engineControlls) t->engineControlls->SuperNitroOff();
    VehicleSwap::Bring(*t, {VehicleSwap::LeftEdge() - 3, leftAtY, 0});
    // Back as a fresh truck: every fireman can be called again.
    t->friend_ = frClone;
    t->ResetFriend();
    VehicleSwap::Race(*t, true, true);
    t->carFireManager = this;
    t->homeUI = homeUI;
    if (IndefeniteController* road = indefeniteController()) road->SetCar(&t->transform());

    co_await VehicleSwap::DriveIn(truck, follower, VehicleSwap::kFire);
    t = truck.get();
    if (!t) co_return;
    // Gives the camera its target back, which ends the drift in OnFrame.
    ChangeCars(*t);
    VehicleSwap::Race(*t, false, false);
    t->CalculateObjectivePosition();
    carSwitching = false;
    VehicleSwap::Busy(*t, false);
}

void FireControlls::ChangeCars(CarController& truck) {
    _carController = &truck;
    if (CameraFollowController* camera = cameraFollowController()) camera->SetTarget(&truck.transform());
    if (IndefeniteController* road = indefeniteController()) {
        road->SetCar(&truck.transform());
        road->CreateEmptyRoad();
    }
    if (truck.engineControlls) truck.engineControlls->SuperNitroOff();
    if (WashingController* wash = Washer()) wash->car = &truck;
}

void FireControlls::Tuning() {
    CarController* truck = _carController.get();
    if (carSwitching || !truck || truck->inProcess()) return;
    if (CarTuningRuntime* entry = truck->carTuningRuntime.get())
        entry->SetCar(*truck);
    else
        host::Log::Info("Fire: the truck has no tuning entry");
}

void FireControlls::Wash() {
    if (carSwitching) return;
    if (WashingController* wash = Washer()) wash->WashGame();
}

WashingController* FireControlls::Washer() {
    // A successful lookup is kept; a failed one is tried again at the next call.
    if (!washingController) washingController = object().GetComponent<WashingController>();
    return washingController.get();
}

void FireControlls::OnFrame() {
    CameraFollowController* camera = cameraFollowController();
    if (SceneController::stoped() || !carSwitching || !camera || camera->tartget || speed <= 0 ||
        !camera->enabled())
        return;
    camera->SetPosition(camera->CurrentPosition() +
                        host::Vector3::right() * (speed * host::Time::smoothDeltaTime()));
}

void FireControlls::OnTriggerActionDone(TakeIteam iteam) {
    ControllsBase<CarController>::OnTriggerActionDone(iteam);
    host::Log::Info("OnTriggerActionDone");
}
