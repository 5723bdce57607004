#include "missions/taxi/TaxiCall.h"

#include "driving/controls/IControllProvider.h"
#include "kit/animation/AnimationController.h"

namespace Taxi {

void TaxiCall::StartMode() {
    Animation::AnimationController animation;
    animation.WaitFor(
        *this, [this] { StartRoutine(TryCall(0)); }, 1);
}

void TaxiCall::CallMission() {
    if (controllProvider) controllProvider->Call([this] { CallPasanger(); });
}

void TaxiCall::CallPasanger() {
    StartRoutine(PlaceWhenFree());
}

host::Routine TaxiCall::PlaceWhenFree() {
    // The child may have sent the taxi for someone with its own button since the call was
    // offered; a second request on a busy taker would fight the first over the engine.
    while (controllProvider && !controllProvider->CanCall())
        co_await host::NextFrame{};
    if (!controllProvider) co_return;
    controllProvider->PlaceIteam(RoadItemType::place, [this](TakeIteam) { MissionStart(); });
}

void TaxiCall::MissionStart() {
    StartDistanceMission([this](SpawnItem*) {
        if (controllProvider)
            controllProvider->PlaceIteam(RoadItemType::charecter, [this](TakeIteam) { MissionComplete(); });
    });
}

} // namespace Taxi
