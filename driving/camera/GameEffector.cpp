/*
 * Answers the driving car's landings with a camera bounce and a sound. InitCar subscribes to the
 * car's OnFallToGround, and each controller keeps that car with its token so it can unsubscribe on
 * rewiring or destruction. The bounce goes through RunEffect, where inEffect drops a landing that
 * arrives mid-bounce; the sound bypasses that check.
 */
#include "driving/camera/GameEffector.h"

#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void GameEffector::RunEffect(host::Routine effect) {
    if (inEffect) return;
    StartRoutine(Effect(std::move(effect)));
}

host::Routine GameEffector::Effect(host::Routine effect) {
    inEffect = true;
    co_await effect;
    inEffect = false;
}

// Each wiring of a car (every level) hooks the landing once, not once more per level.
void CameraEffectsController::InitCar(CarBaseController& car) {
    GameEffector::InitCar(car);
    // The token belongs to the old car's event, so it is removed there before being overwritten.
    if (CarBaseController* old = subscribed_.get()) old->OnFallToGround.Remove(token_);
    token_ = car.OnFallToGround.Add(*this, [this](float v) { Shake(v); });
    subscribed_ = &car;
}

void CameraEffectsController::OnDestroy() {
    if (CarBaseController* old = subscribed_.get()) old->OnFallToGround.Remove(token_);
}

void CameraEffectsController::Shake(float amount) {
    RunEffect(Bounce(amount));
}

host::Routine CameraEffectsController::Bounce(float amount) {
    float a = std::fabs(amount);
    float t = 0;
    while (t < a) {
        if (CameraFollowController* follow = _cameraFollow.get()) {
            // The strength sets depth, frequency and duration at once: 2 starts 0.2 down, crosses
            // zero at 0.25 s, is 0.1 up at 0.5 s and has faded out by 1 s, though the loop runs
            // for 2.
            host::Vector3 start = host::Vector3{0, -1, 0} * (a * 0.1f) * std::cos(a * t * host::Mathf::PI);
            follow->shiftDelta = host::Vector3::Lerp(start, host::Vector3::zero(), host::Mathf::Clamp01(t));
        }
        t += host::Time::deltaTime();
        co_await host::NextFrame{};
    }
    // Clears what is left of a bounce shorter than a second, which ends before its fade does.
    if (CameraFollowController* follow = _cameraFollow.get()) follow->shiftDelta = host::Vector3::zero();
}

void AudioGameController::InitCar(CarBaseController& car) {
    GameEffector::InitCar(car);
    if (CarBaseController* old = subscribed_.get()) old->OnFallToGround.Remove(token_);
    token_ = car.OnFallToGround.Add(*this, [this](float) {
        if (AudioManager* manager = AudioManager::instance().get()) manager->PlayShot(fallToGroundAudio);
    });
    subscribed_ = &car;
}

void AudioGameController::OnDestroy() {
    if (CarBaseController* old = subscribed_.get()) old->OnFallToGround.Remove(token_);
}
