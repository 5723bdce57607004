#pragma once
#include <memory>

#include "driving/taking/TakeBehaviour.h"

// The train's taker: the approach itself does not stop the train.
class TrainTaker : public TakeBehaviour {
public:
    TrainTaker(host::Component& mono, host::Transform& transform,
               std::shared_ptr<CarEngineControll> engineControlls,
               std::shared_ptr<JumpBehaviour> jumpBehaviour, std::shared_ptr<ClutchBehaviour> clutchBehaviour,
               bool isProcessTakenIteam)
        : TakeBehaviour(mono, transform, std::move(engineControlls), std::move(jumpBehaviour),
                        std::move(clutchBehaviour), isProcessTakenIteam) {
        turnoffOnPlace = false;
    }

    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform*) override {}
};

// The road section index handed to the road.
enum class TrainRoadPlaceType : int { cave = 0, aquapark = 1 };
