#pragma once
#include "driving/taking/TakeBehaviour.h"

namespace Police {

// The police car's taker: stops 5 units behind a runaway; the car reacts to its OnTake.
class PoliceTaker : public TakeBehaviour {
public:
    static constexpr float kRunawayDistance = 5;

    PoliceTaker(host::Component& mono, host::Transform& transform,
                std::shared_ptr<CarEngineControll> engineControlls,
                std::shared_ptr<JumpBehaviour> jumpBehaviour,
                std::shared_ptr<ClutchBehaviour> clutchBehaviour, bool isProcessTakenIteam)
        : TakeBehaviour(mono, transform, std::move(engineControlls), std::move(jumpBehaviour),
                        std::move(clutchBehaviour), isProcessTakenIteam) {
        ChangeDistance(RoadItemType::charecter, kRunawayDistance);
    }

    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform*) override {}
};

} // namespace Police
