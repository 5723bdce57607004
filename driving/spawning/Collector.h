#pragma once
#include "platform/core/Component.h"

// The car-side receiver of collectable road items.
class Collector : public host::Component {
public:
    bool isCollecting = true;
    // What the collector does with the object a collectable hands over.
    virtual void Collect(host::Tracked* collect) = 0;
};
