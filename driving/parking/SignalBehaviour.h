#pragma once
#include <memory>

#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The ice-cream van's signal: the horn sound and the animator trigger "signal".
class SignalBehaviour {
public:
    SignalBehaviour(host::Component& host, host::SpriteAnimator* signalAnimator)
        : _host(host), signalAnimator(signalAnimator) {}

    host::Ref<host::Component> _host;
    host::Ref<host::SpriteAnimator> signalAnimator; // may be absent

    bool playingSignal() const { return *playing_; }
    void Signal();

private:
    std::shared_ptr<bool> playing_ = std::make_shared<bool>(false);
};
