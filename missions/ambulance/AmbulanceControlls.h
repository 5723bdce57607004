#pragma once
#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/CarController.h"
#include "missions/ambulance/NotImplementedOperation.h"

namespace Ambulance {

// The ambulance's control panel: patient and hospital orders, the siren light, a speed-up
// that ends by itself after a second, and the tuning garage.
class AmbulanceControlls : public ControllsBase<Ambulance::CarController>, public virtual IControllProvider {
public:
    static constexpr float kSpeedTime = 1; // seconds of speed-up per TimerStart

    float timer = 0;
    bool timerOn = false;

    // --- bound to the scene's buttons -------------------------------------------------
    void MotorTurn(bool motor);
    void TimerStart();
    void TimerReset();
    void LightTurnOn();
    void AddCharecter();
    void AddToHospital();

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { throw NotImplementedOperation("Ambulance Signal"); }
    void Siren() override { LightTurnOn(); }
    void Dance() override { throw NotImplementedOperation("Ambulance Dance"); }
    void Tuning() override;
    void Wash() override { throw NotImplementedOperation("Ambulance Wash"); }

    void OnFrame() override;
};

} // namespace Ambulance
