#pragma once
#include <vector>

#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "driving/spawning/ScoreController.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/boat/BoatController.h"
#include "missions/boat/UnderwaterController.h"
#include "missions/boat/WaveController.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Ui.h"
#include "workshop/Washing.h"

// The boat game's panel: several boats, one driven; speed, boat change, wash, wave burst and dive.
class BoatControlls : public ControllsBase<BoatController>, public virtual IControllProvider {
public:
    int currentBoat = 0;
    std::vector<host::Ref<BoatController>> boatControllers;
    std::vector<host::Sprite> buttons;                    // authored: the change picture per boat
    host::Ref<host::Image> button;                        // authored: the change button's picture
    host::Ref<WaveController> wavePrefab;                 // authored
    host::Ref<UnderwaterController> underwaterController; // authored
    host::Ref<WashingController> washingController;       // found on its own object when not authored
    host::Ref<ScoreController> scoreController;           // found in the scene when not authored
    bool inProcess = false;                               // a wave burst or a boat swap runs

    void SetCar(host::Transform* car) override;
    // The boats in reverse order, so the last one set up drives first.
    void SetCar(const std::vector<host::Ref<CarBaseController>>& cars) override;
    void SetActiveBoat(int index);

    // --- bound to the scene's buttons -------------------------------------------------
    void MotorTurn(bool motor);
    void AquaDrowing();
    void CallWawes();
    void BoatWashing();
    void ChangeBoat();

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { throw NotImplementedOperation("Boat Signal"); }
    void Siren() override { throw NotImplementedOperation("Boat Siren"); }
    void Dance() override { throw NotImplementedOperation("Boat Dance"); }
    void Tuning() override { throw NotImplementedOperation("Boat Tuning"); }
    void Wash() override { throw NotImplementedOperation("Boat Wash"); }

private:
    host::Routine Wawes();
    void CreateWawe();
    host::Routine IEChangeBoat();
    void SetNextBoat(bool show);

    BoatController* Current() const;
    WashingController* Washer();
    ScoreController* Score();
};
