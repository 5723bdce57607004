/*
 * Turns button presses and the shared panel calls into calls on the van held by _carController,
 * and does nothing when there is no van. Horn and Music go through Signal and Dance, so a button
 * and the shared call reach the same van method. Siren and Wash throw instead.
 */
#include "missions/icecream/IcecreamControlls.h"

#include "platform/core/Log.h"
#include "workshop/CarTuning.h"

namespace IceCream {

void IcecreamControlls::Addcharecter() {
    IceCream::CarController* car = _carController.get();
    if (!car || car->inProcess()) return;
    // The callback holds a Ref and looks the van up again when it runs, so a van destroyed before
    // then is skipped.
    host::Ref<IceCream::CarController> van(car);
    ProcessingPass(
        [van] {
            if (auto* c = van.get()) c->AddCharecter();
        },
        true);
}

// The garage check sits here and not in Dance, so a direct call to Dance goes to the van without
// it.
void IcecreamControlls::Music() {
    IceCream::CarController* car = _carController.get();
    if (!car || car->InGarage) return;
    Dance();
}

void IcecreamControlls::Horn() {
    Signal();
}

void IcecreamControlls::MotorTurn(bool turn) {
    if (auto* car = _carController.get()) car->MotorTurn(turn);
}

void IcecreamControlls::Signal() {
    if (auto* car = _carController.get()) car->Signal();
}

void IcecreamControlls::Siren() {
    throw NotImplementedOperation("Icecream Siren");
}

void IcecreamControlls::Dance() {
    if (auto* car = _carController.get()) car->Music();
}

void IcecreamControlls::Tuning() {
    IceCream::CarController* car = _carController.get();
    if (!car) return;
    if (auto* entry = car->carTuningRuntime.get())
        entry->SetCar(*car);
    else
        host::Log::Info("Icecream: the car has no tuning entry");
}

void IcecreamControlls::Wash() {
    throw NotImplementedOperation("Icecream Wash");
}

void IcecreamControlls::OnStart() {
    // The game's end closes the counter, also when no customer is at it.
    OnGameEnd.Add(*this, [this] {
        host::Log::Info("IcecreamControlls");
        if (auto* car = _carController.get()) car->closeConsole();
    });
}

} // namespace IceCream
