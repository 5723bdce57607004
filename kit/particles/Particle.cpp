/*
 * Emits rising sprites that remove themselves. OnFrame moves the live ones and, while switched on,
 * adds lines through CreateLine; CreateParticles makes a single burst. Both go through Spawn, then
 * grow the sprite from zero scale and leave its removal to RemoveLater.
 */
#include "kit/particles/Particle.h"

#include <cmath>
#include <string>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"

using host::Vector3;

void Particle::OnStart() {
    CreateLine();
}

void Particle::OnFrame() {
    // Drops entries whose object is gone, since the loop below uses each one without a test.
    std::erase_if(particles, [](const host::Ref<host::SceneObject>& p) { return !p; });
    float dt = host::Time::deltaTime();
    for (auto& p : particles)
        p->transform().SetLocalPosition(p->transform().localPosition() + Vector3{0, 7 * dt, 0});
    // Switching off stops new lines only; sprites already in the air keep rising.
    if (!simulate_) return;
    // The limit is tested per line, not per sprite: with 99 alive and Objcount 5, a line still
    // brings the number to 104.
    if (m_t > 0.1f && int(particles.size()) < allcount) {
        CreateLine();
        m_t = 0;
    } else {
        m_t += dt;
    }
}

host::SceneObject& Particle::Spawn(int index, Vector3 at) {
    host::SceneObject& p = host::SceneObject::Create("Part" + std::to_string(index));
    auto& r = p.AddComponent<host::SpriteRenderer>();
    if (!sprites.empty()) r.sprite = sprites[host::Random::Range(0, sprites.size())];
    r.sortingOrder = sort;
    p.transform().SetPosition(at);
    p.transform().SetLocalScale(Vector3::zero());
    particles.emplace_back(&p);
    return p;
}

void Particle::RemoveLater(host::SceneObject& particle, float seconds) {
    // Held as Refs because the sprite or the emitter may be destroyed before the time is up.
    host::Ref<host::SceneObject> p(&particle);
    host::Ref<Particle> self(this);
    Animation::AnimationController().WaitFor(
        *this,
        [p, self] {
            if (self) std::erase(self->particles, p);
            if (p) host::Destroy(*p);
        },
        seconds);
}

void Particle::CreateLine() {
    Vector3 at = transform().position();
    for (int i = 0; i < Objcount; ++i) {
        host::SceneObject& p = Spawn(i, at + Vector3{host::Random::Range(-10.0f, 10.0f), 0, 0});
        float s = host::Random::Range(1.0f, 3.0f);
        Animation::AnimationController().ScaleMove(*this, p.transform(), {s, s, s}, 0.8f);
        RemoveLater(p, liveTime);
    }
}

void Particle::CreateParticles() {
    Vector3 at = transform().position();
    for (int i = 0; i < Objcount; ++i) {
        float b = float(host::Random::Range(45, 135)) * host::Mathf::Deg2Rad;
        float u = host::Random::Range(0.0f, 1.0f), v = host::Random::Range(0.0f, 1.0f);
        // The angle lies between 45 and 135 degrees, so x stays within about 0.71 to either side
        // and y between 0 and 1.
        host::SceneObject& p = Spawn(i, at + Vector3{std::cos(b) * u, std::sin(b) * v, 0});
        float s = host::Random::Range(0.5f, 1.0f);
        Animation::AnimationController().ScaleMove(*this, p.transform(), {s, s, s}, 0.8f);
        RemoveLater(p, 1);
    }
}
