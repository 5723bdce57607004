#include "driving/effects/SpeedUpEffect.h"

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"

void SpeedUpEffect::GetController(CarBaseController& c) {
    car = c;
    fastingTime = 3;
    fasting = true;
}

void SpeedUpEffect::OnFrame() {
    if (!fasting) return;
    fastingTime -= host::Time::deltaTime();
    CarEngineControll* engine = car ? car->engineControlls.get() : nullptr;
    if (engine) {
        engine->SuperNitroOn();
        engine->NitroOn();
    }
    if (fastingTime <= 0) {
        if (engine) {
            engine->SuperNitroOff();
            engine->NitroOff();
        }
        fasting = false;
        host::Destroy(*this);
    }
}
