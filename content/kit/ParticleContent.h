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

// The celebration of a dance party, under the party group: fireworks over the dancers and
// stars rising around them, both waiting switched off (and their objects inactive) until a
// party switches them on.
void AddPartyCelebration(host::SceneObject& group);

} // namespace particles
} // namespace content
