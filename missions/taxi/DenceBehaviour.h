#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/car/CarEngine.h"
#include "driving/car/CarInterfaces.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Body.h"

namespace Taxi {

// The taxi's dance party: the taxi stops, the dance music plays, a second later its dancers
// appear beside it and bounce, the taxi bounces too, and then everything returns and the
// taxi drives on as it did before. The car is busy while a party runs.
class DenceBehaviour : public IProcessBehaviour {
public:
    // `charecters` is the car's own list: the loader fills it after the scene starts.
    DenceBehaviour(host::Component& mono, std::vector<host::Ref<host::Transform>>& charecters,
                   host::Transform& transform, host::Ref<host::Body> carRigidbody,
                   host::Ref<host::Transform> partyParticle, host::AudioClip denceMusic,
                   std::shared_ptr<CarEngineControll> engineControlls);

    static constexpr float kBounceTime = 4;

    host::AudioClip denceMusic;
    host::Ref<host::Transform> partyParticle;
    host::Ref<host::Component> mono;      // the taxi: hosts every routine of the party
    host::Ref<host::Transform> transform; // the taxi, which dances too
    host::Ref<host::Body> carRigidbody;
    std::vector<host::Ref<host::Transform>>& charecters;

    CarEngineControll* engineControlls() const { return engineControlls_.get(); }
    bool isDanceing() const { return isDanceing_; }
    bool inProcess() const override { return isDanceing_; }

    // Starts a party unless one runs; `OnDone` runs when the taxi has danced.
    void Music(std::function<void()> OnDone);

private:
    void PartyStart(bool motorWasOn, std::function<void()> OnDone);
    host::Routine IEMusicDance(bool motorWasOn, std::function<void()> OnDone, bool endAfter);
    host::Routine DenceEnd();

    std::shared_ptr<CarEngineControll> engineControlls_;
    bool isDanceing_ = false;
};

} // namespace Taxi
