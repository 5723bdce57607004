#pragma once
#include <vector>

#include "kit/particles/ISimlator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

// A line emitter that sends sprites rising from its position; switched on and off through
// ISimlator (the dance parties).
class Particle : public host::Component, public ISimlator {
public:
    std::vector<host::Sprite> sprites; // authored
    int Objcount = 5;                  // particles per line
    float liveTime = 1;                // seconds of real time a line particle lives
    int allcount = 100;                // no new line while this many live
    int sort = 0;                      // sorting order of the particles
    std::vector<host::Ref<host::SceneObject>> particles;

    void simulate(bool value) override { simulate_ = value; }
    bool simulate() const override { return simulate_; }

    // A burst of Objcount particles fanned upward around the emitter, gone 1 s later.
    void CreateParticles();

    void OnStart() override;
    void OnFrame() override;

private:
    void CreateLine();
    host::SceneObject& Spawn(int index, host::Vector3 at);
    void RemoveLater(host::SceneObject& particle, float seconds);

    bool simulate_ = false;
    float m_t = 0;
};
