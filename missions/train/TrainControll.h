#pragma once
#include <functional>
#include <vector>

#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/train/TrainCarController.h"
#include "missions/train/TrainTaker.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"
#include "workshop/Washing.h"

// The train game's panel: passengers, speed, cave and aquarium sections, dash, puff and wash.
class TrainControll : public ControllsBase<TrainCarController>, public virtual IControllProvider {
public:
    host::Ref<WashingController> washingController; // found on its own object when not authored
    host::Ref<TrainCarController> trainController;  // the driven train
    bool _inProcess = false;                        // a train swap runs
    bool inProcess() const;                         // a swap, or the train is in a section

    using ControllsBase<TrainCarController>::SetCar;
    void SetCar(const std::vector<host::Ref<CarBaseController>>& cars) override;
    void OnEnable() override;

    // --- bound to the scene's buttons -------------------------------------------------
    void GetCharecter();
    void TurnNitro(bool motor);
    void SetConave();
    void SetAquarium();
    void SnakeJump();
    void SimulateParticle();
    void WashCar();
    void RigidBodyTurn(bool) {}
    void TrainSmoke() {}
    void IsAvilableCharecter(std::function<void()> action, std::function<void()> again);
    host::Bounds CalculateLocalBounds(host::Transform& t);
    host::Routine ChangeTrain();

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { throw NotImplementedOperation("Train Signal"); }
    void Siren() override { throw NotImplementedOperation("Train Siren"); }
    void Dance() override { throw NotImplementedOperation("Train Dance"); }
    void Tuning() override { throw NotImplementedOperation("Train Tuning"); }
    void Wash() override { throw NotImplementedOperation("Train Wash"); }

private:
    // On its way to a passenger the train counts as busy, yet a barrier may stand before it:
    // the jump is offered then too, else the train would stand at the barrier for good.
    void ShowJumpButton() override;
    bool Approaching() const;
    host::Routine ShowWhileApproaching();
    host::RoutineHandle jumpFollow_;
    WashingController* Washer();
    void PassengerOrder();
    void AddSection(TrainRoadPlaceType section);
    static host::Routine Dash(host::Ref<TrainCarController> train);
    // Holds the swap frame by frame while the game is paused.
    static host::Routine WhilePaused();
    host::RoutineHandle dash_;
};
