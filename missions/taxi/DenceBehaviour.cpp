/*
 * Runs the taxi's party, in which the taxi itself bounces along with its dancers. Music notes the
 * motor's state, stops the car and swaps the music; a second later PartyStart starts the dancers
 * and IEMusicDance, which bounces the car and then restores the motor. DenceEnd closes the party,
 * called by the dancers' routines or, when there are none, by IEMusicDance.
 */
#include "missions/taxi/DenceBehaviour.h"

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "missions/shared/PartyDance.h"
#include "platform/core/Log.h"

namespace Taxi {

DenceBehaviour::DenceBehaviour(host::Component& host, std::vector<host::Ref<host::Transform>>& dancers,
                               host::Transform& car, host::Ref<host::Body> body,
                               host::Ref<host::Transform> particle, host::AudioClip music,
                               std::shared_ptr<CarEngineControll> engine)
    : denceMusic(std::move(music)), partyParticle(std::move(particle)), mono(host), transform(car),
      carRigidbody(std::move(body)), charecters(dancers), engineControlls_(std::move(engine)) {}

void DenceBehaviour::Music(std::function<void()> OnDone) {
    if (isDanceing_) return;
    host::Component* host = mono.get();
    if (!host) return;
    // Read before TurnOff and carried through both later steps, so a taxi that was standing before
    // the party stays standing after it.
    bool motorWasOn = engineControlls_ && engineControlls_->motor();
    isDanceing_ = true;
    if (engineControlls_) engineControlls_->TurnOff();
    if (AudioManager::instance()) AudioManager::instance()->SetMainMusic(denceMusic);
    Animation::AnimationController animation;
    animation.WaitFor(
        *host, [this, motorWasOn, OnDone] { PartyStart(motorWasOn, OnDone); }, 1);
}

void DenceBehaviour::PartyStart(bool motorWasOn, std::function<void()> OnDone) {
    host::Component* host = mono.get();
    host::Transform* car = transform.get();
    if (!host || !car) return;
    // Without dancers (the loader brings them a moment after the scene starts) the taxi
    // dances alone and the party still ends, so the car is not left busy.
    bool withDancers = PartyDance::ShowGroup(charecters, *car, {1, 1});
    if (withDancers)
        for (auto& dancer : charecters) {
            if (!dancer) continue;
            host->StartRoutine(PartyDance::TrMusic(host, dancer, kBounceTime, partyParticle, carRigidbody,
                                                   false, [this] { return DenceEnd(); }));
        }
    // The last argument tells the car's routine to close the party itself, since without dancers
    // no TrMusic was given DenceEnd.
    host->StartRoutine(IEMusicDance(motorWasOn, std::move(OnDone), !withDancers));
}

host::Routine DenceBehaviour::IEMusicDance(bool motorWasOn, std::function<void()> OnDone, bool endAfter) {
    if (engineControlls_) {
        engineControlls_->TurnOff();
        engineControlls_->NitroOff();
    }
    // TrMusic moves the car by its transform, so physics must not pull on the body meanwhile.
    // TrMusic makes it dynamic again after the bouncing, before the car eases back to its start.
    if (auto* body = carRigidbody.get()) body->SetType(host::BodyType::Kinematic);
    // Awaited in place with no end routine, so the motor is restored once the car is upright
    // again, roughly 4 + 1 = 5 s after the bounce began.
    co_await PartyDance::TrMusic(mono, transform, kBounceTime, partyParticle, carRigidbody, false, nullptr);
    if (engineControlls_) {
        if (motorWasOn)
            engineControlls_->TurnOn();
        else
            engineControlls_->TurnOff();
    }
    // Without dancers this runs while the party still counts as going on, so a Music call made
    // from OnDone would be refused.
    if (OnDone) OnDone();
    if (endAfter) co_await DenceEnd();
}

host::Routine DenceBehaviour::DenceEnd() {
    PartyDance::HideGroup(charecters);
    if (AudioManager::instance()) AudioManager::instance()->SetMain();
    // The flag drops before the frame's wait, so a new party can be asked for at once.
    isDanceing_ = false;
    co_await host::NextFrame{};
}

} // namespace Taxi
