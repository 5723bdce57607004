#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The car's horn: busy from the moment its sound starts until a little after it ends.
class HornBehaviour {
public:
    explicit HornBehaviour(host::Component& host) : _host(host) {}

    host::Ref<host::Component> _host; // runs the delayed release

    bool inProcess() const { return *busy_; }
    void Horn();

private:
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false); // outlives a replaced horn's release
};
