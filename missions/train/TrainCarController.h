#pragma once
#include <vector>

#include "driving/car/CarBaseController.h"

// The train game's engine; the wagons coupled behind it follow it.
class TrainCarController : public CarBaseController {
public:
    TrainCarController() = default;
    TrainCarController(const TrainCarController& other)
        : ITriggerCallBack(other), CarBaseController(other), vagons(other.vagons) {}

    std::vector<host::Ref<host::Transform>> vagons; // the wagons, in order behind the engine
};
