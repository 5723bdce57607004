#include "workshop/CarTuning.h"

#include "driving/car/CarBaseController.h"
#include "platform/core/Log.h"

void CarTuning::Init() {
    if (initialized_) return;
    initialized_ = true;
}

bool CarTuningRuntime::SetCar(CarBaseController& car) {
    if (car.JumpBehaviour() && car.JumpBehaviour()->injumpAniamtion) {
        host::Log::Info("CarTuningRuntime: the car is jumping; no tuning now");
        return false;
    }
    CarTuning* garage = car.tuning.get();
    if (!garage || !garage->CanTakeCar()) {
        host::Log::Info("CarTuningRuntime: no tuning garage in this scene; the car drives on");
        return false;
    }
    return false; // unreachable until the garage takes cars
}
