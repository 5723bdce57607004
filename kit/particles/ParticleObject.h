#pragma once
#include <vector>

#include "kit/particles/ParticleInfo.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A fan-shaped burst of sprite copies at a point, moved every frame and removed when the
// burst's time runs out (the nitro collectable fires it).
class ParticleObject : public host::Component {
public:
    float radius = 30; // spread of the fan, degrees
    float speed = 5;
    std::vector<host::Sprite> partilesVariants; // authored
    host::Ref<host::SpriteRenderer> template_;  // authored
    int count = 5;
    float rotate = 85;  // direction of the fan's centre about z, 0 is straight up
    float rotation = 0; // the particles' own z rotation; 0 picks one at random
    host::Color clearColor;
    float timer = 0; // seconds of the running burst left
    std::vector<ParticleInfo> transforms;
    bool inAnimation = false;

    void CreateShot(host::Vector3 position, host::Transform* parent);
    void CreateShot(int count, float lifeTime, host::Vector3 position, host::Transform* parent);
    void Reset();

    void OnFrame() override;

private:
    void Fire(host::Vector3 point, host::Transform* parent, float angle, float particleSpeed, float scale,
              float finalScale);
};
