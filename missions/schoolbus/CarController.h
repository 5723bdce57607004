#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "kit/utility/LoadTransform.h"
#include "missions/schoolbus/SchoolMusic.h"
#include "missions/schoolbus/SchoolTaker.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/audio/Audio.h"

namespace SchoolBus {

// The school bus: picks up three children, seats them at its windows and takes them to
// school; it throws dance parties and has a horn.
class CarController : public CarBaseController, public ILoadin {
public:
    CarController() = default;
    CarController(const CarController& other)
        : ITriggerCallBack(other), CarBaseController(other), charecters(other.charecters),
          partyParticle(other.partyParticle), denceMusic(other.denceMusic), signal(other.signal) {}

    host::Ref<host::Transform> correntCharecter;          // the child being picked up
    host::Ref<host::Transform> correntPlace;              // the school being served
    std::vector<host::Ref<host::Transform>> getCharecter; // seated, in pick-up order
    std::vector<host::Ref<host::Transform>> charecters;   // the dancers, delivered by the loader
    host::Ref<host::Transform> partyParticle;             // authored
    host::AudioClip denceMusic;                           // authored
    host::Ref<host::SpriteAnimator> signal;               // authored: the horn's animation
    static constexpr int SEAT_COUNT = 3;
    std::shared_ptr<SchoolMusic> schoolMusic;

    void AddBehaviours() override;
    void SetObjects(host::SceneObject& objects, int type) override;

    // A child while fewer than three are seated, else the school.
    void AddCharecterOrPlaceButton();
    void AddCharecter();
    void AddPlace();
    void CarHorn();
    void Music();
    SchoolTaker* taker() const { return dynamic_cast<SchoolTaker*>(takeBehaviour.get()); }

private:
    void OnTaken(TakeIteam iteam);
    void GetPasagire();
    void TaxiOnPlace();
    host::Transform* Part(const char* name) const; // under "Body", else on the bus itself
    void ReleaseTaker();                           // the bus drives on and is free
    host::Routine IEGetPasagire();
    host::Routine IETaxiOnPlace();
    host::Routine IESimlatorOff(host::Ref<host::Component> effect);
};

} // namespace SchoolBus
