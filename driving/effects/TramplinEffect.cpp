/*
 * Boosts the car for 3 s from entry and freezes its rotation on a trigger exit; the frame that
 * ends the boost unfreezes it and destroys the zone.
 */
#include "driving/effects/TramplinEffect.h"

#include "driving/car/CarBaseController.h"
#include "driving/effects/NitroBurst.h"
#include "platform/core/Host.h"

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
    if (!fasting || !NitroBurstStep(carBaseController.get(), fastingTime)) return;
    if (rigidbody) rigidbody->SetFreezeRotation(false);
    fasting = false;
    host::Destroy(*this);
}
