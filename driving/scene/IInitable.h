#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The shared-component dictionary of a road scene: run-time class name (without namespace)
// to the component.
using InitData = std::map<std::string, host::Ref<host::Component>>;

// A part of a game mode that takes what it needs from the shared-component dictionary.
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Initialize(const InitData& initData) = 0;
};
