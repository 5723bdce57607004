#pragma once
#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/icecream/CarController.h"

namespace IceCream {

// The ice-cream van's control panel: a customer, the dance party, the signal and the tuning
// garage. At the game's end it closes the counter.
class IcecreamControlls : public ControllsBase<IceCream::CarController>, public virtual IControllProvider {
public:
    // --- bound to the scene's buttons -------------------------------------------------
    void Addcharecter();
    void Music();
    void Horn();
    void MotorTurn(bool turn);

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override;
    void Siren() override;
    void Dance() override;
    void Tuning() override;
    void Wash() override;

    void OnStart() override;
};

} // namespace IceCream
