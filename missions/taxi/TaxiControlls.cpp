/*
 * Turns the panel's buttons into orders for the taxi, its garage entry and the road. Orders that
 * would clash with a running job check the car's inProcess() first, and a missing car makes a
 * button do nothing.
 */
#include "missions/taxi/TaxiControlls.h"

#include "platform/input/Input.h"

namespace Taxi {

void TaxiControlls::Horn() {
    if (auto* car = _carController.get()) car->CarHorn();
}

void TaxiControlls::Music() {
    Taxi::CarController* car = _carController.get();
    if (!car || car->inProcess() || car->InGarage) return;
    // The camera looks down until the party reports its end. The callback holds a handle, because
    // the camera may be gone by then.
    host::Ref<CameraFollowController> camera(cameraFollowController());
    if (auto* c = camera.get()) c->SetForwordVector(host::Vector3::down() * 3);
    car->Music([camera] {
        if (auto* c = camera.get()) c->SetForwordView();
    });
}

void TaxiControlls::Dance() {
    Music();
    if (controlButtonsController)
        controlButtonsController->Hide({ControllButtonType::Jump, ControllButtonType::Mission});
}

void TaxiControlls::Tuning() {
    Taxi::CarController* car = _carController.get();
    if (!car || car->inProcess()) return;
    if (auto* entry = car->carTuningRuntime.get())
        entry->SetCar(*car);
    else
        host::Log::Info("Taxi: the car has no tuning entry");
}

void TaxiControlls::GetPlaceOrCharecter() {
    if (!takeBehaviour)
        if (auto* car = _carController.get()) takeBehaviour = car->takeBehaviour;
    if (auto* road = indefeniteController()) road->AddByCondition(takeBehaviour);
}

// Chooses what the road should add next: with 0 aboard a passenger, with 1 or more a destination,
// and None while the car is busy or missing.
RoadItemType TaxiControlls::AddingCondition() {
    Taxi::CarController* car = _carController.get();
    if (!car || car->inProcess()) return RoadItemType::None;
    takeBehaviour = car->takeBehaviour;
    return takeBehaviour && takeBehaviour->Count() > 0 ? RoadItemType::place : RoadItemType::charecter;
}

void TaxiControlls::OnPhysicsStep() {
    // A test shortcut to the tuning garage.
    if (host::Input::GetKeyDown("H")) Tuning();
}

} // namespace Taxi
