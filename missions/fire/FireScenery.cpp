#include "missions/fire/FireScenery.h"

#include "missions/fire/CarController.h"
#include "platform/animation/Skeleton.h"

void FireGameControll::OnFrame() {}

void FireSetting::OnCreate() {}

void Firemen::OnCreate() {}

void Firemen::Move(host::Vector3) {}

void Firemen::Stop() {}
