#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A bare host for timed routines that also relays its start and frame steps.
class EmptyMono : public host::Component {
public:
    bool active = true; // nothing reads it
    host::Event<> update;
    host::Event<> start;

    void OnStart() override { start.Raise(); }
    void OnFrame() override { update.Raise(); }
};

namespace Airplane {

class EmptyMono : public host::Component {
public:
    using OneArgumentAction = std::function<void(host::Collider&)>;

    std::function<void()> start;
    std::function<void()> update;
    OneArgumentAction onTriggerEnter;

    void OnStart() override {
        if (start) start();
    }
    void OnFrame() override {
        if (update) update();
    }
    void OnTriggerEnter(host::Collider& other) override {
        if (onTriggerEnter) onTriggerEnter(other);
    }
};

} // namespace Airplane
