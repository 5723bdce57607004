#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
} // namespace host

namespace Ambulance {
class AmbulanceControlls;
}

namespace content {

// Registers the ambulance game: the ambulance "Ambulance/Car", its patients
// "Chaercters/Ambulance/<name>", the hospital "Ambulance/Hospital", the vehicle set-up
// "Ambulance/Vehicle" and the map "Map/Ambulance".
void InstallAmbulance(host::Host& host);

namespace ambulance {

// The ambulance scene's own: its car, patients (in the order the road takes them), hospital
// and panel.
const VehicleSceneSpec& Spec();

// Speed, patient (Action), hospital (Action), siren, tuning and jump.
const PanelSpec<Ambulance::AmbulanceControlls>& Panel();

} // namespace ambulance
} // namespace content
