#pragma once
#include <vector>

#include "driving/effects/EffectBase.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

// A ramp that pushes the car forward on every entry.
class SpringboardEffect : public EffectBase {
public:
    std::vector<host::Ref<host::Transform>> points; // authored: the ramp's first and second point

    void GetController(CarBaseController& car) override;
    // The coin arc over the springboard: `count` points continuing the ramp's direction.
    std::vector<host::Vector3> GetPoints(int count) const;

private:
    host::Routine IEPush(host::Ref<CarBaseController> car);
};
