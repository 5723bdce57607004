/*
 * Runs two timed effects from per-frame updates: bursts copied from a template, and sprites that
 * sink from an emitter. The burst timer counts down only while its switch is on, so switching off
 * pauses it. For the sprites, Spawn enters each one in the particles list, which decides what
 * OnFrame moves and what counts toward the cap. An entry leaves on a collision, when RemoveLater's
 * wait ends, or when OnFrame finds its object gone.
 */
#include "kit/celebration/Fireworks.h"

#include <cmath>
#include <string>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"

using namespace host;

// --- fireworks ----------------------------------------------------------------------------

void SalutControler::OnFrame() {
    if (!simulate_) return;
    // Every frame while on: debug level keeps the log readable.
    Log::Debug("Simulate");
    if (t <= 0) {
        Fire();
        t = 0.5f;
    }
    t -= Time::deltaTime();
}

void SalutControler::Fire() {
    if (!salutPrefab) {
        Log::Warning("SalutControler: no firework template");
        return;
    }
    Vector3 at = transform().position() + Vector3(Random::Range(-postionRange.x, postionRange.x),
                                                  Random::Range(-postionRange.y, postionRange.y), 0);
    SceneObject& copy = Instantiate(salutPrefab->object(), at, salutPrefab->transform().rotation());
    if (auto* ps = copy.GetComponent<ParticleSystem>(); ps && !colors.empty())
        ps->startColor = colors[std::size_t(Random::Range(0, colors.size()))];
    host::Destroy(copy, 2);
}

// --- falling sprites ----------------------------------------------------------------------

void ParticleSnow::OnCollisionEnter(const Collision&) {
    // Off the list, the sprite is no longer moved by OnFrame and frees a place under allcount. Its
    // object stays until the wait begun in CreateLine destroys it.
    if (objectParticle) std::erase(objectParticle->particles, Ref<SceneObject>(&object()));
}

void ObjectParticle::OnStart() {
    CreateLine();
}

void ObjectParticle::OnFrame() {
    // Must run before the loop below, which dereferences every entry unchecked.
    std::erase_if(particles, [](const Ref<SceneObject>& p) { return !p; });
    Log::Debug(std::to_string(particles.size()));
    const float dt = Time::deltaTime();
    for (auto& p : particles)
        p->transform().SetLocalPosition(p->transform().localPosition() - Vector3{0, 5 * dt, 0});
    if (!simulate) return;
    // The cap is tested per line, not per particle: with 99 listed and Objcount 5 the list reaches
    // 104. At the cap m_t keeps growing, so a line follows on the first frame with room.
    if (m_t > 0.1f && int(particles.size()) < allcount) {
        CreateLine();
        m_t = 0;
    } else {
        m_t += dt;
    }
}

SceneObject& ObjectParticle::Spawn(int index, Vector3 at) {
    SceneObject& p = SceneObject::Create("Part" + std::to_string(index));
    auto& r = p.AddComponent<SpriteRenderer>();
    if (!sprites.empty()) r.sprite = sprites[std::size_t(Random::Range(0, sprites.size()))];
    p.transform().SetPosition(at);
    p.transform().SetLocalScale(Vector3::zero());
    particles.emplace_back(&p);
    return p;
}

void ObjectParticle::RemoveLater(SceneObject& particle, float seconds) {
    // The callback tests both references, since the particle or the emitter may be gone when the
    // wait ends.
    Ref<SceneObject> p(&particle);
    Ref<ObjectParticle> self(this);
    Animation::AnimationController().WaitFor(
        *this,
        [p, self] {
            if (self) std::erase(self->particles, p);
            if (p) host::Destroy(*p);
        },
        seconds);
}

void ObjectParticle::CreateLine() {
    const Vector3 at = transform().position();
    for (int i = 0; i < Objcount; ++i) {
        SceneObject& p = Spawn(i, at + Vector3{Random::Range(-10.0f, 10.0f), 0, 0});
        p.AddComponent<ParticleSnow>().objectParticle = this;
        Animation::AnimationController().ScaleMove(*this, p.transform(), Vector3::one(), 0.8f);
        RemoveLater(p, liveTime);
    }
}

void ObjectParticle::CreateParticles() {
    const Vector3 at = transform().position();
    for (int i = 0; i < Objcount; ++i) {
        // u and v scale the two axes separately: b = 60 degrees, u = 0.5 and v = 1 give an offset
        // of about (0.25, 0.87).
        const float b = float(Random::Range(45, 135)) * Mathf::Deg2Rad;
        const float u = Random::Range(0.0f, 1.0f), v = Random::Range(0.0f, 1.0f);
        SceneObject& p = Spawn(i, at + Vector3{std::cos(b) * u, std::sin(b) * v, 0});
        const float s = Random::Range(0.5f, 1.0f);
        Animation::AnimationController().ScaleMove(*this, p.transform(), {s, s, s}, 0.8f);
        RemoveLater(p, 1);
    }
}
