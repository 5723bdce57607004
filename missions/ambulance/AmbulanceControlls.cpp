/*
 * Turns button presses into orders for the ambulance, which are dropped when the car is gone.
 * TimerStart only arms the countdown; OnFrame advances it and stops the motor when it runs out, so
 * starting the motor takes a separate MotorTurn call.
 */
#include "missions/ambulance/AmbulanceControlls.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "workshop/CarTuning.h"

namespace Ambulance {

void AmbulanceControlls::MotorTurn(bool motor) {
    if (auto* car = _carController.get()) car->MotorTurn(motor);
}

void AmbulanceControlls::TimerStart() {
    timer = 0;
    timerOn = true;
}

void AmbulanceControlls::TimerReset() {
    timer = 0;
    timerOn = false;
}

// Each call flips the light, so a second press switches it off.
void AmbulanceControlls::LightTurnOn() {
    if (auto* car = _carController.get())
        if (car->sirenBehaviour) car->sirenBehaviour->Togle();
}

void AmbulanceControlls::AddCharecter() {
    host::Ref<Ambulance::CarController> car(_carController);
    ProcessingPass(
        [car] {
            if (auto* c = car.get()) c->AddCharecter();
        },
        true);
}

void AmbulanceControlls::AddToHospital() {
    host::Ref<Ambulance::CarController> car(_carController);
    ProcessingPass(
        [car] {
            if (auto* c = car.get()) c->AddToHospital();
        },
        true);
}

void AmbulanceControlls::Tuning() {
    Ambulance::CarController* car = _carController.get();
    if (!car) return;
    if (auto* entry = car->carTuningRuntime.get())
        entry->SetCar(*car);
    else
        host::Log::Info("Ambulance: the car has no tuning entry");
}

void AmbulanceControlls::OnFrame() {
    if (!timerOn) return;
    timer += host::Time::deltaTime();
    // With frames of 0.4 s the timer reads 0.4, 0.8, 1.2, and the motor stops on the third.
    if (timer > kSpeedTime) {
        MotorTurn(false);
        TimerReset();
    }
}

} // namespace Ambulance
