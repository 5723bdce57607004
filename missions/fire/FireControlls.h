#pragma once
#include <vector>

#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/fire/CarController.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

// The fire engine's panel: speed, light, house and fireman buttons, the close-up's tool and
// back buttons, the wash and the tuning garage, and the truck's switch-over.
class FireControlls : public ControllsBase<CarController>, public virtual IControllProvider {
public:
    float speed = 0; // the camera drift of a running switch-over
    host::Ref<CarTuning> carTuning;
    bool carSwitching = false;
    host::Ref<WashingController> washingController; // found on its own object when not authored
    host::Ref<host::Transform> homeUI, home;
    host::Ref<host::RectTransform> fireBackButton;
    std::vector<host::Ref<host::Transform>> frClone; // the truck's templates as first set up

    // --- bound to the scene's buttons -------------------------------------------------
    void MotorTurn(bool turn);
    void LightOff();
    void AddCharecter();
    void GetFreind();
    void FireSp();
    void FireSpare();
    void ClearHomeFire();
    // The main camera's world point of a screen point.
    host::Vector3 GetPoint(host::Vector3 screenPoint) const;
    void SaveCar();
    // The same truck drives out of view and comes back empty.
    void SwitchCars();
    host::Routine IESwitchCars();
    void ChangeCars(CarController& truck);

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { throw NotImplementedOperation("Fire Signal"); }
    void Siren() override { LightOff(); }
    void Dance() override { throw NotImplementedOperation("Fire Dance"); }
    void Tuning() override;
    void Wash() override;

    void OnFrame() override;

protected:
    void OnTriggerActionDone(TakeIteam iteam) override;

private:
    // The authored wash entry, else the one on the panel's own object.
    WashingController* Washer();
};
