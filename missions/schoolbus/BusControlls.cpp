/*
 * Passes the school bus panel's buttons on to the driven bus, checking first that there is one.
 * Horn and Music are scene buttons that end in the interface's Signal and Dance, so both routes
 * share the same checks. Siren and Wash throw, because this panel does not offer them.
 */
#include "missions/schoolbus/BusControlls.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "workshop/CarTuning.h"

namespace SchoolBus {

void BusControlls::TurnMotor(bool mot) {
    if (auto* bus = _carController.get()) bus->MotorTurn(mot);
}

void BusControlls::AddCharecterOrPlace() {
    // Held as a ref because the callback may run after the bus is gone.
    host::Ref<SchoolBus::CarController> bus(_carController);
    ProcessingPass(
        [bus] {
            if (auto* b = bus.get()) b->AddCharecterOrPlaceButton();
        },
        true);
}

void BusControlls::Horn() {
    Signal();
}

void BusControlls::Music() {
    SchoolBus::CarController* bus = _carController.get();
    // The garage is checked here and running work in Dance, so a direct call to Dance does not
    // test InGarage.
    if (!bus || bus->InGarage) return;
    Dance();
}

void BusControlls::Signal() {
    if (auto* bus = _carController.get()) bus->CarHorn();
}

void BusControlls::Siren() {
    throw NotImplementedOperation("School bus Siren");
}

void BusControlls::Dance() {
    SchoolBus::CarController* bus = _carController.get();
    if (!bus || static_cast<CarBaseController&>(*bus).inProcess()) return;
    bus->Music();
}

void BusControlls::Tuning() {
    SchoolBus::CarController* bus = _carController.get();
    if (!bus) return;
    // Without a tuning entry the press is logged and nothing else happens.
    if (auto* entry = bus->carTuningRuntime.get())
        entry->SetCar(*bus);
    else
        host::Log::Info("Bus: the car has no tuning entry");
}

void BusControlls::Wash() {
    throw NotImplementedOperation("School bus Wash");
}

void BusControlls::OnPhysicsStep() {
    // A test key for the dance party, held: a frame without a physics step would lose a
    // key-down, and a running party refuses the repeats.
    if (host::Input::GetKey("H")) Music();
}

} // namespace SchoolBus
