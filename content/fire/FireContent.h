#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

class FireControlls;

namespace content {

// Registers the fire game: the truck "Fire/Car", its firemen "Fire/Fireman <kind>", the close-up
// figures "Fire/Figures/<name>", the hose "Fire/Hose", the extinguisher "Fire/Extinguisher", the
// sparkle "Fire/Shine", the burning houses "Chaercters/Fire/<name>", the station "Fire/Station",
// the roadside location "Fire/Location", the vehicle set-up "Fire/Vehicle", the call mission
// "Modules/FireCall" with its parts, and the map "Map/Fire".
void InstallFire(host::Host& host);

namespace fire {

// The fire scene's own: its truck, burning houses (in the order the road takes them), station,
// panel and route.
const VehicleSceneSpec& Spec();

// Speed, call (Mission), jump, house (the first Action), fireman, light, wash, tuning, night.
const PanelSpec<FireControlls>& Panel();

// The fire panel on `main` with the close-up's stage, tool panel and back button, and the
// scenery that spaces the background houses.
FireControlls& AddFirePanel(host::SceneObject& main);

} // namespace fire
} // namespace content
