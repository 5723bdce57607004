#include "content/boat/AquariumContent.h"

#include "missions/boat/UnderwaterController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace content::boat {

UnderwaterController& AddAquarium(host::SceneObject& main) {
    return main.AddComponent<UnderwaterController>();
}

host::Transform& BuildDiver(host::SceneObject& boat) {
    host::SceneObject& diver = host::SceneObject::Create("Diver", &boat.transform());
    diver.SetActive(false);
    return diver.transform();
}

} // namespace content::boat
