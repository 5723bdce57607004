#pragma once
#include <string>
#include <vector>

namespace host {
class Host;
class SceneObject;
} // namespace host

class IndefeniteController;
class ControlButtonsController;

namespace Taxi {
class TaxiControlls;
}

namespace content {

// Registers the taxi game: the taxi "Taxi/Car", its passengers "Chaercters/Taxi/<name>", the
// drop-off place "Taxi/Place", the dancer "Taxi/Dancer", the party particle
// "Taxi/PartyParticle", the vehicle set-up "Taxi/Vehicle", the call mission "Modules/TaxiCall"
// and scene 5.
void InstallTaxi(host::Host& host);

namespace taxi {

// The passengers' names, in the order the road takes them.
const std::vector<std::string>& PassengerNames();

// An endless road with the taxi's passengers and drop-off places.
IndefeniteController& AddTaxiRoad(host::SceneObject& object, bool enabled = true);

// The taxi's control panel on `object`, its buttons under a screen canvas created beside
// it: speed, call (Mission), passenger/destination (Action), horn, dance, tuning and jump.
Taxi::TaxiControlls& AddTaxiPanel(host::SceneObject& object);

// Builds the taxi game's scene: camera with runner and panel, road, map, puzzle, wallet
// and coins, the taxi and its garages' stand-ins.
void BuildTaxiScene();

} // namespace taxi
} // namespace content
