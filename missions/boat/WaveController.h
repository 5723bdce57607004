#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// One wave of a burst: it grows, rolls right and goes.
class WaveController : public host::Component {
public:
    float maxScale = 1; // 1 until the wave starts
    host::Vector3 destenationPosition;
    float startDistance = 0;

    void OnStart() override;
    void OnPhysicsStep() override;
};
