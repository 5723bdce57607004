#pragma once
#include "driving/car/CarBaseController.h"
#include "driving/effects/IEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

// A trampoline: the speed-up's boost, with the car's rotation held from leaving the zone
// to the boost's end.
class TramplinEffect : public host::Component, public IEffect {
public:
    bool fasting = false;
    float fastingTime = 0;
    host::Ref<CarBaseController> carBaseController;
    host::Ref<host::Body> rigidbody;

    void GetController(CarBaseController& car) override;
    float GetLenght() override { return 0; }
    void OnFrame() override;
    void OnTriggerExit(host::Collider& other) override;
};
