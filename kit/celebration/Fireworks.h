#pragma once
#include <vector>

#include "kit/particles/ISimlator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"

// Fireworks: while switched on, a particle burst in a random colour every 0.5 s, the first
// one 1 s after the first switch-on.
class SalutControler : public host::Component, public ISimlator {
public:
    host::Ref<host::ParticleSystem> salutPrefab; // authored template
    std::vector<host::Color> colors;             // authored
    host::Vector2 postionRange;                  // authored
    float t = 1;

    void simulate(bool value) override { simulate_ = value; }
    bool simulate() const override { return simulate_; }

    void OnFrame() override;

private:
    void Fire();
    bool simulate_ = false;
};

class ObjectParticle;

// Marks a particle of an ObjectParticle line.
class ParticleSnow : public host::Component {
public:
    host::Ref<ObjectParticle> objectParticle;

    void OnCollisionEnter(const host::Collision& collision) override;
};

// A line emitter that pours sprites down from its position.
class ObjectParticle : public host::Component {
public:
    std::vector<host::Sprite> sprites; // authored
    int Objcount = 5;
    float liveTime = 1; // seconds of real time a line particle lives
    int allcount = 100; // no new line while this many live
    bool simulate = true;
    std::vector<host::Ref<host::SceneObject>> particles;

    // A burst of Objcount particles fanned upward around the emitter, gone 1 s later.
    void CreateParticles();

    void OnStart() override;
    void OnFrame() override;

private:
    void CreateLine();
    host::SceneObject& Spawn(int index, host::Vector3 at);
    void RemoveLater(host::SceneObject& particle, float seconds);

    float m_t = 0;
};
