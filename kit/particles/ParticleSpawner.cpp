/*
 * Looks up an authored effect by name and starts it at a point. The addon's type picks the route:
 * a particle system is cloned for each spawn, while an effect asset is played directly on its
 * shared object. OnDone is handed on only to an effect's Play.
 */
#include "kit/particles/ParticleSpawner.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

using namespace host;

namespace {
bool Missing(const ParticleTemplate& t) {
    if (auto* system = std::get_if<Ref<ParticleSystem>>(&t)) return !*system;
    if (auto* effect = std::get_if<std::shared_ptr<ParticleEfectBase>>(&t)) return !*effect;
    return true;
}
} // namespace

void ParticleSpawner::SpawnParticle(const std::string& name, Vector3 position, std::function<void()> OnDone) {
    // The first entry with the name decides: if its template is missing, the search ends without
    // trying later duplicates.
    for (auto& addon : particleAddons) {
        if (addon.name != name) continue;
        if (Missing(addon.template_)) return;
        Spawn(addon, position, std::move(OnDone));
        return;
    }
}

void ParticleSpawner::Spawn(const ParticleAddon& particleAddon, Vector3 position,
                            std::function<void()> OnDone) {
    if (particleAddon.type == ParticleType::EngineStandart) {
        // get_if also yields null when the variant holds the other kind, so a type that disagrees
        // with its template ends in the logged error.
        auto* system = std::get_if<Ref<ParticleSystem>>(&particleAddon.template_);
        if (!system || !*system) {
            Log::Error("ParticleSpawner: \"" + particleAddon.name + "\" has no particle system");
            return;
        }
        SceneObject& copy = Instantiate((*system)->object(), position, Quaternion::Identity());
        // The copy goes once its burst is over, so spawns do not pile up for the whole scene.
        const ParticleSystem& settings = **system;
        // A particle emitted at the very end still needs its lifetime: duration 2 and lifetime 1.5
        // keep the copy 3.5 s. Looping copies are left alone.
        if (!settings.loop) host::Destroy(copy, settings.duration + settings.startLifetime);
        return;
    }
    auto* effect = std::get_if<std::shared_ptr<ParticleEfectBase>>(&particleAddon.template_);
    if (!effect || !*effect) {
        Log::Error("ParticleSpawner: \"" + particleAddon.name + "\" has no effect");
        return;
    }
    // The main camera's object becomes the effect's parent, or null without a camera.
    Camera* camera = Camera::main();
    (*effect)->Init();
    (*effect)->Play(camera ? &camera->object() : nullptr, Vector3{position.x, position.y, 0},
                    std::move(OnDone));
}

void ParticleSpawner::SpawnParticle(ParticleSystem& particleSystem, Vector3 position, int count) {
    particleSystem.transform().SetPosition({position.x, position.y, 0});
    particleSystem.Emit(count);
}

void ParticleSpawner::OnFrame() {
    if (!Input::GetKeyDown("X")) return;
    Camera* camera = Camera::main();
    Vector3 at = camera ? camera->transform().position() : Vector3::zero();
    SpawnParticle("Salut", {at.x, at.y, 0}, nullptr);
}
