#include "missions/boat/BoatControlls.h"

#include "driving/spawning/ScoreController.h"
#include "missions/boat/UnderwaterController.h"
#include "missions/boat/WaveController.h"
#include "workshop/Washing.h"

void BoatControlls::SetCar(host::Transform*) {}

void BoatControlls::SetCar(const std::vector<host::Ref<CarBaseController>>&) {}

void BoatControlls::SetActiveBoat(int) {}

void BoatControlls::MotorTurn(bool) {}

void BoatControlls::AquaDrowing() {}

void BoatControlls::CallWawes() {}

void BoatControlls::BoatWashing() {}

void BoatControlls::ChangeBoat() {}

host::Routine BoatControlls::Wawes() {
    co_return;
}

void BoatControlls::CreateWawe() {}

host::Routine BoatControlls::IEChangeBoat() {
    co_return;
}

void BoatControlls::SetNextBoat(bool) {}
