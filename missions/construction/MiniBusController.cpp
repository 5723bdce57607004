#include "missions/construction/MiniBusController.h"

void MiniBusController::OnCreate() {
    CarBaseController::OnCreate();
}

void MiniBusController::OnFrame() {
    CarBaseController::OnFrame();
}

void MiniBusController::AddBehaviours() {
    CarBaseController::AddBehaviours();
}
