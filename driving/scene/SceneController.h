#pragma once
#include "driving/scene/ISharedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CarBaseController;

// The scene runner as the car wires itself into it.
class SceneController : public host::Component, public ISharedComponent {
public:
    CarBaseController* carController() const { return carController_.get(); }

private:
    friend class CarBaseController; // the car sets itself as the driving car
    host::Ref<CarBaseController> carController_;
};
