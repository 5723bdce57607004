#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarInterfaces.h"
#include "missions/fire/FireTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class CarBaseController;
class CarController;
class CarEngineControll;
class FireControlls;
class IndefeniteController;

// The fireman button's work: a fireman waits on the road ahead and climbs onto the truck's
// next free seat. The truck counts as busy while one is called or boarding.
class FiremanBehaviour : public IProcessBehaviour, public INonprocessBeaviour, public host::Tracked {
public:
    FiremanBehaviour(CarController& truck, IndefeniteController* road, host::Transform* seats);

    host::Ref<host::Transform> friendsTransform; // the seats' parent
    TransformList friendCharecter;               // made here; shared with the taker and the close-up
    host::Ref<CarController> carController;      // its friend_ list is the one read (not a copy)
    host::Ref<FireControlls> carControls;
    std::shared_ptr<CarEngineControll> engineControll;
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<CarBaseController> carBaseController;
    host::Ref<host::Transform> carTransform;
    bool taking = false;

    bool inProcess() const override { return taking; }
    bool inNonProcess() const override { return taking; }

    // The truck's templates still to be called, or null when the truck is gone.
    std::vector<host::Ref<host::Transform>>* friend_() const;

    bool CallFireman(host::Vector3& position);
    host::Transform* CreateFireman(host::Vector3 position);
    void GetFriend();
    void TakeFireman(host::Transform& fireman, bool onfire);
    void ResetFriend();

private:
    // The references taken when the truck was built, else the truck's own now: a truck built
    // before its scene was wired has them only later.
    IndefeniteController* Road() const;
    FireControlls* Controls() const;
    host::Routine WaitForTruck(host::Ref<host::Transform> fireman, bool onfire);
    host::Routine Board(host::Ref<host::Transform> fireman, bool onfire);
    host::Component* RoutineHost() const;
};
