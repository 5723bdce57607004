/*
 * Runs the party as a chain of routines started on the bus. Music raises the busy flag, stops the
 * taker, swaps the music and turns the camera; a second later PartyStart freezes the camera, shows
 * the dancers and starts a bounce routine for each live one. IEMusicDance holds the bus still
 * until the last started dancer has finished, while DenceEnd hides the dancers, restores music and
 * camera and lowers the flag.
 */
#include "missions/schoolbus/SchoolMusic.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/taking/TakeBehaviour.h"
#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "missions/shared/PartyDance.h"
#include "platform/core/Host.h"

namespace SchoolBus {

SchoolMusic::SchoolMusic(std::shared_ptr<TakeBehaviour> taker, CarBaseController& bus, host::AudioClip music,
                         std::vector<host::Ref<host::Transform>>& dancers,
                         host::Ref<host::Transform> particle)
    : takeBehaviour(std::move(taker)), carBaseController(bus), denceMusic(std::move(music)),
      charecters(dancers), partyParticle(std::move(particle)) {}

// The camera set in the bus's tuning wins; the scene search is the fallback when the bus, its
// tuning or that entry is missing.
CameraFollowController* SchoolMusic::Camera() const {
    CarBaseController* bus = carBaseController.get();
    if (bus && bus->tuning && bus->tuning->cameraFollow) return bus->tuning->cameraFollow.get();
    return host::FindComponent<CameraFollowController>();
}

void SchoolMusic::Music(host::Transform*) {
    // A request during a running party is dropped. The flag goes up before the one-second wait, so
    // a second press in that second is refused too.
    if (inDance) return;
    CarBaseController* bus = carBaseController.get();
    if (!bus) return;
    inDance = true;
    if (takeBehaviour) takeBehaviour->TurnOff();
    if (AudioManager::instance()) AudioManager::instance()->SetMainMusic(denceMusic);
    if (auto* camera = Camera()) {
        camera->SetForwordVector({0, -3, 0});
        camera->SkipZoom();
    }
    Animation::AnimationController().WaitFor(
        *bus, [this] { PartyStart(); }, 1);
}

void SchoolMusic::PartyStart() {
    CarBaseController* bus = carBaseController.get();
    if (!bus) return;
    if (auto* camera = Camera()) camera->FreezeCamera();
    bool withDancers = PartyDance::ShowGroup(charecters, bus->transform(), {1, -1});
    // Ends up holding the routine started last. The dancers start together with the same
    // kBounceTime, so waiting for this one covers the group.
    host::RoutineHandle last;
    if (withDancers)
        for (auto& dancer : charecters)
            if (dancer)
                last = bus->StartRoutine(PartyDance::TrMusic(bus, dancer, kBounceTime, partyParticle,
                                                             bus->_rigidbody, true,
                                                             [this] { return DenceEnd(); }));
    bus->StartRoutine(IEMusicDance(last, withDancers));
}

host::Routine SchoolMusic::IEMusicDance(host::RoutineHandle lastDancer, bool withDancers) {
    if (takeBehaviour) takeBehaviour->TurnOff();
    if (CarBaseController* bus = carBaseController.get()) {
        if (bus->engineControlls) bus->engineControlls->NitroOff();
        // Kinematic keeps physics from moving the bus during the dance. With dancers, TrMusic
        // makes the body dynamic again when the bouncing ends.
        if (auto* body = bus->rigidbody()) body->SetType(host::BodyType::Kinematic);
    }
    if (withDancers) {
        // The handle may already be finished, as when its dancer vanished at once. Otherwise the
        // wait includes DenceEnd, because TrMusic waits for its end routine.
        if (lastDancer.Running()) co_await host::WaitForRoutine(lastDancer);
    } else {
        // Nobody to dance: the party still lasts as long and ends, or the bus would wait on
        // a dancer that never comes and stay busy.
        co_await host::WaitSeconds{kBounceTime + 1};
        // No TrMusic runs in this branch, so the body is released here, after 4 + 1 = 5 s: the
        // bounce time plus the second a dancer would need to return.
        if (auto* body = carBaseController ? carBaseController->rigidbody() : nullptr)
            body->SetType(host::BodyType::Dynamic);
        co_await DenceEnd();
    }
    co_await host::WaitRealSeconds{1};
    if (takeBehaviour) takeBehaviour->TurnOn();
}

host::Routine SchoolMusic::DenceEnd() {
    PartyDance::HideGroup(charecters);
    co_await host::NextFrame{};
    if (AudioManager::instance()) AudioManager::instance()->SetMain();
    if (auto* camera = Camera()) {
        camera->AddZoom();
        camera->UnfreezeCamera();
        camera->SetForwordView();
    }
    inDance = false;
}

} // namespace SchoolBus
