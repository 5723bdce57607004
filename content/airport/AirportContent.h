#pragma once

namespace content {

namespace airport {
// Builds scene 16: camera with follower, plane, passengers, officers and the stations.
void BuildAirportScene();
} // namespace airport

} // namespace content
