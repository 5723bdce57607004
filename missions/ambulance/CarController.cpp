/*
 * Equips the ambulance with its patient taker and siren, and passes the patient and hospital
 * buttons on to the road. AddBehaviours has to run first, since the button orders hand
 * takeBehaviour to the road.
 */
#include "missions/ambulance/CarController.h"

#include "driving/road/IndefeniteController.h"
#include "platform/animation/Skeleton.h"

namespace Ambulance {

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    auto taker =
        std::make_shared<AmbulanceTakerBehaviour>(*this, transform(), engineControlls, _jumpbehavior, clutch,
                                                  true, _carSkeleton.get(), doctors.get(), _carCharecters);
    // The taker reaches the camera and the car's animation flag through this link; without it
    // those steps are skipped.
    taker->carBaseController = this;
    taker->OnTake.Add(*this, [this](TakeIteam iteam) { OnTriggerCall(std::move(iteam)); });
    takeBehaviour = taker;
    AddProcessBehavour(taker);
    sirenBehaviour = std::make_shared<SirenBehaviour>(flasher());
}

void CarController::AddCharecter() {
    // A busy car ignores the press; it is not queued.
    if (inProcess()) return;
    if (auto* road = indefeniteController.get()) road->AddCharecter(0, takeBehaviour, nullptr);
}

void CarController::AddToHospital() {
    if (inProcess()) return;
    if (auto* road = indefeniteController.get()) road->AddPlace(takeBehaviour, nullptr);
}

} // namespace Ambulance
