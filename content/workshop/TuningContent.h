#pragma once

namespace host {
class AssetStore;
}

namespace content::workshop {

// Registers the tuning garage template "ScenesPrefabs/CarTuning": the stage and its floor, the
// camera point, the lamps and side walls, the menu button template and pictures, the colour
// change mask and the garage's own back button.
void RegisterCarTuning(host::AssetStore& assets);

} // namespace content::workshop
