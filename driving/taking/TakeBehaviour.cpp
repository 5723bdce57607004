#include "driving/taking/TakeBehaviour.h"

#include "driving/car/CarEngine.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/car/JumpBehaviour.h"
#include "platform/core/Log.h"

float TakeBehaviour::closeDistance = 0;

TakeBehaviour::TakeBehaviour(host::Component& host, host::Transform& car, std::shared_ptr<CarEngineControll> engine,
                             std::shared_ptr<JumpBehaviour> jump, std::shared_ptr<ClutchBehaviour> clutch,
                             bool processTaken)
    : jumpBehaviour(std::move(jump)), clutchBehaviour(std::move(clutch)), mono(host), transform(car),
      engineControlls(std::move(engine)), isProcessTakenIteam(processTaken) {
    host::Log::Info("distances 1");
    distances.push_back({RoadItemType::charecter, 2});
    distances.push_back({RoadItemType::place, 2});
    turnoffOnPlace = true;
}
