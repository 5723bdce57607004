#include "missions/fire/CarController.h"

#include "missions/fire/FireControlls.h"

void CarController::InitScene(SceneData& sceneData,
                              const std::vector<host::Ref<host::Transform>>& otherDATA) {
    CarBaseController::InitScene(sceneData, otherDATA);
}

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}

void CarController::OnFrame() {
    CarBaseController::OnFrame();
}

void CarController::AddCharecter() {}

void CarController::GetFriend() {}

void CarController::HomeFireClear() {}

void CarController::FireSp() {}

void CarController::FireSprae() {}

void CarController::LightOff() {}

void CarController::ResetFriend() {}
