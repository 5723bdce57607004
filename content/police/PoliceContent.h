#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace Police {
class PoliceGameManager;
}

namespace content {

// Registers the police game's pieces: the police car "Police/Car", its runaways
// "Chaercters/Police/<name>", the prison "Police/Prison", the two-car set-up "Police/Vehicle"
// and the map "Map/Police".
void InstallPolice(host::Host& host);

namespace police {

// The police scene's own: its car, runaways, prison and panel.
const VehicleSceneSpec& Spec();

const PanelSpec<Police::PoliceGameManager>& Panel();
// The police panel on `object`, with the bar and the mission pictures it switches between.
Police::PoliceGameManager& AddPolicePanel(host::SceneObject& object);

} // namespace police
} // namespace content
