#pragma once
#include <cstdint>
#include <string>

// The animation states of a driving car; its state machine moves between them.
enum class CarState : std::int32_t {
    none = 0,
    breaking = 1,
    stoped = 2,
    started = 3,
    acselerate = 4,
    nitroAcselerate = 5,
};

// One animation of a skeleton tagged with the car state it serves.
struct AnimationName {
    CarState state = CarState::none;
    std::string name;
};
