#pragma once

class CarBaseController;

// A scene part that hooks itself onto the driving car.
class ICarInitial {
public:
    virtual ~ICarInitial() = default;
    virtual void InitCar(CarBaseController& car) = 0;
};
