#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
} // namespace host

namespace SchoolBus {
class BusControlls;
}

namespace content {

// Registers the school game: the bus "Bus/Car", its children "Chaercters/Bus/<name>", the
// school "Bus/School", the dancer "Bus/Dancer", the party particle "Bus/PartyParticle", the
// vehicle set-up "Bus/Vehicle" and the map "Map/Bus".
void InstallSchoolBus(host::Host& host);

namespace school {

// The bus's scene: its car, children (in the order the road takes them), school and panel.
const VehicleSceneSpec& Spec();

// Speed, call (Mission), child or school (Action), horn, dance, wash, tuning, night and jump.
const PanelSpec<SchoolBus::BusControlls>& Panel();

} // namespace school
} // namespace content
