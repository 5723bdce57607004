#pragma once
#include "driving/camera/CameraFollowController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CarBaseController;
class SpreyController;

// The per-game wash entry as the car wires it.
class WashingController : public host::Component {
public:
    host::Ref<CarBaseController> car;
    host::Ref<SpreyController> spreyController;
};

// The wash station as the car wires it.
class SpreyController : public host::Component {
public:
    host::Ref<CameraFollowController> cameraFollow;
    host::Ref<host::Transform> carConvasControls; // the control panel's interface object
    host::Ref<CarBaseController> carController;
    host::Ref<host::Component> gameSoundController; // the scene's named-sound player
};
