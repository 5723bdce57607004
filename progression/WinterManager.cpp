#include "progression/WinterManager.h"

#include "platform/core/Assets.h"
#include "platform/core/Host.h"

host::Ref<WinterManager> WinterManager::instance_;

WinterManager* WinterManager::Instance() {
    if (instance_) return instance_.get();
    auto& assets = host::assets();
    // No template at all is plain summer: nothing to load, nothing to log.
    if (!assets.HasTemplate("WinterManager")) return nullptr;
    host::SceneObject* t = assets.LoadTemplate("WinterManager");
    WinterManager* authored = t ? t->GetComponent<WinterManager>() : nullptr;
    if (!authored || !authored->isWinter) return nullptr;
    host::SceneObject& copy = host::Instantiate(*t);
    WinterManager* made = copy.GetComponent<WinterManager>();
    if (!made) made = &host::SceneObject::Create("WinterManager").AddComponent<WinterManager>();
    instance_ = made;
    return made;
}
