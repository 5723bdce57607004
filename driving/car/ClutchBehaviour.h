#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Body.h"
#include "platform/physics/WheelJoint.h"

class CarBaseController;

// Turns the engine's speed into a move of the car body along its own right axis, every
// frame, and weighs the body by its slope. The body stays dynamic, so gravity and contacts
// act between the moves.
class ClutchBehaviour : public ICarBehaviour {
public:
    ClutchBehaviour(host::Body* rigidBody, std::shared_ptr<CarEngine> engine, CarBaseController* carBase);

    host::Ref<host::Transform> _transform; // the rigid body's
    host::Ref<host::Body> _rigidBody;
    std::shared_ptr<CarEngine> _engine;
    host::Ref<CarBaseController> carBase;
    bool phisicsMove = false; // move in the physics step instead of the frame step
    host::Vector3 position;
    bool turnOn = true;
    bool enabled = true;
    host::Vector3 vel;

    void Stop() { turnOn = false; }
    void Start() {
        if (enabled) turnOn = true;
    }
    void Disable() {
        turnOn = false;
        enabled = false;
    }

    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void Move();
};

// The clutch of cars whose wheels are turned by joint motors.
class ClutchWheelBehaviour : public ICarBehaviour {
public:
    ClutchWheelBehaviour(host::Body* rigidBody, std::shared_ptr<CarEngine> engine,
                         std::vector<host::Ref<host::WheelJoint>> wheels);

    std::vector<host::Ref<host::WheelJoint>> _wheels;
    std::shared_ptr<CarEngine> _engine;

    void OnFrame() override {}
    void OnPhysicsStep() override;
};

// Points a transform's right axis along `right` (a turn about z).
void SetRightAxis(host::Transform& t, const host::Vector3& right);
