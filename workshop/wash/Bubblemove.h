#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// A soap bubble's wobble about where it was put.
class Bubblemove : public host::Component {
public:
    host::Vector3 startPosition;
    host::Vector3 position; // the current offset, picked anew every 5 s
    float t = 0;

    void OnStart() override;
    void OnFrame() override;
};
