#include "workshop/wash/WashingGiraff.h"

void WashingGiraff::StartWathering() {
    watering = true;
}
void WashingGiraff::StopWathering() {
    watering = false;
}
void WashingGiraff::SetIdle() {}
