#pragma once
#include <vector>

#include "driving/effects/EffectBase.h"
#include "platform/math/Vector2.h"

// A slide: records the car and its line's points; exerts no force.
class GorkaEffect : public EffectBase {
public:
    std::vector<host::Vector2> points;

    void GetController(CarBaseController& car) override;
    void OnStart() override;
    void OnTriggerExit(host::Collider&) override {}
};
