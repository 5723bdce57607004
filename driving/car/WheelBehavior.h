#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "platform/core/Ref.h"
#include "platform/physics/WheelJoint.h"

// Rolls the visible wheels by the engine's speed and keeps them on the physics wheels.
class WheelBehavior : public ICarBehaviour {
public:
    WheelBehavior(std::vector<host::Ref<host::Transform>> wheelObjects,
                  std::vector<host::Ref<host::WheelJoint>> phisicsWheels, std::shared_ptr<CarEngine> engine);

    std::vector<host::Ref<host::Transform>> _wheelObjects;
    std::vector<host::Ref<host::WheelJoint>> _phisicsWheels;
    std::vector<host::Ref<host::Transform>> _phisicsWheelsTransfroms; // each joint's object
    std::shared_ptr<CarEngine> _engine;
    bool rollWith = false;

    void OnFrame() override;
    void OnPhysicsStep() override;
};
