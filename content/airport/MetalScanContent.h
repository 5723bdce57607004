#pragma once

namespace Airplane {
class CharecterController;
class SceneControllerAnimalScan;
} // namespace Airplane

namespace content {

namespace airport {
// Lays out the metal scan around its station (scanner, light, places, box, button, hint
// hand) and gives every passenger the belongings the scan shows and takes away.
void BuildMetalScan(Airplane::SceneControllerAnimalScan& scan, Airplane::CharecterController& conductor);
} // namespace airport

} // namespace content
