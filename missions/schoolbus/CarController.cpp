#include "missions/schoolbus/CarController.h"

namespace SchoolBus {

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}

void CarController::SetObjects(host::SceneObject&, int) {}

void CarController::AddCharecterOrPlaceButton() {}

void CarController::AddCharecter() {}

void CarController::AddPlace() {}

void CarController::CarHorn() {}

void CarController::Music() {}

void CarController::OnTaken(TakeIteam) {}

void CarController::GetPasagire() {}

void CarController::TaxiOnPlace() {}

} // namespace SchoolBus
