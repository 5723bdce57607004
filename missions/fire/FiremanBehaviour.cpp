#include "missions/fire/FiremanBehaviour.h"

#include "driving/road/IndefeniteController.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireControlls.h"

FiremanBehaviour::FiremanBehaviour(CarController& truck, IndefeniteController* road, host::Transform* seats)
    : friendsTransform(seats), friendCharecter(std::make_shared<std::vector<host::Ref<host::Transform>>>()),
      carController(truck), carControls(dynamic_cast<FireControlls*>(truck.controlls.get())),
      engineControll(truck.engineControlls), indefeniteController(road), carBaseController(truck),
      carTransform(truck.transform()) {}

std::vector<host::Ref<host::Transform>>* FiremanBehaviour::friend_() const {
    CarController* truck = carController.get();
    return truck ? &truck->friend_ : nullptr;
}

bool FiremanBehaviour::CallFireman(host::Vector3& position) {
    position = {};
    return false;
}

host::Transform* FiremanBehaviour::CreateFireman(host::Vector3) {
    return nullptr;
}

void FiremanBehaviour::GetFriend() {}

void FiremanBehaviour::TakeFireman(host::Transform&, bool) {}

void FiremanBehaviour::ResetFriend() {}
