#include "missions/fire/FireTaker.h"

#include "missions/fire/CarController.h"
#include "missions/fire/FirePutOutBehavior.h"

FireTaker::FireTaker(host::Component& mono, host::Transform& transform,
                     std::shared_ptr<CarEngineControll> engineControlls,
                     std::shared_ptr<JumpBehaviour> jumpBehaviour,
                     std::shared_ptr<ClutchBehaviour> clutchBehaviour, bool isProcessTakenIteam,
                     FirePutOutBehavior* firePutOutBehavior, TransformList friendCharecter,
                     CarController& carController, std::function<void()> OnMisstionDone)
    : TakeBehaviour(mono, transform, std::move(engineControlls), std::move(jumpBehaviour),
                    std::move(clutchBehaviour), isProcessTakenIteam),
      firePutOutBehavior(firePutOutBehavior), friendCharecter(std::move(friendCharecter)),
      carController(carController), OnMisstionDone(std::move(OnMisstionDone)) {}

void FireTaker::OnCharecter(host::Transform*) {}
