/*
 * Hands a burning house to the close-up and gets the truck going again afterwards. OnCharecter
 * passes on the shared list of firemen with two callbacks, one for a finished fire and one for a
 * vanished house. Both turn the truck on and clear isTaking, but only the first reports the
 * mission done.
 */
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

void FireTaker::OnCharecter(host::Transform* house) {
    // The callbacks can run long after this call, so they hold the taker weakly and do nothing
    // once it is gone. This needs the taker to be owned by a shared_ptr.
    std::weak_ptr<TakeBehaviour> weak = weak_from_this();
    FirePutOutBehavior* closeUp = firePutOutBehavior.get();
    CarController* truck = carController.get();
    if (!house || !closeUp || !truck) {
        // Nothing to put out: the truck must not stand busy.
        isTaking = false;
        TurnOn();
        return;
    }
    closeUp->Start(
        *house, friendCharecter, truck->home.get(),
        [weak] {
            auto self = std::static_pointer_cast<FireTaker>(weak.lock());
            if (!self) return;
            // isTaking is cleared last, so it is still set while the mission's callback runs.
            self->TurnOn();
            if (self->OnMisstionDone) self->OnMisstionDone();
            self->isTaking = false;
        },
        // The house went before the close-up opened: drive on, and keep a call mission's
        // callback for the next house.
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->TurnOn();
            self->isTaking = false;
        });
}
