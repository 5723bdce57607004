#pragma once
#include <vector>

#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/plane/PlaneController.h"
#include "platform/core/Routine.h"
#include "workshop/Washing.h"

// The plane game's panel: two planes, one flown; speed, loop, swing, pilot jump, change and wash.
class PlaneControlls : public ControllsBase<PlaneController>, public virtual IControllProvider {
public:
    // The planes of the scene; the base's _carController is the flown one.
    std::vector<host::Ref<PlaneController>> carController;
    host::Ref<WashingController> washingController; // found on its own object when not authored
    int currentCar = 0;
    bool inProcess = false; // a plane swap runs

    void SetCar(host::Transform* car) override;
    void SetCar(const std::vector<host::Ref<CarBaseController>>& cars) override;
    void SetActiveCar(int index);

    // --- bound to the scene's buttons -------------------------------------------------
    void MotorTurn(bool motor);
    void DeadPetl(bool dead);
    void PlaneJump();
    void JumpFromPlane();
    void PlaneWash();
    void ChangePlane();

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { throw NotImplementedOperation("Plane Signal"); }
    void Siren() override { throw NotImplementedOperation("Plane Siren"); }
    void Dance() override { throw NotImplementedOperation("Plane Dance"); }
    void Tuning() override { throw NotImplementedOperation("Plane Tuning"); }
    void Wash() override { throw NotImplementedOperation("Plane Wash"); }

private:
    host::Routine IEChangePlane();
    PlaneController* Current() const;
    // The last slot other than the current one that holds another plane; -1 for none.
    int OtherPlane() const;
};
