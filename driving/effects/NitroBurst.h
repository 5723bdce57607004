#pragma once
#include "driving/car/CarBaseController.h"
#include "platform/core/Time.h"

// One frame of a timed boost: nitro and super nitro stay on while `time` lasts and go off on
// the frame it runs out, which returns true. A car without engine controls only counts down.
inline bool NitroBurstStep(CarBaseController* car, float& time) {
    time -= host::Time::deltaTime();
    CarEngineControll* engine = car ? car->engineControlls.get() : nullptr;
    if (engine) {
        engine->SuperNitroOn();
        engine->NitroOn();
    }
    if (time > 0) return false;
    if (engine) {
        engine->SuperNitroOff();
        engine->NitroOff();
    }
    return true;
}
