#pragma once
#include <memory>

#include "driving/car/CarConfig.h"
#include "driving/car/CarInterfaces.h"

// The car's speed: one number eased toward a target set by the motor, nitro and super
// nitro switches.
class CarEngine : public ICarBehaviour {
public:
    explicit CarEngine(CarConfig config) : _config(config) {}

    bool motor = false;
    bool nitro = false;
    bool superNitro = false;
    CarConfig _config;

    float m_speed() const { return speed_; }
    void m_speed(float v) { speed_ = v; }

    void BackForce(float factor) { speed_ *= factor; }
    void Breaking() { speed_ += (0 - speed_) * 0.1f; }

    void OnFrame() override;
    void OnPhysicsStep() override {}

private:
    float speed_ = 0;
};

// The switch panel through which the rest of the game changes the engine.
class CarEngineControll {
public:
    explicit CarEngineControll(std::shared_ptr<CarEngine> engine) : _engine(std::move(engine)) {}

    std::shared_ptr<CarEngine> _engine;

    bool motor() const { return _engine && _engine->motor; }
    void TurnOn() { _engine->motor = true; }
    void TurnOff() { _engine->motor = false; }
    void NitroOn() { _engine->nitro = true; }
    void NitroOff() { _engine->nitro = false; }
    void SuperNitroOn() { _engine->superNitro = true; }
    void SuperNitroOff() { _engine->superNitro = false; }
    void BackForce(float v) { _engine->BackForce(v); }
    void Breaking() { _engine->Breaking(); }
};
