/*
 * Wires the taxi's taking, dancing and horn behaviours onto the common car and forwards requests
 * to them. Items from the taker pass through OnTaken, which hides the hint for a passenger and
 * then reports to the armed callback.
 */
#include "missions/taxi/CarController.h"

#include "kit/hints/HowToPlayController.h"
#include "platform/core/Log.h"

namespace Taxi {

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    auto taker = std::make_shared<Taxi::TakerBehaviour>(*this, transform(), engineControlls, _jumpbehavior,
                                                        clutch, false);
    taker->carBaseController = this;
    taker->OnTake.Add(*this, [this](TakeIteam iteam) { OnTaken(std::move(iteam)); });
    // Replacing the base's pointer with this taker is what lets taker() cast it back to the taxi's
    // own type.
    takeBehaviour = taker;
    AddProcessBehavour(taker);
    // The dancer list is passed by reference and may still be empty here; SetObjects appends to it
    // when the loader delivers.
    denceBehaviour = std::make_shared<DenceBehaviour>(*this, charecters, transform(), _rigidbody,
                                                      partyParticle, denceMusic, engineControlls);
    AddProcessBehavour(denceBehaviour);
    hornBehaviour = std::make_shared<HornBehaviour>(*this);
}

void CarController::OnTaken(TakeIteam iteam) {
    if (iteam.itemType == RoadItemType::charecter) HideHowToPlay();
    OnTriggerCall(std::move(iteam));
}

void CarController::SetObjects(host::SceneObject& objects, int) {
    charecters.emplace_back(objects.transform());
}

void CarController::Music(std::function<void()> OnDone) {
    // A request during a dance is dropped, and its OnDone is not called.
    if (denceBehaviour && !denceBehaviour->isDanceing()) denceBehaviour->Music(std::move(OnDone));
}

void CarController::CarHorn() {
    if (hornBehaviour) hornBehaviour->Horn();
}

void CarController::HideHowToPlay() {
    // The cast gives null for a missing hint or one of another type, and then nothing is hidden.
    auto* hint = dynamic_cast<HowToPlayController*>(howToPlayController.get());
    if (!hint) return;
    hint->target1 = nullptr;
    hint->StartRoutine(hint->Hide(5));
}

} // namespace Taxi
