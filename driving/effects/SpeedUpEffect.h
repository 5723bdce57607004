#pragma once
#include "driving/car/CarBaseController.h"
#include "driving/effects/IEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A 3 s boost of nitro and super nitro; the zone boosts once.
class SpeedUpEffect : public host::Component, public IEffect {
public:
    bool fasting = false;
    float fastingTime = 0;
    host::Ref<CarBaseController> car;

    void GetController(CarBaseController& car) override;
    float GetLenght() override { return 0; }
    void OnFrame() override;
};
