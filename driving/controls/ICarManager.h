#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A control panel that wants to know the road item last created for its car.
class ICarManager {
public:
    virtual ~ICarManager() = default;
    virtual host::Transform* item() const = 0;
    virtual void SetItem(host::Transform* iteam) = 0;
    virtual void GoTake(host::Transform* iteam) = 0;
};
