#pragma once
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

// The car-side receiver of collectable road items: a collectable touching it (trigger
// contact) is handed this collector.
class Collector : public host::Component {
public:
    bool isCollecting = true;
    // What the collector does with the object a collectable hands over.
    virtual void Collect(host::Tracked* collect) = 0;

    void OnTriggerEnter(host::Collider& other) override;
};
