#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace host {
class Host;
class Transform;
} // namespace host

class RoadPrefab;

namespace content {

// Registers the driving templates: the car "Driving/Car", the road pieces (see
// RoadPieceTemplates) and the jump zone "Driving/JumpZone"; and plugs the car's sound hooks
// into the sound kit.
void InstallDriving(host::Host& host);

// The road piece templates, in the order LayRoad takes them.
const std::vector<std::string>& RoadPieceTemplates();

// Lays `count` road pieces joined end to end, taking the templates in turn from
// `firstTemplate`; the first piece's left end is at `start`.
std::vector<RoadPrefab*> LayRoad(int count, host::Vector3 start, host::Transform* parent = nullptr,
                                 int firstTemplate = 0);

} // namespace content
