#pragma once
#include <functional>

#include "driving/taking/TakeIteam.h"
#include "platform/math/Vector3.h"

// A behaviour part of a car, ticked by the car in list order.
class ICarBehaviour {
public:
    virtual ~ICarBehaviour() = default;
    virtual void OnFrame() = 0;
    virtual void OnPhysicsStep() = 0;
};

// A part running an action that must not overlap others.
class IProcessBehaviour {
public:
    virtual ~IProcessBehaviour() = default;
    virtual bool inProcess() const = 0;
};

// A mission under way (items carried or being taken) that does not block driving.
class INonprocessBeaviour {
public:
    virtual ~INonprocessBeaviour() = default;
    virtual bool inNonProcess() const = 0;
};

class IGroundedProvider {
public:
    virtual ~IGroundedProvider() = default;
    virtual bool IsGrounded() const = 0;
    virtual bool IsClose() const = 0;
    virtual host::Vector3 GroundNormal() const = 0;
    virtual host::Vector3 GroundHitPoint() const = 0;
    virtual float GroundDistance() const = 0;
};

using TakeCallBack = std::function<void(TakeIteam)>;

// The one-shot take callback of a car; the car base's operations fulfil it.
class ITriggerCallBack {
public:
    virtual ~ITriggerCallBack() = default;
    virtual TakeCallBack triggerCallBack() const = 0;
    virtual void SetTriggerCallBack(TakeCallBack callBack) = 0;
    virtual void AddTriggerCallBack(TakeCallBack action) = 0;
};
