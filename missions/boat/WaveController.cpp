#include "missions/boat/WaveController.h"

void WaveController::OnStart() {}

void WaveController::OnFrame() {}
