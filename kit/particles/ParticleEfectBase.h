#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kit/particles/ParticleInfo.h"
#include "kit/tweens/Timer.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// An authored sprite effect, one object for the whole run and every scene that plays it.
// Its particles' countdowns and the play countdown all run on its one Timer, so they share
// one elapsed time.
class ParticleEfectBase : public std::enable_shared_from_this<ParticleEfectBase> {
public:
    // --- settings (authored)
    std::vector<host::Sprite> partcleSprites;
    host::Ref<host::SpriteRenderer> template_;
    float speed = 1;
    float lifeTime = 1;
    host::Vector3 position;
    host::Ref<host::SceneObject> parent;
    host::Vector3 finalScale;
    host::Vector3 startScale{1, 1, 1};
    int count = 10;
    float coneRadius = 30;
    float rotationAroundZ = 0;
    std::shared_ptr<ParticleEfectBase> connectedEffect;

    // --- run-time state
    std::shared_ptr<Timer> timer;
    std::vector<std::shared_ptr<ParticleInfo>> particles;
    float duration = 0; // the longest particle life seen; never lowered
    host::Color clearColor;

    virtual ~ParticleEfectBase() = default;

    virtual void CreateShot(host::Ref<host::SpriteRenderer> template_, float speed, float lifeTime,
                            host::Vector3 position, host::SceneObject* parent, int count, float coneRadius,
                            float rotationAroundZ);
    // False when the shot has to stop (nothing to draw the particle with).
    virtual bool CreateParticle(host::Ref<host::SpriteRenderer> template_, host::Vector3 position,
                                host::Vector3 direction, host::SceneObject* parent, float speed,
                                float lifeTime);
    virtual void UpdateParticle(float t);

    void Init();
    void InitConnectedEffect();
    void Play(host::SceneObject* parent, host::Vector3 position, std::function<void()> OnDone);
    void Play(host::Transform& transform);
    // Anchored at `transform`'s world position, with a fan twice as wide.
    void CreateShot(host::Ref<host::SpriteRenderer> template_, host::Transform& transform, float speed,
                    float lifeTime, host::Vector3 position, host::SceneObject* parent, int count,
                    float coneRadius, float rotationAroundZ);
    void Reset();
    void Reset(ParticleInfo& particleInfo);

protected:
    void StartCountdown(std::function<void()> OnDone);
    void MoveParticles(const host::Color& toward);

private:
    bool initializing_ = false;
};

class ParticleEffect : public ParticleEfectBase {
public:
    void UpdateParticle(float t) override;
};

// Confetti falling from above the top edge of the view.
class SalutParticleEffect : public ParticleEfectBase {
public:
    using ParticleEfectBase::CreateShot;

    host::Vector3 upperRight;
    host::Vector3 upperLeft;
    host::Vector3 bottomLeft;
    int _index = 0;
    int count = 0; // end of the window of particles moved this tick
    host::Ref<host::SceneObject> particlePrefab;

    void CreateShot(host::Ref<host::SpriteRenderer> template_, float speed, float lifeTime,
                    host::Vector3 position, host::SceneObject* parent, int count, float coneRadius,
                    float rotationAroundZ) override;
    void UpdateParticle(float t) override;
};
