/*
 * Forwards the panel buttons to the current car through two templates, since the car types differ;
 * without a car a press does nothing.
 */
#include "missions/construction/ConstructionControlls.h"

#include "workshop/CarTuning.h"

namespace {
template <class Car> void Horn(Car* car) {
    if (car) car->Horn();
}

// A busy car stays on the road; the garage itself refuses the rest.
template <class Car> void ToGarage(Car* car) {
    if (!car || car->inProcess()) return;
    // A car without a garage reference ignores the button.
    if (auto* entry = car->carTuningRuntime.get()) entry->SetCar(*car);
}
} // namespace

void TractorControlls::Signal() {
    Horn(_carController.get());
}

void TractorControlls::Siren() {}

void TractorControlls::Tuning() {
    ToGarage(_carController.get());
}

void MiniBusControls::Signal() {
    Horn(_carController.get());
}

void MiniBusControls::Siren() {}

void MiniBusControls::Dance() {}

void MiniBusControls::Tuning() {
    ToGarage(_carController.get());
}
