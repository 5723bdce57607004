#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "platform/audio/Audio.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

class CarBaseController;
class CameraFollowController;
class TakeBehaviour;

namespace IceCream {

// The ice-cream van's dance party: the van stops, its dancers and the van itself bounce to
// the music while the camera holds still, and the van drives on as it did before.
class IceCreamMusic : public IProcessBehaviour {
public:
    // `charecters` is the van's own list.
    IceCreamMusic(CarBaseController& carBaseController, host::AudioClip denceMusic,
                  std::shared_ptr<TakeBehaviour> takeBehaviour,
                  std::vector<host::Ref<host::Transform>>& charecters,
                  host::Ref<host::Transform> partyParticle, CameraFollowController* cameraFollowController);

    static constexpr float kBounceTime = 7;

    host::AudioClip denceMusic;
    host::Ref<CarBaseController> carBaseController;
    std::shared_ptr<TakeBehaviour> takeBehaviour;
    std::vector<host::Ref<host::Transform>>& charecters;
    host::Ref<host::Transform> partyParticle;
    std::shared_ptr<CarEngineControll> engineControlls;
    host::Ref<CameraFollowController> cameraFollowController;
    bool inDance = false;

    bool inProcess() const override { return inDance; }
    // The van refuses a party while busy; this starts one unconditionally.
    void Music();

private:
    void PartyStart(bool motorWasOn);
    host::Routine IEMusicDance(bool motorWasOn, bool endAfter);
    host::Routine DenceEnd();
};

} // namespace IceCream
