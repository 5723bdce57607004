#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

class TrainControll;

namespace content {

// Registers the train game's pieces.
void InstallTrain(host::Host& host);

namespace train {

// The train scene's own: its vehicle, road and panel.
const VehicleSceneSpec& Spec();

const PanelSpec<TrainControll>& Panel();
// The train panel on `main`.
TrainControll& AddTrainPanel(host::SceneObject& main);

} // namespace train
} // namespace content
