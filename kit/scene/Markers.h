#pragma once
#include <string>

#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"

// Markers found by type.
class CarLight : public host::Component {};
class Sun : public host::Component {};

// The behaviour of an animation state that does nothing when the state is entered.
class loadScene {
public:
    void OnStateEnter(host::SpriteAnimator&, const std::string&) {}
};
