#include "missions/schoolbus/BusControlls.h"

namespace SchoolBus {

void BusControlls::TurnMotor(bool) {}

void BusControlls::AddCharecterOrPlace() {}

void BusControlls::Horn() {}

void BusControlls::Music() {}

void BusControlls::Signal() {}

void BusControlls::Siren() {}

void BusControlls::Dance() {}

void BusControlls::Tuning() {}

void BusControlls::Wash() {}

void BusControlls::OnPhysicsStep() {}

} // namespace SchoolBus
