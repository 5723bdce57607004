/*
 * Each frame eases the focus point's local x toward a lead that grows with the engine's speed, and
 * back toward 0 when the motor is off or super nitro runs.
 */
#pragma once
#include <memory>

#include "driving/car/CarConfig.h"
#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// Moves the camera focus point ahead of the car with its speed.
class ObjectiveFocuseBehavior : public ICarBehaviour {
public:
    ObjectiveFocuseBehavior(host::Ref<host::Transform> objectiveFocusPoint, std::shared_ptr<CarEngine> engine,
                            CarConfig config)
        : _objectiveFocusPoint(std::move(objectiveFocusPoint)), _engine(std::move(engine)), _config(config) {}

    host::Ref<host::Transform> _objectiveFocusPoint;
    std::shared_ptr<CarEngine> _engine;
    CarConfig _config;
    float nitroFocusDistance = 5;
    // The lead when the engine runs at speed plus nitroSpeed; half of that gives 0.5 with the
    // default 1.
    float normalFocusDistance = 1;

    void ChangeFocus(float nitroFocus, float normalFocus) {
        nitroFocusDistance = nitroFocus;
        normalFocusDistance = normalFocus;
    }

    void OnFrame() override;
    void OnPhysicsStep() override {}
};
