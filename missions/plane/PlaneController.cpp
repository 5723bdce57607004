#include "missions/plane/PlaneController.h"

#include "driving/camera/CameraFollowController.h"
#include "missions/plane/PlaneControlls.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

void PlaneController::ConfigSettings() {
    CarBaseController::ConfigSettings();
}

void PlaneController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}

void PlaneController::OnStart() {}

void PlaneController::InitScene(SceneData& sceneData,
                                const std::vector<host::Ref<host::Transform>>& otherDATA) {
    CarBaseController::InitScene(sceneData, otherDATA);
}

void PlaneController::OnFrame() {
    CarBaseController::OnFrame();
}

void PlaneController::OnPhysicsStep() {}

void PlaneController::MoveForword(host::Vector3) {}

void PlaneController::JumpFromPlane() {}

void PlaneController::PlaneRoll() {}

void PlaneController::Reset() {}

void PlaneController::JumpRoll() {}

void PlaneController::DeadPetl(bool) {}

void PlaneController::ResetPropeler() {}

host::Vector3 PlaneController::GetForword() const {
    return {};
}
