#include "missions/train/TrainCarController.h"

#include "platform/core/SceneObject.h"
#include "platform/particles/ParticleSystem.h"

void TrainCarController::ConfigSettings() {
    CarBaseController::ConfigSettings();
}

void TrainCarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}

void TrainCarController::OnStart() {}

void TrainCarController::OnTriggerExit(host::Collider&) {}

void TrainCarController::GetClone() {}

void TrainCarController::SimulateParticle() {}

void TrainCarController::GetCharecter(host::Transform*) {}

host::Routine TrainCarController::MoveRect(host::Ref<host::RectTransform>, host::Vector2) {
    co_return;
}

int TrainCarController::CountFree() const {
    return 0;
}
