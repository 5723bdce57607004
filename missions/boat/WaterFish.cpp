#include "missions/boat/WaterFish.h"

void WaterFish::OnStart() {}

void WaterFish::OnFrame() {}
