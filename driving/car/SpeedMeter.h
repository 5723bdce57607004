#pragma once
#include "driving/car/CarInterfaces.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Measures the car's speed as the squared move of a frame over the frame time.
class SpeedMeter : public ICarBehaviour {
public:
    explicit SpeedMeter(host::Transform& transform);

    host::Ref<host::Transform> _transform;
    host::Vector3 _previusPosition;

    float _speed() const { return speed_; }

    void OnFrame() override;
    void OnPhysicsStep() override {}

private:
    float speed_ = 0;
};
