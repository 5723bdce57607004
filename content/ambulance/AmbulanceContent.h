#pragma once
#include <string>
#include <vector>

namespace host {
class Host;
class SceneObject;
} // namespace host

class IndefeniteController;

namespace Ambulance {
class AmbulanceControlls;
}

namespace content {

// Registers the ambulance game: the ambulance "Ambulance/Car", its patients
// "Chaercters/Ambulance/<name>", the hospital "Ambulance/Hospital", the vehicle set-up
// "Ambulance/Vehicle", the map "Map/Ambulance" and scene 2.
void InstallAmbulance(host::Host& host);

namespace ambulance {

// The patients' names, in the order the road takes them.
const std::vector<std::string>& PatientNames();

// An endless road with the ambulance's patients and hospitals.
IndefeniteController& AddAmbulanceRoad(host::SceneObject& object, bool enabled = true);

// The ambulance's control panel on `object`, its buttons under a screen canvas created
// beside it: speed, patient (Action), hospital, siren, tuning and jump.
Ambulance::AmbulanceControlls& AddAmbulancePanel(host::SceneObject& object);

// Builds the ambulance game's scene: camera with runner and panel, road, map, puzzle,
// wallet and the ambulance.
void BuildAmbulanceScene();

} // namespace ambulance
} // namespace content
