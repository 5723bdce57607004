#pragma once

// The buttons of a control panel's bar. Mission is the blinking call button, Action starts
// the vehicle's own work, Jump follows the car.
enum class ControllButtonType : int {
    Speed = 0,
    Mission = 1,
    Action = 2,
    Horn = 3,
    Dance = 4,
    Wash = 5,
    Tuning = 6,
    Night = 7,
    Jump = 8,
    Help = 9
};
