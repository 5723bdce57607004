#include "missions/fire/FireControlls.h"

void FireControlls::MotorTurn(bool) {}

void FireControlls::LightOff() {}

void FireControlls::AddCharecter() {}

void FireControlls::GetFreind() {}

void FireControlls::FireSp() {}

void FireControlls::FireSpare() {}

void FireControlls::ClearHomeFire() {}

host::Vector3 FireControlls::GetPoint(host::Vector3) const {
    return {};
}

void FireControlls::SaveCar() {}

void FireControlls::SwitchCars() {}

host::Routine FireControlls::IESwitchCars() {
    co_return;
}

void FireControlls::ChangeCars(CarController&) {}

void FireControlls::Tuning() {}

void FireControlls::Wash() {}

void FireControlls::OnFrame() {}

void FireControlls::OnTriggerActionDone(TakeIteam) {}
