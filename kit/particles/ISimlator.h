#pragma once

// On/off switch of an effect emitter (fireworks, rising sprites) used by the dance parties.
class ISimlator {
public:
    virtual ~ISimlator() = default;
    virtual void simulate(bool value) = 0;
    virtual bool simulate() const = 0;
};
