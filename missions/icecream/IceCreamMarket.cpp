#include "missions/icecream/IceCreamMarket.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/controls/IControlls.h"
#include "driving/taking/TakeBehaviour.h"

namespace IceCream {

IceCreamMarket::IceCreamMarket(host::Component& host, host::Component* hint,
                               std::vector<host::Sprite> pictures, host::Ref<host::RectTransform> badge,
                               host::Ref<host::Transform> particle, IControlls* controls,
                               std::shared_ptr<TakeBehaviour> taker, host::Ref<host::Transform> consoleRoot,
                               std::function<void(bool)> carActivate,
                               std::function<void(TakeIteam)> onTriggerCall, CameraFollowController* camera)
    : charecterIcescrem(std::move(consoleRoot)), CarActivate(std::move(carActivate)), mono(host),
      takeBehaviour(std::move(taker)), controlls(controls), partyParticle(std::move(particle)),
      OnTriggerCall(std::move(onTriggerCall)), backconsole(std::move(badge)), iceCream(std::move(pictures)),
      howToPlayController(hint), cameraFollow(camera) {
    console_ = FindConsole(charecterIcescrem.get());
    sun = console_.sun;
}

bool IceCreamMarket::choicesOpen() const {
    return choicesOpen_;
}

const ConsoleParts& IceCreamMarket::console() const {
    return console_;
}

void IceCreamMarket::OnIceCreamGet(host::Transform*) {}

void IceCreamMarket::OpenConsole() {}

void IceCreamMarket::closeConsole() {}

void IceCreamMarket::backset(bool, bool) {}

void IceCreamMarket::RectSizeing() {}

int IceCreamMarket::SortUp(host::Transform&, int sort, int, int) {
    return sort;
}

void IceCreamMarket::Choice(std::size_t) {}

host::Routine IceCreamMarket::FadeOut() {
    co_return;
}

} // namespace IceCream
