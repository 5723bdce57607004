#pragma once

namespace host {
class Host;
class Scene;
} // namespace host

namespace content {

// Registers the stand-alone ice-cream car "Icecream/StandAloneCar" and its set-up
// "Icecream/StandAloneVehicle" (the car, a counter, its dancers and its own buttons).
void InstallStandAloneIceCream(host::Host& host);

// The test scene: a camera, the ice-cream road, the initializer with the stand-alone car,
// the badge and the back marker.
void BuildStandAloneScene(host::Scene& scene);

} // namespace content
