#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarInterfaces.h"
#include "platform/audio/Audio.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class CarBaseController;
class CameraFollowController;
class TakeBehaviour;

namespace SchoolBus {

// The school bus's dance party: the bus stops, its dancers bounce beside it to the music
// while the camera holds still, and a second after the last dancer is back the bus drives
// on (always, also when it stood before).
class SchoolMusic : public IProcessBehaviour {
public:
    // `charecters` is the bus's own list.
    SchoolMusic(std::shared_ptr<TakeBehaviour> takeBehaviour, CarBaseController& carBaseController,
                host::AudioClip denceMusic, std::vector<host::Ref<host::Transform>>& charecters,
                host::Ref<host::Transform> partyParticle);

    static constexpr float kBounceTime = 4;

    bool inDance = false;
    std::shared_ptr<TakeBehaviour> takeBehaviour;
    host::Ref<CarBaseController> carBaseController;
    host::AudioClip denceMusic;
    std::vector<host::Ref<host::Transform>>& charecters;
    host::Ref<host::Transform> partyParticle;

    bool inProcess() const override { return inDance; }
    // `current` is the bus's child of the moment; the party does not use it.
    void Music(host::Transform* current = nullptr);

private:
    void PartyStart();
    host::Routine IEMusicDance(host::RoutineHandle lastDancer, bool withDancers);
    host::Routine DenceEnd();
    CameraFollowController* Camera() const;
};

} // namespace SchoolBus
