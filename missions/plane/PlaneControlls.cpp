#include "missions/plane/PlaneControlls.h"

#include "workshop/Washing.h"

void PlaneControlls::SetCar(host::Transform*) {}

void PlaneControlls::SetCar(const std::vector<host::Ref<CarBaseController>>&) {}

void PlaneControlls::SetActiveCar(int) {}

void PlaneControlls::MotorTurn(bool) {}

void PlaneControlls::DeadPetl(bool) {}

void PlaneControlls::PlaneJump() {}

void PlaneControlls::JumpFromPlane() {}

void PlaneControlls::PlaneWash() {}

void PlaneControlls::ChangePlane() {}

host::Routine PlaneControlls::IEChangePlane() {
    co_return;
}
