#pragma once
#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CarBaseController;

// The scene's tuning garage as the car wires it. The garage itself (colours, tyres,
// stickers) is not built yet: it takes no car, so a visit is refused.
class CarTuning : public host::Component {
public:
    host::Ref<host::Component> carObject; // the tuning data of the scene's vehicle
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<CameraFollowController> cameraFollow;

    // Prepares the garage once; a second call does nothing.
    void Init();
    bool initialized() const { return initialized_; }
    // False: the garage cannot take a car yet.
    bool CanTakeCar() const { return false; }

private:
    bool initialized_ = false;
};

// The car's tuning entry: sends the car to the scene's garage. A refused visit leaves the
// car as it was: driving, shown and not busy.
class CarTuningRuntime : public host::Component {
public:
    // True when the car went to the garage.
    bool SetCar(CarBaseController& car);
};
