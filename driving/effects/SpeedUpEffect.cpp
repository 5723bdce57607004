/*
 * Entry arms a 3 s timer, and OnFrame hands it to NitroBurstStep until that reports the end and
 * the zone destroys itself.
 */
#include "driving/effects/SpeedUpEffect.h"

#include "driving/car/CarBaseController.h"
#include "driving/effects/NitroBurst.h"
#include "platform/core/Host.h"

void SpeedUpEffect::GetController(CarBaseController& c) {
    car = c;
    fastingTime = 3;
    fasting = true;
}

void SpeedUpEffect::OnFrame() {
    if (!fasting || !NitroBurstStep(car.get(), fastingTime)) return;
    fasting = false;
    host::Destroy(*this);
}
