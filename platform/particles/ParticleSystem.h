#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Host.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"

namespace host {

// One live particle of a particle system, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color = Color::white();
    float age = 0;
    float lifetime = 1;
};

// A small emitter: particles fly off from a point in random directions, age on game time
// and die at the end of their life. Play emits a burst and then a steady rate for
// `duration` seconds (for ever with `loop`); Emit puts particles out at once.
class ParticleSystem : public Component {
public:
    Color startColor = Color::white();
    float startLifetime = 1; // seconds
    float startSpeed = 2;    // world units per second
    // The spread of the start directions in degrees, centred on the emitter's right axis (a
    // jet that turns with it); 360 sends particles off all round.
    float coneAngle = 360;
    float duration = 1; // seconds of emission after Play
    bool loop = false;
    int burstCount = 10;    // emitted when Play starts
    float rateOverTime = 0; // particles per second while playing
    bool playOnStart = true;
    int maxParticles = 1000;
    // Drawing: each particle a soft round dot (or `texture`), `startSize` world units across,
    // its colour and size multiplied towards the "over lifetime" values as it ages.
    float startSize = 0.25f;
    float sizeOverLifetime = 1;
    Color colorOverLifetime = Color::white();
    Texture texture;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    ParticleSystem() = default;
    // A copy takes the settings, not the particles.
    ParticleSystem(const ParticleSystem& other);

    void Play();
    void Stop();          // no new particles; the live ones fly on
    void Clear();         // removes the live particles
    void Emit(int count); // at the system's position, in the start colour
    void Emit(int count, const Vector3& position, const Color& color);

    // From Play until emission ends and the last particle has died, or until Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    long long emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // A live particle's drawn colour and size (world units) at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnStart() override;

private:
    friend class Particles;
    void Simulate(float dt);

    std::vector<Particle> particles_;
    long long emitted_ = 0;
    float playTime_ = 0;
    float rateDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstPending_ = false;
    bool tracked_ = false;
};

// Steps every particle system once a frame on game time, after the frame's steps and
// routines (so a system started this frame bursts this frame) and before drawing.
class Particles : public Module {
public:
    static Particles& Get();
    void Render() override;

private:
    friend class ParticleSystem;
    void Track(ParticleSystem& system);
    std::vector<Ref<ParticleSystem>> systems_;
};

} // namespace host
