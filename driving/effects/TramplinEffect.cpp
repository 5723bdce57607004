#include "driving/effects/TramplinEffect.h"

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"

void TramplinEffect::GetController(CarBaseController& car) {
    carBaseController = car;
    rigidbody = car.rigidbody();
    fastingTime = 3;
    fasting = true;
}

void TramplinEffect::OnTriggerExit(host::Collider&) {
    if (carBaseController && rigidbody) rigidbody->SetFreezeRotation(true);
}

void TramplinEffect::OnFrame() {
    if (!fasting) return;
    fastingTime -= host::Time::deltaTime();
    CarEngineControll* engine = carBaseController ? carBaseController->engineControlls.get() : nullptr;
    if (engine) {
        engine->SuperNitroOn();
        engine->NitroOn();
    }
    if (fastingTime <= 0) {
        if (engine) {
            engine->SuperNitroOff();
            engine->NitroOff();
        }
        if (rigidbody) rigidbody->SetFreezeRotation(false);
        fasting = false;
        host::Destroy(*this);
    }
}
