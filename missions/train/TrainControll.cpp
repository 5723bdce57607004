#include "missions/train/TrainControll.h"

#include "workshop/Washing.h"

bool TrainControll::inProcess() const {
    return _inProcess || (trainController && trainController->inCave);
}

void TrainControll::SetCar(const std::vector<host::Ref<CarBaseController>>&) {}

void TrainControll::OnEnable() {}

void TrainControll::GetCharecter() {}

void TrainControll::TurnNitro(bool) {}

void TrainControll::SetConave() {}

void TrainControll::SetAquarium() {}

void TrainControll::SnakeJump() {}

void TrainControll::SimulateParticle() {}

void TrainControll::WashCar() {}

void TrainControll::IsAvilableCharecter(std::function<void()>, std::function<void()>) {}

host::Bounds TrainControll::CalculateLocalBounds(host::Transform&) {
    return {};
}

host::Routine TrainControll::ChangeTrain() {
    co_return;
}
