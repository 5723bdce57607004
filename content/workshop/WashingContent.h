#pragma once

namespace host {
class AssetStore;
}

namespace content::workshop {

// The sound clips the wash plays through the scene's player.
inline constexpr const char* kWashClips[] = {"brushLeft", "brushRight", "spray", "shower",
                                             "Dry",       "Rub_0",      "Rub_1"};

// Registers the wash station template "ScenesPrefabs/Washing": the stage, the five tool icons
// and tools, their templates, the side animals, the lamps and the wash's own back button.
void RegisterWashing(host::AssetStore& assets);

} // namespace content::workshop
