#include "driving/road/IndefeniteController.h"

void IndefeniteController::SetCar(host::Transform* car) {
    _car = car;
    OnCarChange.Raise(car);
}
