#include "missions/monster/MinsterCarChange.h"

void MinsterCarChange::ChangeCar() {}

void MinsterCarChange::ChangeCarColor() {}

void MinsterCarChange::Nitro() {}

void MinsterCarChange::CarNitroTurn(bool) {}

void MinsterCarChange::GetMountains() {}

void MinsterCarChange::WashGame() {}

void MinsterCarChange::SetCarButton() {}

void MinsterCarChange::SetCar(const std::vector<host::Ref<CarBaseController>>&) {}

void MinsterCarChange::SetCar(host::Transform* car) {
    ControllsBase<MonsterTruck>::SetCar(car);
}

void MinsterCarChange::OnStart() {}

void MinsterCarChange::OnFrame() {}
