#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

class PlaneControlls;

namespace content {

// Registers the plane game's pieces.
void InstallPlane(host::Host& host);

namespace plane {

// The plane scene's own: its vehicle, road and panel.
const VehicleSceneSpec& Spec();

const PanelSpec<PlaneControlls>& Panel();
// The plane panel on `main`.
PlaneControlls& AddPlanePanel(host::SceneObject& main);

} // namespace plane
} // namespace content
