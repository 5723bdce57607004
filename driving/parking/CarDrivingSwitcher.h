#pragma once
#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// Turns a driving car into a still display car for the car wash and the tuning garage,
// and back.
class CarDrivingSwitcher {
public:
    CarDrivingSwitcher(CarBaseController& carController, CameraFollowController* cameraFollow,
                       std::vector<host::Ref<host::Transform>> cars, host::Component& host);

    bool meshRendererChange = false;
    host::Ref<CarBaseController> carController;
    host::Ref<host::Transform> car;
    std::vector<host::Ref<host::Transform>> cars;
    host::Ref<CameraFollowController> cameraFollow;
    host::Ref<host::Component> _host;
    bool fakeBodyState = true;

    // false parks the car, true restores it.
    void EnableCarDriving(bool enabled, bool carHide);

private:
    void SetCarSprite(bool enabled);
    host::RoutineHandle freeze_; // the park's delayed skeleton freeze
};
