/*
 * Builds the ice-cream van's behaviours, connects them and forwards the van's button calls to
 * them. A customer reported by the taker goes through the ToCounter routine to the counter's
 * OnIceCreamGet, which runs the opening from there. The counter and the music share that same
 * taker, so it has to exist before either of them. AddCharecter and Music are refused while the
 * base reports the van in process; Signal and closeConsole are passed on regardless.
 */
#include "missions/icecream/CarController.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "missions/icecream/IceCreamTake.h"
#include "platform/core/Host.h"

namespace IceCream {

namespace {

// The take handler's wait: a customer reached while the road game is paused opens the counter
// only once the game goes on.
host::Routine ToCounter(host::Ref<CarController> van, host::Ref<host::Transform> customer) {
    while (SceneController::stoped())
        co_await host::NextFrame{};
    // The van can go away during the wait, so it is looked up again through its Ref.
    if (CarController* v = van.get())
        if (v->iceCreamMarket) v->iceCreamMarket->OnIceCreamGet(customer.get());
}

} // namespace

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    CameraFollowController* camera = nullptr;
    auto follow = host::FindComponents<CameraFollowController>(true);
    if (!follow.empty()) camera = follow.front();
    auto taker =
        std::make_shared<IceCreamTake>(*this, transform(), engineControlls, _jumpbehavior, clutch, false);
    taker->carBaseController = this;
    takeBehaviour = taker;
    iceCreamMarket = std::make_shared<IceCreamMarket>(
        *this, howToPlayController.get(), iceCream, backconsole, partyParticle, controlls.get(), taker,
        charecterIcescrem, [this](bool on) { CarActivate(on); },
        [this](TakeIteam iteam) { OnTriggerCall(std::move(iteam)); }, camera);
    iceCreamMusic =
        std::make_shared<IceCreamMusic>(*this, denceMusic, taker, charecters, partyParticle, camera);
    taker->OnTake.Add(*this, [this](TakeIteam iteam) {
        StartRoutine(ToCounter(host::Ref<CarController>(this), iteam.transform));
        // Cleared in the same callback, without waiting for the routine, which may still be held
        // by a pause.
        if (takeBehaviour) takeBehaviour->isTaking = false;
    });
    signalBehaviour = std::make_shared<SignalBehaviour>(*this, signalAnimator.get());
    AddProcessBehavour(taker);
    AddProcessBehavour(iceCreamMarket);
    AddProcessBehavour(iceCreamMusic);
}

void CarController::OnStart() {
    ForceAwake();
    // No delay is asked for, so this call hides the badge without scheduling the back button's
    // return.
    if (iceCreamMarket) iceCreamMarket->backset(false, false);
}

void CarController::SetObjects(host::SceneObject& objects, int) {
    // Each call appends one dancer; nothing filters duplicates.
    charecters.emplace_back(objects.transform());
}

void CarController::AddCharecter() {
    if (inProcess()) return;
    if (auto* road = indefeniteController.get()) road->AddCharecter(0, takeBehaviour, nullptr);
}

void CarController::Music() {
    if (inProcess()) return;
    if (iceCreamMusic) iceCreamMusic->Music();
}

void CarController::Signal() {
    if (signalBehaviour) signalBehaviour->Signal();
}

void CarController::closeConsole() {
    if (iceCreamMarket) iceCreamMarket->closeConsole();
}

} // namespace IceCream
