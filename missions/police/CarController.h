#pragma once
#include <functional>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "missions/police/CharecterMoveingBehaviur.h"
#include "missions/police/PoliceTaker.h"
#include "platform/render/Sprite.h"

namespace Police {

// A police car: catches runaways into the seats of its body and empties them at a prison.
class CarController : public CarBaseController {
public:
    static constexpr int kPrisonFrom = 4; // prisoners aboard from which the button orders the prison

    CarController() = default;
    CarController(const CarController& other)
        : ITriggerCallBack(other), CarBaseController(other), signal(other.signal),
          buttonSprites(other.buttonSprites) {}

    host::Ref<CharecterMoveingBehaviur> correntCharecter;
    host::Ref<host::Transform> prison;
    std::vector<host::Ref<host::Transform>> prisners; // seats of caught runaways, in catch order
    host::Ref<host::Transform> signal;                // authored siren light
    std::function<void()> getedPrisener;              // run when a runaway is reached
    std::vector<host::Sprite> buttonSprites;          // authored swap-button pictures
    std::function<void()> doneAction;                 // run when a catch ends
    bool onPrisson = false;

    void AddBehaviours() override;
    // The catch button: the prison with more than 3 prisoners aboard, else a runaway.
    void AddCharecter();
    void Signal();
    void Signal(bool turn);
    void UpdatePriseners();
    // After a swap: this car shows `from`'s prisoners on its own seats of the same names, and
    // `from` shows none.
    void TakeOverPrisoners(CarController& from);
    void ClearEvents() { getedPrisener = nullptr; }
    void ClearCorrentCharecter() { correntCharecter = nullptr; }

private:
    void OnTaken(TakeIteam iteam);
    void CharecterTrigger(host::Transform* item);
    void GetAnimal();
    void ToPrison();
    void EndCatch();
    host::Transform* Seat(const std::string& name) const;
};

} // namespace Police
