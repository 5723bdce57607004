#pragma once
#include <functional>
#include <memory>

#include "driving/taking/TakeBehaviour.h"
#include "missions/fire/FireTypes.h"
#include "platform/core/Ref.h"

class CarController;
class FirePutOutBehavior;

// The fire engine's taker: at a burning house it opens the close-up with the firemen aboard.
class FireTaker : public TakeBehaviour {
public:
    FireTaker(host::Component& mono, host::Transform& transform,
              std::shared_ptr<CarEngineControll> engineControlls,
              std::shared_ptr<JumpBehaviour> jumpBehaviour, std::shared_ptr<ClutchBehaviour> clutchBehaviour,
              bool isProcessTakenIteam, FirePutOutBehavior* firePutOutBehavior, TransformList friendCharecter,
              CarController& carController, std::function<void()> OnMisstionDone);

    host::Ref<FirePutOutBehavior> firePutOutBehavior;
    TransformList friendCharecter;
    host::Ref<CarController> carController;
    std::function<void()> OnMisstionDone; // run when a fire is out

    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform* house) override;
};
