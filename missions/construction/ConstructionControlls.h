/*
 * Two panels that answer the same button interface for different car types. A request a panel
 * doesn't serve is either swallowed by an empty override or throws NotImplementedOperation, so the
 * two kinds are not interchangeable for a caller.
 */
#pragma once
#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/construction/MiniBusController.h"
#include "missions/construction/TractorController.h"

// The construction games' panels: speed, horn and the tuning garage.
class TractorControlls : public ControllsBase<TractorController>, public virtual IControllProvider {
public:
    void Signal() override;
    void Siren() override;
    void Dance() override { throw NotImplementedOperation("Tractor Dance"); }
    void Tuning() override;
    void Wash() override { throw NotImplementedOperation("Tractor Wash"); }
};

class MiniBusControls : public ControllsBase<MiniBusController>, public virtual IControllProvider {
public:
    void Signal() override;
    void Siren() override;
    // Does nothing here, while the tractor's panel throws for the same call.
    void Dance() override;
    void Tuning() override;
    void Wash() override { throw NotImplementedOperation("MiniBus Wash"); }
};
