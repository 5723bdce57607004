#pragma once
#include "platform/core/Component.h"

// A fish of the aquarium that shrinks away when its time is up.
class WaterFish : public host::Component {
public:
    float time = 0; // seconds left

    void OnStart() override;
    void OnFrame() override;

private:
    bool leaving_ = false; // shrinking away
};
