#include "content/workshop/TuningContent.h"

#include "platform/core/Assets.h"
#include "platform/core/SceneObject.h"
#include "workshop/CarTuning.h"

namespace content::workshop {

void RegisterCarTuning(host::AssetStore& assets) {
    assets.RegisterTemplate("ScenesPrefabs/CarTuning",
                            [](host::SceneObject& root) { root.AddComponent<CarTuning>(); });
}

} // namespace content::workshop
