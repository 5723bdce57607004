#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarInterfaces.h"
#include "driving/taking/TakeIteam.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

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
class TakeBehaviour : public IProcessBehaviour, public INonprocessBeaviour {
public:
    TakeBehaviour(host::Component& mono, host::Transform& transform, std::shared_ptr<CarEngineControll> engineControlls,
                  std::shared_ptr<JumpBehaviour> jumpBehaviour, std::shared_ptr<ClutchBehaviour> clutchBehaviour,
                  bool isProcessTakenIteam);

    bool turnoffOnPlace = true;
    std::shared_ptr<JumpBehaviour> jumpBehaviour;
    std::shared_ptr<ClutchBehaviour> clutchBehaviour;
    host::Ref<host::Component> mono;
    host::Ref<host::Transform> transform;
    std::shared_ptr<CarEngineControll> engineControlls;
    host::Ref<CarBaseController> carBaseController;
    std::vector<host::Ref<host::Transform>> takeIteams; // items carried
    bool isTaking = false;
    static float closeDistance;
    host::Event<TakeIteam> OnTake;
    std::vector<TakeIteamDistance> distances;
    bool isProcessTakenIteam = false;

    bool inProcess() const override { return isTaking; }
    bool inNonProcess() const override { return !takeIteams.empty() || isTaking; }
    virtual void OnPlace(host::Transform* place) = 0;
    virtual void OnCharecter(host::Transform* charecter) = 0;
    virtual bool WillStop() { return true; }

    int Count() const { return int(takeIteams.size()); }
};
