#pragma once
#include "driving/scene/ISharedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

// The endless road as the car reaches it.
class IndefeniteController : public host::Component, public ISharedComponent {
public:
    host::Ref<host::Transform> _car; // the followed transform
    host::Event<host::Transform*> OnCarChange;

    host::Transform* Car() const { return _car.get(); }
    void SetCar(host::Transform* car);
};
