#pragma once
#include <memory>
#include <vector>

#include "kit/particles/ParticleEfectBase.h"
#include "platform/core/Component.h"

// Plays its effect assets where it stands when it starts.
class ParticleObjectEffect : public host::Component {
public:
    std::vector<std::shared_ptr<ParticleEffect>> particleEffect; // authored
    // Read only by the editor guide of the fan.
    int count = 5;
    float radius = 30;
    float speed = 5;
    float rotate = 85;

    void OnStart() override {
        for (auto& effect : particleEffect) {
            if (!effect) continue;
            effect->Init();
            effect->Play(transform());
        }
    }
};
