/*
 * Brakes a car inside the puddle zone and scatters splashes over it. Entry sets a 2 s timer;
 * OnFrame works only while inEffector_ holds, and either that timer or the car's exit clears the
 * flag. The exit also starts the routine that stops the splash and destroys the zone.
 */
#include "driving/effects/PuddleEffect.h"

#include "driving/car/CarBaseController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Body.h"

void PuddleEffect::GetController(CarBaseController& car) {
    EffectBase::GetController(car);
    timeInIEffector = 2;
}

void PuddleEffect::OnFrame() {
    if (!inEffector_) return;
    float dt = host::Time::deltaTime();
    timeInIEffector -= dt;
    CarBaseController* car = _car.get();
    if (car && car->engineControlls) car->engineControlls->BackForce(0.6f);
    // inPuddleTime starts at 0, so the first frame in the puddle moves the splash at once; after
    // that it moves about every 0.1 s.
    if (inPuddleTime <= 0) {
        if (auto* splash = _particleSystem.get()) {
            host::Vector3 p = transform().position();
            float w = _bounds.size.x, h = _bounds.size.y;
            float r1 = host::Random::Range(-1.0f, 1.0f), r2 = host::Random::Range(-1.0f, 1.0f);
            // With a width of 10, r1 = 1 gives 10 * 0.5 * 0.6 = 3 to the right of the zone's
            // position.
            splash->transform().SetPosition({p.x + w * r1 * 0.5f * 0.6f, p.y + h * r2 * 0.5f * 0.6f, p.z});
            if (car && car->inProcess())
                splash->Stop();
            else if (!splash->isPlaying())
                splash->Play();
        }
        inPuddleTime = 0.1f;
    } else {
        inPuddleTime -= dt;
    }
    if (timeInIEffector < 0) inEffector_ = false;
}

void PuddleEffect::OnTriggerExit(host::Collider& other) {
    host::Body* body = other.attachedBody();
    if (!body || body->object().tag != "Car") return;
    inEffector_ = false;
    // A second exit must not start a second removal routine.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(IERemoveWhenLeft(other));
}

host::Routine PuddleEffect::IERemoveWhenLeft(host::Ref<host::Collider> leaving) {
    while (leaving && leaving->transform().position().x < transform().position().x - 10)
        co_await host::NextFrame{};
    if (_particleSystem) _particleSystem->Stop();
    host::Destroy(*this);
}
