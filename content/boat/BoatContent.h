#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

class BoatControlls;

namespace content {

// Registers the boat game's pieces.
void InstallBoat(host::Host& host);

namespace boat {

// The boat scene's own: its boats, water road and panel.
const VehicleSceneSpec& Spec();

const PanelSpec<BoatControlls>& Panel();
// The boat panel on `main`, with the underwater part.
BoatControlls& AddBoatPanel(host::SceneObject& main);

} // namespace boat
} // namespace content
