#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
} // namespace host

namespace Taxi {
class TaxiControlls;
}

namespace content {

// Registers the taxi game: the taxi "Taxi/Car", its passengers "Chaercters/Taxi/<name>", the
// drop-off place "Taxi/Place", the dancer "Taxi/Dancer", the party particle
// "Taxi/PartyParticle", the vehicle set-up "Taxi/Vehicle", the call mission "Modules/TaxiCall"
// and the map "Map/Taxi".
void InstallTaxi(host::Host& host);

namespace taxi {

// The taxi scene's own: its car, passengers (in the order the road takes them), taxi stand,
// panel and route.
const VehicleSceneSpec& Spec();

// Speed, call (Mission), passenger/destination (Action), horn, dance, tuning and jump.
const PanelSpec<Taxi::TaxiControlls>& Panel();

} // namespace taxi
} // namespace content
