/*
 * Runs the van's party as a chain of steps. Music swaps the tune, turns the taker off and, after a
 * wait, PartyStart freezes the camera and starts a bounce routine for each dancer and one for the
 * van. DenceEnd closes the party: it is handed to the dancers' routines or, when none were shown,
 * awaited by the van's own. inDance is set in Music and cleared in DenceEnd, and inProcess reports
 * it.
 */
#include "missions/icecream/IceCreamMusic.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/taking/TakeBehaviour.h"
#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "missions/shared/PartyDance.h"

namespace IceCream {

IceCreamMusic::IceCreamMusic(CarBaseController& van, host::AudioClip music,
                             std::shared_ptr<TakeBehaviour> taker,
                             std::vector<host::Ref<host::Transform>>& dancers,
                             host::Ref<host::Transform> particle, CameraFollowController* camera)
    : denceMusic(std::move(music)), carBaseController(van), takeBehaviour(std::move(taker)),
      charecters(dancers), partyParticle(std::move(particle)), engineControlls(van.engineControlls),
      cameraFollowController(camera) {}

void IceCreamMusic::Music() {
    CarBaseController* van = carBaseController.get();
    if (!van) return;
    if (AudioManager::instance()) AudioManager::instance()->SetMainMusic(denceMusic);
    // Read here and passed down the chain, because after the dance it decides whether the taker is
    // turned on again.
    bool motorWasOn = engineControlls && engineControlls->motor();
    if (takeBehaviour) takeBehaviour->TurnOff();
    if (auto* camera = cameraFollowController.get()) camera->SetForwordToDerectView();
    // Set before the wait, so inProcess already reports busy while PartyStart is pending.
    inDance = true;
    Animation::AnimationController().WaitFor(
        *van, [this, motorWasOn] { PartyStart(motorWasOn); }, 1);
}

void IceCreamMusic::PartyStart(bool motorWasOn) {
    // Fetched again because the van may have gone during the wait.
    CarBaseController* van = carBaseController.get();
    if (!van) return;
    if (auto* camera = cameraFollowController.get()) camera->FreezeCamera();
    bool withDancers = PartyDance::ShowGroup(charecters, van->transform(), {1, 3});
    if (withDancers)
        for (auto& dancer : charecters)
            if (dancer)
                van->StartRoutine(PartyDance::TrMusic(van, dancer, kBounceTime, partyParticle,
                                                      van->_rigidbody, true, [this] { return DenceEnd(); }));
    // Without dancers the van dances alone and the party still ends.
    van->StartRoutine(IEMusicDance(motorWasOn, !withDancers));
}

// endAfter is true when no dancer routine exists to run DenceEnd; without it inDance would stay
// true and the camera frozen.
host::Routine IceCreamMusic::IEMusicDance(bool motorWasOn, bool endAfter) {
    CarBaseController* van = carBaseController.get();
    if (!van) co_return;
    if (takeBehaviour) takeBehaviour->TurnOff();
    if (engineControlls) engineControlls->NitroOff();
    // A kinematic body ignores gravity and forces, so they cannot disturb the bounce.
    if (auto* body = van->rigidbody()) body->SetType(host::BodyType::Kinematic);
    co_await PartyDance::TrMusic(van, &van->transform(), kBounceTime, partyParticle, van->_rigidbody, true,
                                 nullptr);
    if (takeBehaviour) {
        if (motorWasOn)
            takeBehaviour->TurnOn();
        else
            takeBehaviour->TurnOff();
    }
    if (endAfter) co_await DenceEnd();
}

host::Routine IceCreamMusic::DenceEnd() {
    PartyDance::HideGroup(charecters);
    // inDance stays true for one more frame after the dancers are hidden; music and camera return
    // after that.
    co_await host::NextFrame{};
    inDance = false;
    if (AudioManager::instance()) AudioManager::instance()->SetMain();
    if (auto* camera = cameraFollowController.get()) {
        camera->SetForwordView();
        camera->UnfreezeCamera();
    }
}

} // namespace IceCream
