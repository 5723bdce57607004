#pragma once

class CarBaseController;

// A road effect zone (tagged "effect"): the car tells it when it enters.
class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void GetController(CarBaseController& car) = 0;
    virtual float GetLenght() = 0;
};
