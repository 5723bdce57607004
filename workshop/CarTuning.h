#pragma once
#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The scene's tuning garage as the car wires it; the garage itself belongs to the
// workshop code.
class CarTuning : public host::Component {
public:
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<CameraFollowController> cameraFollow;
};

// The car's tuning entry; the car only holds it and hands it out.
class CarTuningRuntime : public host::Component {};
