#pragma once
#include "driving/parking/PhisicsCarBase.h"
#include "platform/math/Vector3.h"

// The construction vehicles on wheel joints: a physics car whose tilt is held within limits.
class TractorController : public PhisicsCarBase {
public:
    void OnCreate() override;
    void AddBehaviours() override;
    // The tilt clamp, then CarBaseController's physics step.
    void OnPhysicsStep() override;
    // normalise(x, clamp(y, -0.5, 0.5), z)
    static host::Vector3 ClampedRight(host::Vector3 right);
};
