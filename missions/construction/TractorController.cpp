#include "missions/construction/TractorController.h"

void TractorController::OnCreate() {
    PhisicsCarBase::OnCreate();
}

void TractorController::AddBehaviours() {
    PhisicsCarBase::AddBehaviours();
}

void TractorController::OnPhysicsStep() {
    CarBaseController::OnPhysicsStep();
}

host::Vector3 TractorController::ClampedRight(host::Vector3 right) {
    return right;
}
