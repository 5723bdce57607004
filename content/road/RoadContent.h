#pragma once
#include <string>
#include <utility>
#include <vector>

#include "driving/road/RoadTypes.h"
#include "platform/math/Color.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

class IndefeniteController;
class CameraFollowController;
class NightModeController;
class RoadPrefab;

namespace host {
class Camera;
struct Color;
} // namespace host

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

// The night and winter looks of a road piece built on `root`: its scenery dims by night, its
// trees and ground turn snowy in winter, and a winter switch shows snowdrifts and a snow pile
// on the road.
void DressRoadPiece(host::SceneObject& root, RoadPrefab& piece);

// What tells one game's own road piece from another: the line the wheels meet, the ground
// under it, and the profile along it (time, height; flat at each key; none: straight).
struct RoadPieceLook {
    RoadRoughnessType roughness = RoadRoughnessType::straight;
    float length = 20;
    host::Color road;
    float friction = 0.6f;
    float roadDepth = 0; // the line's own fill under it (the sea's surface water); 0: none
    host::Color ground;
    float groundY = -0.3f;
    std::vector<std::pair<float, float>> profile;
};

// A road piece's line, ground and connect points on `root`, shaped and ready to lay; the
// caller dresses it with its own scenery.
RoadPrefab& BuildRoadPiece(host::SceneObject& root, const RoadPieceLook& look);

// A road scene's day/night switch on its own object "NightMode", recolouring `sky`, and the
// sky's pictures under that camera: the sun, which becomes the moon by night, and stars that
// come out by night.
NightModeController& AddNightMode(host::Camera& sky, host::Color day, host::Color night);

} // namespace content
