#pragma once
#include "platform/core/Component.h"

// The dirt count of one dirty surface (the car's dirt sprite or a window). The surface is
// clean once the count is at or below 0.
class Durt : public host::Component {
public:
    float space = 0;
    bool autoGenerate = false;

    void OnEnable() override;
    // Count = width x height of this object's sprite bounds x multiplier.
    void UpdateSpace(float multiplier);

private:
    bool enabledOnce_ = false;
};

// Marks a window surface; it has no behaviour of its own.
class WindowDurt : public host::Component {};
