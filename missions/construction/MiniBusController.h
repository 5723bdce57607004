#pragma once
#include "driving/car/CarBaseController.h"

// The road cars among the construction games: an ordinary car whose engine sounds without a
// skeleton to animate.
class MiniBusController : public CarBaseController {
public:
    void OnCreate() override;
    void OnFrame() override;
    void AddBehaviours() override;
};
