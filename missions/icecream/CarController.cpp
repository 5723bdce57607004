#include "missions/icecream/CarController.h"

namespace IceCream {

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}

void CarController::SetObjects(host::SceneObject&, int) {}

void CarController::OnStart() {}

void CarController::AddCharecter() {}

void CarController::Music() {}

void CarController::Signal() {}

void CarController::closeConsole() {}

} // namespace IceCream
