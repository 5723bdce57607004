#include "missions/fire/FireController.h"

void FireController::OnStart() {}

void FireController::UpdateSize() {}

void FireController::Minus(float) {}
