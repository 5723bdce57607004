#include "missions/icecream/IcecreamControlls.h"

namespace IceCream {

void IcecreamControlls::Addcharecter() {}

void IcecreamControlls::Music() {}

void IcecreamControlls::Horn() {}

void IcecreamControlls::MotorTurn(bool) {}

void IcecreamControlls::Signal() {}

void IcecreamControlls::Siren() {}

void IcecreamControlls::Dance() {}

void IcecreamControlls::Tuning() {}

void IcecreamControlls::Wash() {}

void IcecreamControlls::OnStart() {}

} // namespace IceCream
