#pragma once
#include "driving/scene/ICarInitial.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CarBaseController;
class CameraFollowController;

// A landing effect hooked onto the driving car; at most one effect runs at a time.
class GameEffector : public host::Component, public ICarInitial {
public:
    host::Ref<CarBaseController> _car;
    bool inEffect = false;

    void InitCar(CarBaseController& car) override { _car = &car; }

protected:
    // Dropped while an effect runs.
    void RunEffect(host::Routine effect);

private:
    host::Routine Effect(host::Routine effect);
};

// Bounces the camera when the car lands.
class CameraEffectsController : public GameEffector {
public:
    host::Ref<CameraFollowController> _cameraFollow; // authored

    void InitCar(CarBaseController& car) override;
    void Shake(float amount);
    void OnDestroy() override;

private:
    host::Routine Bounce(float amount);
    host::Ref<CarBaseController> subscribed_;
    host::Event<float>::Token token_ = 0;
};

// Plays the landing sound when the car lands.
class AudioGameController : public GameEffector {
public:
    host::AudioClip fallToGroundAudio; // authored

    void InitCar(CarBaseController& car) override;
    void OnDestroy() override;

private:
    host::Ref<CarBaseController> subscribed_;
    host::Event<float>::Token token_ = 0;
};
