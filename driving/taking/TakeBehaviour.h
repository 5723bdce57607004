#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/car/CarInterfaces.h"
#include "driving/taking/TakeIteam.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CarBaseController;
class CarEngineControll;
class ClutchBehaviour;
class JumpBehaviour;

// The stop distance of one item type.
struct TakeIteamDistance {
    RoadItemType iteamType = RoadItemType::charecter;
    float distance = 0;
};

// The base of every vehicle's taker: brings the car to a road item and hands the item to
// the vehicle. The car counts as busy while it takes an item and as on a non-blocking
// mission while it carries items.
class TakeBehaviour : public IProcessBehaviour,
                      public INonprocessBeaviour,
                      public std::enable_shared_from_this<TakeBehaviour> {
public:
    TakeBehaviour(host::Component& mono, host::Transform& transform,
                  std::shared_ptr<CarEngineControll> engineControlls,
                  std::shared_ptr<JumpBehaviour> jumpBehaviour,
                  std::shared_ptr<ClutchBehaviour> clutchBehaviour, bool isProcessTakenIteam);

    bool turnoffOnPlace = true;
    std::shared_ptr<JumpBehaviour> jumpBehaviour;
    std::shared_ptr<ClutchBehaviour> clutchBehaviour;
    host::Ref<host::Component> mono;
    host::Ref<host::Transform> transform;
    std::shared_ptr<CarEngineControll> engineControlls;
    host::Ref<CarBaseController> carBaseController;
    std::vector<host::Ref<host::Transform>> takeIteams; // items carried
    bool isTaking = false;
    static float& closeDistance();
    host::Event<TakeIteam> OnTake;
    std::vector<TakeIteamDistance> distances;
    bool isProcessTakenIteam = false;

    ~TakeBehaviour() override = default;

    bool inProcess() const override { return isTaking; }
    bool inNonProcess() const override { return !takeIteams.empty() || isTaking; }
    virtual void OnPlace(host::Transform* place) = 0;
    virtual void OnCharecter(host::Transform* charecter) = 0;
    virtual bool WillStop() { return true; }

    int Count() const { return int(takeIteams.size()); }

    // Waits until the car is within the item type's stop distance of the item, stops the
    // car and hands the item to the vehicle. The road calls it for each item it creates.
    void StartTaking(TakeIteam iteam);
    // Motor on, nitro off, clutch engaged.
    void TurnOn();
    // Running jump stopped, motor and nitro off, clutch released.
    void TurnOff();
    void ChangeDistance(RoadItemType itemType, float distance);
    float GetDistance(RoadItemType itemType);
    // Drives on to a second item; on arrival (motor off and 1 s later when WillStop) runs action.
    void ToIteam(std::function<void()> action, host::Transform* iteam, RoadItemType itemType);
    // The shared drop-off of a passenger at a place.
    void TaxiOnPlace(host::Transform* correntPlace, host::Transform* correntCharecter);

private:
    host::Routine WaitForIteam(TakeIteam iteam, std::shared_ptr<TakeBehaviour> keep);
    host::Routine ApproachIteam(std::function<void()> action, host::Ref<host::Transform> iteam,
                                RoadItemType itemType, std::shared_ptr<TakeBehaviour> keep);
    // The item vanished on the way: release the car instead of keeping it busy for ever.
    void ReleaseLost();
    float CarX() const;
};
