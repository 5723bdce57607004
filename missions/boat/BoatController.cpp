/*
 * Hands creation, behaviours and scene setup to the base class and starts the dive as a routine.
 */
#include "missions/boat/BoatController.h"

#include "missions/boat/UnderwaterController.h"

void BoatController::OnCreate() {
    CarBaseController::OnCreate();
}

void BoatController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}

void BoatController::InitScene(SceneData& sceneData,
                               const std::vector<host::Ref<host::Transform>>& otherDATA) {
    CarBaseController::InitScene(sceneData, otherDATA);
}

void BoatController::OnPhysicsStep() {}

void BoatController::OnCollisionEnter(const host::Collision&) {}

void BoatController::OnCollisionStay(const host::Collision&) {}

void BoatController::AquaDrowing() {
    // A busy boat ignores the order. The dive runs over later frames, so this call returns before
    // it ends.
    if (!inProcess()) StartRoutine(Dive());
}
