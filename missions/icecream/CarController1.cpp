#include "missions/icecream/CarController1.h"

namespace IceCream {

void CarController1::OnStart() {}

void CarController1::OnTriggerEnter(host::Collider& other) {
    CarBaseController::OnTriggerEnter(other);
}

void CarController1::OpenConsole() {}

void CarController1::closeConsole() {}

void CarController1::Signal() {}

void CarController1::Music() {}

void CarController1::backset(bool) {}

void CarController1::RectSizeing() {}

void CarController1::SortUp(host::Transform&, int, int, int) {}

void CarController1::Choice(std::size_t) {}

bool CarController1::choicesOpen() const {
    return choicesOpen_;
}

const ConsoleParts& CarController1::console() const {
    return console_;
}

} // namespace IceCream
