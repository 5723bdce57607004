#pragma once
#include <string>

namespace host {
class Host;
class SceneObject;
} // namespace host

class IndefeniteController;
class CameraFollowController;

namespace content {

// Registers the road item templates: the character "Road/Charecter", the drop-off place
// "Road/Place" (with its child "Place"), the special road piece "Road/Station", and the
// characters of the test game, "Chaercters/Road/<name>".
void InstallRoad(host::Host& host);

// Authors an endless road on `object`: the driving road pieces, the item templates above,
// the road layer as probe mask and the characters of `gameName` (none: "Road" with its
// characters). The component is added disabled when `enabled` is false.
IndefeniteController& AddEndlessRoad(host::SceneObject& object, bool enabled = true);

// Makes `object` the main camera of a road game: a camera tagged "MainCamera" at z -10, the
// responsive camera and the follow camera.
CameraFollowController& AddFollowCamera(host::SceneObject& object);

} // namespace content
