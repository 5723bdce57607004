#pragma once
#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/taxi/CarController.h"

namespace Taxi {

// The taxi's control panel: one button asks for a passenger while the taxi is empty and for
// a destination while it carries someone; a horn, a dance party and the tuning garage.
class TaxiControlls : public ControllsBase<Taxi::CarController>, public virtual IControllProvider {
public:
    // --- bound to the scene's buttons -------------------------------------------------
    void Horn();
    void Music();
    void GetPlaceOrCharecter();

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { Horn(); }
    void Siren() override {}
    void Dance() override;
    // The tuning button. No code calls the provider's form, which would hide the Jump and
    // Mission buttons as well; here both are one operation, and a refused visit hides
    // nothing (a hidden call would be lost).
    void Tuning() override;
    void Wash() override {}

    void OnPhysicsStep() override;

protected:
    RoadItemType AddingCondition() override;
};

} // namespace Taxi
