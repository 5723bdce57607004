#pragma once
#include <vector>

#include "driving/scene/ISharedComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CarBaseController;

// The vehicle's control panel as the car reaches it when it wires itself into a scene.
class IControlls : public ISharedComponent {
public:
    // The panel's interface object.
    virtual host::Transform* ui() const = 0;
    virtual void SetCar(host::Transform* car) = 0;
    virtual void SetCar(const std::vector<host::Ref<CarBaseController>>& cars) = 0;
};
