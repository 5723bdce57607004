#pragma once
#include <type_traits>

#include "content/vehicle/VehicleScene.h"
#include "driving/parking/PhisicsCarBase.h"

namespace host {
class SceneObject;
} // namespace host

namespace content {

// The physics wheels of a look with `jointWheels`: "Wheels" holds "WheelBack" (the rearmost),
// "WheelFront" (the frontmost), then "Wheel 2", ... from the back, so the tyre tab's two wheels
// frame the car. Each has a body, a circle, the "wheel" picture and a sprung joint to the car's
// body; "Dust" holds one dust emitter per wheel at its foot. `parts.joints` and `parts.dust`
// keep the look's spot order, as its motor flags do.
void AddPhysicsWheels(host::SceneObject& root, const CarLook& look, CarParts& parts);

// AddCar, with the car's joints, their motor flags and their dust.
template <class Car> Car& AddPhysicsCar(host::SceneObject& root, const CarParts& parts, const CarLook& look) {
    static_assert(std::is_base_of_v<PhisicsCarBase, Car>);
    Car& car = AddCar<Car>(root, parts);
    car._phisicsWheels = parts.joints;
    car.wheelsActiveMonor = look.motors;
    car.particle = parts.dust;
    return car;
}

} // namespace content
