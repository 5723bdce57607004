/*
 * Declares a component that holds named effect templates and starts them on request. SpawnParticle
 * by name finds an entry and passes it to Spawn, which reads the entry's type to choose how to
 * start its template.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "kit/particles/ParticleEfectBase.h"
#include "platform/core/Component.h"
#include "platform/particles/ParticleSystem.h"

enum class ParticleType : int { EngineStandart = 0, ParticleObject = 1, Salut = 2 };

// A platform particle-system template or an effect asset.
using ParticleTemplate =
    std::variant<std::monostate, host::Ref<host::ParticleSystem>, std::shared_ptr<ParticleEfectBase>>;

// EngineStandart needs a ParticleSystem in template_; both other types need an effect, and Spawn
// treats those two alike.
struct ParticleAddon {
    std::string name;
    ParticleTemplate template_;
    ParticleType type = ParticleType::EngineStandart;
};

// A scene's library of named effects ("Salut", "CoinAdd").
class ParticleSpawner : public host::Component {
public:
    std::vector<ParticleAddon> particleAddons; // authored

    void SpawnParticle(const std::string& name, host::Vector3 position,
                       std::function<void()> OnDone = nullptr);
    void Spawn(const ParticleAddon& particleAddon, host::Vector3 position, std::function<void()> OnDone);
    void SpawnParticle(host::ParticleSystem& particleSystem, host::Vector3 position, int count);

    void OnFrame() override;
};
