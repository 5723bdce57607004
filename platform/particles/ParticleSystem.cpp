/*
 * Spawns, moves and ages particles for emitters, and keeps the list of emitters to step. Play and
 * Emit register a system with Particles on first use; from then on Particles::Render calls
 * Simulate with the clock's frame time while the object is active. Simulate ages and removes old
 * particles first, then sends the pending burst and the steady rate through Emit, which adds to
 * particles_. ColorOf and SizeOf work out a particle's look from its age and change nothing.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace host {

Particles& Particles::Get() {
    return Host::Current().RequireModule<Particles>();
}

void Particles::Track(ParticleSystem& system) {
    if (system.tracked_) return;
    system.tracked_ = true;
    systems_.emplace_back(system);
}

void Particles::Render() {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
    float dt = Host::Current().clock().deltaTime;
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (auto* s = systems_[i].get(); s && s->object().activeInHierarchy()) s->Simulate(dt);
}

// tracked_, the particles and the timers start at their defaults. A copied tracked_ would make
// Track return early, and the copy would not be stepped.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), startColor(other.startColor), startLifetime(other.startLifetime),
      startSpeed(other.startSpeed), coneAngle(other.coneAngle), duration(other.duration), loop(other.loop),
      burstCount(other.burstCount), rateOverTime(other.rateOverTime), playOnStart(other.playOnStart),
      maxParticles(other.maxParticles), startSize(other.startSize), sizeOverLifetime(other.sizeOverLifetime),
      colorOverLifetime(other.colorOverLifetime), texture(other.texture),
      sortingLayerName(other.sortingLayerName), sortingOrder(other.sortingOrder) {}

namespace {
float LifeOf(const Particle& p) {
    return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}
} // namespace

Color ParticleSystem::ColorOf(const Particle& p) const {
    return p.color * Color::Lerp(Color::white(), colorOverLifetime, LifeOf(p));
}

// Changes in a straight line with age: with startSize 0.25 and sizeOverLifetime 3, a particle at
// half its life is 0.25 * (1 + 2 * 0.5) = 0.5 across.
float ParticleSystem::SizeOf(const Particle& p) const {
    return startSize * (1 + (sizeOverLifetime - 1) * LifeOf(p));
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

void ParticleSystem::Play() {
    if (!Alive() || object().IsTemplate()) return;
    Particles::Get().Track(*this);
    playing_ = true;
    emitting_ = true;
    burstPending_ = true; // the burst leaves with the next step, in the colour set by then
    playTime_ = 0;
    rateDebt_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    burstPending_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Emit(count, transform().position(), startColor);
}

void ParticleSystem::Emit(int count, const Vector3& position, const Color& color) {
    if (count <= 0 || !Alive() || object().IsTemplate()) return;
    Particles::Get().Track(*this);
    for (int i = 0; i < count; ++i) {
        // Particles over the cap are dropped, not kept for later; for the steady rate, Simulate
        // has already taken them off rateDebt_.
        if (int(particles_.size()) >= maxParticles) break;
        Vector3 v;
        if (coneAngle < 360) {
            const Vector3 axis = transform().right();
            const float turn = Random::Range(-coneAngle / 2, coneAngle / 2) * Mathf::Deg2Rad;
            const float c = std::cos(turn), s = std::sin(turn);
            // z is dropped, so normalizing again keeps the speed at startSpeed when the right axis
            // tilts out of the plane.
            v = Vector3(axis.x * c - axis.y * s, axis.x * s + axis.y * c, 0).Normalized() * startSpeed;
        } else {
            Vector2 dir = Random::InsideUnitCircle();
            v = Vector3(dir).Normalized() * startSpeed;
        }
        particles_.push_back({position, v, color, 0, std::max(0.0f, startLifetime)});
        ++emitted_;
    }
}

void ParticleSystem::Simulate(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Float frame times add up a hair short of a whole life.
    std::erase_if(particles_, [](const Particle& p) { return p.age + 1e-5f >= p.lifetime; });
    if (emitting_) {
        if (burstPending_) {
            burstPending_ = false;
            Emit(burstCount);
        }
        if (rateOverTime > 0) {
            // Whole particles leave now and the fraction waits: at 30 per second and steps of
            // 0.05, 1.5 gives one particle and keeps 0.5, and the next step gives two.
            rateDebt_ += rateOverTime * dt;
            int n = int(std::floor(rateDebt_));
            rateDebt_ -= float(n);
            Emit(n);
        }
        playTime_ += dt;
        if (!loop && playTime_ + 1e-5f >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

} // namespace host
