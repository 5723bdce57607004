#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "kit/utility/LoadTransform.h"
#include "missions/taxi/DenceBehaviour.h"
#include "missions/taxi/TakerBehaviour.h"
#include "platform/audio/Audio.h"

namespace Taxi {

// The taxi: picks up passengers, seats them, lets them out at drop-off places, throws dance
// parties and sounds its horn. Every item it stops at is reported to the armed take callback.
class CarController : public CarBaseController, public ILoadin {
public:
    CarController() = default;
    CarController(const CarController& other)
        : ITriggerCallBack(other), CarBaseController(other), partyParticle(other.partyParticle),
          charecters(other.charecters), denceMusic(other.denceMusic) {}

    host::Ref<host::Transform> partyParticle;           // authored
    std::vector<host::Ref<host::Transform>> charecters; // the dancers, delivered by the loader
    host::AudioClip denceMusic;                         // authored
    std::shared_ptr<DenceBehaviour> denceBehaviour;
    // The taxi's own horn; it hides the base's on purpose (the base builds one as well).
    std::shared_ptr<HornBehaviour> hornBehaviour;

    void AddBehaviours() override;
    void SetObjects(host::SceneObject& objects, int type) override;

    void Music(std::function<void()> OnDone);
    void CarHorn();
    void HideHowToPlay();
    Taxi::TakerBehaviour* taker() const { return dynamic_cast<Taxi::TakerBehaviour*>(takeBehaviour.get()); }

private:
    void OnTaken(TakeIteam iteam);
};

} // namespace Taxi
