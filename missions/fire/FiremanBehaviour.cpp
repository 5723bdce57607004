/*
 * Brings one fireman at a time from the road onto the truck. GetFriend finds a spot, copies the
 * front template there and starts WaitForTruck, which hands over to TakeFireman to stop the engine
 * and then to Board for the seat. The flag taking spans this chain and blocks a second call. A
 * template leaves the truck's list only in Board, while friendCharecter grows as soon as the copy
 * exists.
 */
#include "missions/fire/FiremanBehaviour.h"

#include <string>

#include "driving/road/IndefeniteController.h"
#include "kit/skeleton/ExtandSkeleton.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireControlls.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"

namespace {
// Flips the figure left to right. A second call restores it, which is how Board undoes the flip
// made in GetFriend.
void Mirror(host::Transform& t) {
    host::Vector3 scale = t.localScale();
    scale.x = -scale.x;
    t.SetLocalScale(scale);
}
} // namespace

FiremanBehaviour::FiremanBehaviour(CarController& truck, IndefeniteController* road, host::Transform* seats)
    : friendsTransform(seats), friendCharecter(std::make_shared<std::vector<host::Ref<host::Transform>>>()),
      carController(truck), carControls(dynamic_cast<FireControlls*>(truck.controlls.get())),
      engineControll(truck.engineControlls), indefeniteController(road), carBaseController(truck),
      carTransform(truck.transform()) {}

std::vector<host::Ref<host::Transform>>* FiremanBehaviour::friend_() const {
    CarController* truck = carController.get();
    return truck ? &truck->friend_ : nullptr;
}

IndefeniteController* FiremanBehaviour::Road() const {
    if (IndefeniteController* road = indefeniteController.get()) return road;
    CarController* truck = carController.get();
    return truck ? truck->indefeniteController.get() : nullptr;
}

// A dynamic_cast of null or of another kind of panel gives null, so the truck's carFireManager is
// the last resort.
FireControlls* FiremanBehaviour::Controls() const {
    if (FireControlls* panel = carControls.get()) return panel;
    CarController* truck = carController.get();
    if (!truck) return nullptr;
    if (auto* panel = dynamic_cast<FireControlls*>(truck->controlls.get())) return panel;
    return truck->carFireManager.get();
}

host::Component* FiremanBehaviour::RoutineHost() const {
    if (IndefeniteController* road = Road()) return road;
    return carController.get();
}

// Returns true only when a place was found, which is then in position. With no templates left it
// switches the panel's cars instead and returns false.
bool FiremanBehaviour::CallFireman(host::Vector3& position) {
    position = host::Vector3::zero();
    if (taking) return false;
    auto* templates = friend_();
    if (!templates) return false;
    if (!templates->empty()) {
        // The member function Road hides the class of that name here, hence the global qualifier
        // on the track's type.
        IndefeniteController* road = Road();
        ::Road* track = road ? road->road() : nullptr;
        return track && track->GetPlacePositioning(RoadItemType::charecter, position);
    }
    if (FireControlls* panel = Controls()) panel->SwitchCars();
    return false;
}

host::Transform* FiremanBehaviour::CreateFireman(host::Vector3 position) {
    auto* templates = friend_();
    if (!templates || templates->empty() || !templates->front()) return nullptr;
    host::SceneObject& original = templates->front()->object();
    host::SceneObject& copy = host::Instantiate(original, position, host::Quaternion::Identity());
    copy.name = original.name;
    copy.SetActive(true); // a template kept hidden in the scene
    friendCharecter->emplace_back(copy.transform());
    return &copy.transform();
}

void FiremanBehaviour::GetFriend() {
    host::Vector3 position;
    if (!CallFireman(position)) return;
    host::Transform* fireman = CreateFireman(position);
    host::Component* host = RoutineHost();
    if (!fireman || !host) return;
    taking = true;
    // True when the engine was already off or there is none. It travels through the routines so
    // that Board restarts only an engine that was running.
    bool onfire = !(engineControll && engineControll->motor());
    Mirror(*fireman); // faces the arriving truck
    host->StartRoutine(WaitForTruck(host::Ref<host::Transform>(fireman), onfire));
}

host::Routine FiremanBehaviour::WaitForTruck(host::Ref<host::Transform> fireman, bool onfire) {
    while (true) {
        // Either may be destroyed between frames, so both are looked up again after each wait.
        host::Transform* man = fireman.get();
        host::Transform* truck = carTransform.get();
        if (!man || !truck) {
            taking = false;
            co_return;
        }
        // A truck that stands would never close the gap: the fireman boards at once.
        if (!(engineControll && engineControll->motor())) break;
        // A fireman at x 100 boards once the truck reaches 97, or if it is already past him.
        if (man->position().x - truck->position().x <= 3) break;
        co_await host::NextFrame{};
    }
    if (host::Transform* man = fireman.get()) TakeFireman(*man, onfire);
}

void FiremanBehaviour::TakeFireman(host::Transform& fireman, bool onfire) {
    if (engineControll) engineControll->TurnOff();
    host::Component* host = RoutineHost();
    if (!host) {
        taking = false;
        return;
    }
    host->StartRoutine(Board(host::Ref<host::Transform>(fireman), onfire));
}

host::Routine FiremanBehaviour::Board(host::Ref<host::Transform> fireman, bool onfire) {
    co_await host::WaitRealSeconds{1};
    host::Transform* man = fireman.get();
    auto* templates = friend_();
    if (!man || !templates) {
        taking = false;
        if (engineControll && !onfire) engineControll->TurnOn();
        co_return;
    }
    if (auto* skeleton = man->object().GetComponentInChildren<host::Skeleton>(true))
        ExtandSkeleton::PlayAnimation(skeleton, "driving normal", true);
    host::Transform* seats = friendsTransform.get();
    // Seats are found by the number of templates left, counted before the erase below: three left
    // gives "2", then two give "1" and one gives "0". Erasing first would skip seat "2".
    host::Transform* seat = seats ? seats->FindChild(std::to_string(int(templates->size()) - 1)) : nullptr;
    if (!templates->empty()) templates->erase(templates->begin());
    if (seat) man->SetPosition(seat->position());
    Mirror(*man);
    if (!onfire && engineControll) engineControll->TurnOn();
    // More templates than seats: the fireman stays where he stands.
    if (seat) {
        // The seat's parent is read before the seat is destroyed, and the fireman takes the seat's
        // place under it.
        man->SetParent(seat->parent());
        host::Destroy(seat->object());
    }
    taking = false;
}

void FiremanBehaviour::ResetFriend() {
    if (host::Transform* seats = friendsTransform.get())
        for (int i = 0; i < seats->childCount(); ++i) {
            host::Transform* seat = seats->GetChild(i);
            // With three seats the names run "2", "1", "0" in child order, so Board fills the
            // first child first.
            seat->object().name = std::to_string(2 - i);
            seat->object().SetActive(false);
            Mirror(*seat);
        }
    // Emptied in place, because the taker and the close-up share this list. The figures themselves
    // are not destroyed.
    friendCharecter->clear();
}
