/*
 * Builds scene objects through the current host, tears them down and switches them on or off. An
 * attached component gets its owner and kind first, joins the list next, and is registered with
 * the host last. Objects of the template scene skip registration, and KeepAcrossScenes leaves them
 * where they are.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Host.h"

namespace host {

SceneObject::SceneObject(std::string n) : name(std::move(n)), transform_(*this) {}

SceneObject::~SceneObject() {
    MarkDead();
    // Components go before the transform they point at.
    while (!components_.empty())
        components_.pop_back();
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Host::Current().NewObject(std::move(name), parent, nullptr);
}

bool SceneObject::IsTemplate() const {
    return scene_ && scene_->kind_ == Scene::Kind::Templates;
}

bool SceneObject::Usable(const Component& c) {
    return c.Alive();
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A destroyed object still stores the flag, but the host is not asked to spread it.
    if (destroyed_) return;
    bool parentActive = !transform_.parent() || transform_.parent()->object().activeInHierarchy();
    Host::Current().RefreshActive(*this, parentActive);
}

void SceneObject::KeepAcrossScenes() {
    SceneObject& root = transform_.root().object();
    if (root.IsTemplate()) return;
    auto& scenes = Host::Current().scenes();
    if (root.scene_ != &scenes.Survivors()) scenes.MoveObjectToScene(root, scenes.Survivors());
}

void SceneObject::Attach(std::unique_ptr<Component> c, const ComponentKind* kind) {
    // This reference survives the move below, since the list owns a pointer to the component.
    Component& ref = *c;
    ref.object_ = this;
    ref.kind_ = kind;
    components_.push_back(std::move(c));
    if (IsTemplate()) return;
    Host::Current().Register(ref);
}

} // namespace host
