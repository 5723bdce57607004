#pragma once
#include <memory>

namespace host {
class Host;
class SceneObject;
} // namespace host

class ParticleEfectBase;
class ParticleSpawner;

namespace content {

// Registers the particle templates and makes this run's effect assets afresh.
void InstallParticles(host::Host& host);

namespace particles {

// The run's effect assets, shared by every scene that plays them.
std::shared_ptr<ParticleEfectBase> Salut();   // confetti over the top edge
std::shared_ptr<ParticleEfectBase> CoinAdd(); // sparkle where coins arrive

// A scene's effect library with "Salut" and "CoinAdd", on `owner`.
ParticleSpawner& AddParticleSpawner(host::SceneObject& owner);

} // namespace particles
} // namespace content
