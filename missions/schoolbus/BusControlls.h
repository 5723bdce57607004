#pragma once
#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/schoolbus/CarController.h"

namespace SchoolBus {

// The school bus's control panel: one button orders a child while seats are free and the
// school once the bus is full; a horn, the dance party and the tuning garage.
class BusControlls : public ControllsBase<SchoolBus::CarController>, public virtual IControllProvider {
public:
    // --- bound to the scene's buttons -------------------------------------------------
    void TurnMotor(bool mot);
    void AddCharecterOrPlace();
    void Horn();
    void Music();

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override;
    void Siren() override;
    void Dance() override;
    void Tuning() override;
    void Wash() override;

    // Key H starts the dance party.
    void OnPhysicsStep() override;
};

} // namespace SchoolBus
