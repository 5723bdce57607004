#include "missions/construction/MiniBusController.h"

void MiniBusController::OnCreate() {
    CarBaseController::OnCreate();
}

void MiniBusController::OnFrame() {
    CarBaseController::OnFrame();
}

void MiniBusController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    // Engine sound and pitch without a skeleton: no animation player, no animation states.
    _stateSystem = std::make_shared<CarStateSystem>(_engine, nullptr, _audioSource, config, GameSound);
    _stateSystem->noAnimationState = true;
    _stateSystem->OnNitro.Add([this] { OnNitro.Raise(); });
}
