#pragma once
#include <string>
#include <vector>

namespace host {
class Host;
class SceneObject;
} // namespace host

class IndefeniteController;

namespace Police {
class PoliceGameManager;
}

namespace content {

// Registers the police game's pieces: the police car "Police/Car", its runaways
// "Chaercters/Police/<name>", the prison "Police/Prison", the two-car
// set-up "Police/Vehicle", the map "Map/Police" and scene 8.
void InstallPolice(host::Host& host);

namespace police {

// The runaways' names; each has a seat of that name in the car and a figure in the prison.
const std::vector<std::string>& RunawayNames();

// An endless road with the police game's runaways and prisons.
IndefeniteController& AddPoliceRoad(host::SceneObject& object, bool enabled = true);

// The police panel on `object`, its buttons under a screen canvas created beside it.
Police::PoliceGameManager& AddPolicePanel(host::SceneObject& object);

// Builds the police game's scene (scene 8).
void BuildPoliceScene();

} // namespace police
} // namespace content
