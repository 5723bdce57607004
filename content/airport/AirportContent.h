#pragma once

namespace host {
class Host;
}

namespace content {

// Registers the airport game's hall, scene 16.
void InstallAirport(host::Host& host);

namespace airport {
// Builds scene 16: camera with follower, plane, passengers, officers and the stations.
void BuildAirportScene();
} // namespace airport

} // namespace content
