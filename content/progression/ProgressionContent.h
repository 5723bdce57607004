#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace host {
class Host;
class SceneObject;
class Transform;
} // namespace host

class PuzzleGame;
class IndefeniteController;
class CameraFollowController;
class HowToPlayController;

namespace content {

// Registers the checkpoint maps "Map/<GameName>" of every road game and their parts.
void InstallProgression(host::Host& host);

namespace progression {

// The mode templates a map's route holds, by asset path.
struct RouteModes {
    std::vector<std::string> regular;
    std::string bonus;
    std::string final;
};

// The route of a game's map ("Taxi", "Ambulance", ...).
RouteModes RouteOf(const std::string& gameName);
// Builds a map template on `root`: background, winding route, checkpoints, car icon and
// scenery. Mode templates that are not registered are left out with a log line.
void BuildMap(host::SceneObject& root, const RouteModes& modes, int checkpointsCount = 5);

// The references a road scene hands its car puzzle.
struct PuzzleWiring {
    IndefeniteController* road = nullptr;
    CameraFollowController* camera = nullptr;
    HowToPlayController* hint = nullptr;
    host::Transform* parent = nullptr; // the puzzle and its tray go here (none: scene root)
};

// The hint hand "HowToPlay" under `parent` (none: scene root): after the child has been idle
// it shows how the offered part is dragged onto its place, on the sorting layer "hand".
HowToPlayController& BuildHintHand(host::Transform* parent = nullptr);

// The car-assembly puzzle of a road scene: the car's outline with its parts (body, cabin,
// back wheel, front wheel), the tray the parts are offered on and, unless the wiring brings
// one, the hint hand that points from the offered part to its place.
PuzzleGame& BuildCarPuzzle(const PuzzleWiring& wiring, host::Color bodyColor = {0.90f, 0.22f, 0.20f, 1});

} // namespace progression
} // namespace content
