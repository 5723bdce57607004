/*
 * Fires bursts of sprites and animates them until a countdown ends. Play calls CreateShot, which
 * fills the particles list, and then StartCountdown, whose timer calls UpdateParticle as it runs
 * and Reset at the end. The shot has to come first, because CreateParticle raises duration to
 * cover the particles' lifetime. SalutParticleEffect replaces the shot and the update with
 * confetti falling from the top of the camera's view, and keeps the same countdown.
 */
#include "kit/particles/ParticleEfectBase.h"

#include <cmath>
#include <string>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"

using namespace host;

namespace {
constexpr float kPi = 3.1415927f;

Vector3 Jitter() {
    return Random::InsideUnitSphere() * 0.1f;
}
// Angles count from straight up and turn to the left: 0 gives (0, 1, 0) and 90 gives (-1, 0, 0).
Vector3 Direction(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {-std::sin(a), std::cos(a), 0};
}
float RowSpeed(float speed, int i, int j) {
    return speed * (1 + 0.4f * float(i)) + (j % 2 == 0 ? 0.3f * speed : 0);
}
Transform* TransformOf(SceneObject* o) {
    return o ? &o->transform() : nullptr;
}
} // namespace

void ParticleEfectBase::Init() {
    clearColor = Color(1, 1, 1, 1);
    timer = std::make_shared<Timer>();
    InitConnectedEffect();
}

void ParticleEfectBase::InitConnectedEffect() {
    if (!connectedEffect || initializing_) return;
    // A chain that loops back is authored by mistake; it must not recurse for ever.
    initializing_ = true;
    // Handed over before Init, so the template travels down the whole chain to effects that have
    // none.
    if (!connectedEffect->template_) connectedEffect->template_ = template_;
    connectedEffect->Init();
    initializing_ = false;
}

void ParticleEfectBase::StartCountdown(std::function<void()> OnDone) {
    if (!timer) timer = std::make_shared<Timer>();
    // Keeps the effect alive for as long as the callbacks hold it. The lock gives null when no
    // shared_ptr owns the effect; its owner must then outlive the countdown.
    std::shared_ptr<ParticleEfectBase> keep = weak_from_this().lock();
    timer->SetTimer(
        duration,
        [this, keep, OnDone = std::move(OnDone)] {
            // Clears the old particles before OnDone, so that a new Play started from OnDone keeps
            // its own.
            Reset();
            if (OnDone) OnDone();
        },
        [this, keep](float t) { UpdateParticle(t); });
}

void ParticleEfectBase::Play(SceneObject* parent, Vector3 position, std::function<void()> OnDone) {
    if (!timer) timer = std::make_shared<Timer>();
    CreateShot(template_, speed, lifeTime, position, parent, count, coneRadius, rotationAroundZ);
    StartCountdown(std::move(OnDone));
}

void ParticleEfectBase::Play(Transform& transform) {
    // Uses the position field as an offset from the given transform, and the parent field as the
    // parent.
    if (!timer) timer = std::make_shared<Timer>();
    CreateShot(template_, transform, speed, lifeTime, position, parent.get(), count, coneRadius,
               rotationAroundZ);
    StartCountdown(nullptr);
}

void ParticleEfectBase::CreateShot(Ref<SpriteRenderer> template_, float speed, float lifeTime,
                                   Vector3 position, SceneObject* parent, int count, float coneRadius,
                                   float rotationAroundZ) {
    const float n = float(count);
    // Rows run while i < count / 2, so count 4 gives 2 rows of 4 and count 5 gives 3 rows of 5.
    for (int i = 0; i < n / 2; ++i)
        for (int j = 0; j < count; ++j) {
            // With count 4, coneRadius 40 and no rotation, row 1 points to -40, -30, -20 and -10
            // degrees; row 0 is turned by 5 to fill the gaps.
            float angle = (i % 2 == 0 ? 5 : 0) + float(j) * (coneRadius / n) + rotationAroundZ - coneRadius;
            // A failure means that sprites or template are lacking, which holds for the rest of
            // the shot too, so the first one ends it.
            if (!CreateParticle(template_, position + Jitter(), Direction(angle), parent,
                                RowSpeed(speed, i, j), lifeTime))
                return;
        }
}

void ParticleEfectBase::CreateShot(Ref<SpriteRenderer> template_, Transform& transform, float speed,
                                   float lifeTime, Vector3 position, SceneObject* parent, int count,
                                   float coneRadius, float rotationAroundZ) {
    const float n = float(count);
    Ref<Transform> anchor(transform);
    for (int i = 0; i < n / 2; ++i)
        for (int j = 0; j < count; ++j) {
            // The step is twice as wide as in the other overload: the same numbers give -40, -20,
            // 0 and 20 degrees in row 1.
            float angle =
                (i % 2 == 0 ? 5 : 0) + float(j) * (2 * coneRadius / n) + rotationAroundZ - coneRadius;
            if (!anchor) return;
            // The anchor's position is read for each particle, after the test that it still
            // exists.
            Vector3 start = position + anchor->position() + Jitter();
            if (!CreateParticle(template_, start, Direction(angle), parent, RowSpeed(speed, i, j), lifeTime))
                return;
        }
}

bool ParticleEfectBase::CreateParticle(Ref<SpriteRenderer> template_, Vector3 position, Vector3 direction,
                                       SceneObject* parent, float speed, float lifeTime) {
    if (partcleSprites.empty() || !template_) {
        Log::Error("May be you forgot add some partcleSprites ");
        return false;
    }
    SceneObject& copy =
        Instantiate(template_->object(), position, Quaternion::Identity(), TransformOf(parent));
    auto* sr = copy.GetComponent<SpriteRenderer>();
    if (sr) sr->sprite = partcleSprites[std::size_t(Random::Range(0, partcleSprites.size()))];
    copy.transform().SetLocalScale(startScale * Random::Range(0.0f, 1.0f));

    // Shared between the list and the timer callbacks, so it stays valid for a callback after
    // Reset has emptied the list.
    auto info = std::make_shared<ParticleInfo>();
    info->transform = copy.transform();
    info->renderer = sr;
    info->direction = direction;
    info->speed = speed;
    info->swing = 3;
    info->offset = Random::Range(-2 * kPi, 2 * kPi);
    info->finalScale = Vector3::zero();
    float turn = Random::Range(0.0f, 360.0f);
    // Keeps the angle below 360 by turning the upper end of the range into 0.
    info->roatation = turn >= 360.0f ? 0.0f : turn;
    info->lifeTime = lifeTime;
    particles.push_back(info);

    // A lifetime of 0 sets no timer of its own; the particle then stays until Reset.
    if (lifeTime != 0) {
        if (!timer) timer = std::make_shared<Timer>();
        timer->SetTimer(
            lifeTime,
            [info] {
                if (info->transform) host::Destroy(info->transform->object());
            },
            [info](float elapsed) { info->lifeTime = elapsed; });
    }
    // Only ever grows, so a later shot with a shorter lifetime keeps the longer countdown.
    duration = std::max(duration, lifeTime);
    return true;
}

void ParticleEfectBase::MoveParticles(const Color& toward) {
    const float dt = Time::deltaTime();
    for (auto& p : particles) {
        if (!p || !p->transform) continue;
        // One factor serves as both distance and shrink rate: speed 3 and a 0.02 s frame give
        // 0.06, so the particle moves 0.06 units and loses 6% of its way to finalScale. The clamp
        // limits a long frame to 1 unit.
        float k = Mathf::Clamp01(p->speed * dt);
        p->transform->SetPosition(p->transform->position() + p->direction * k);
        p->transform->SetLocalScale(Vector3::Lerp(p->transform->localScale(), p->finalScale, k));
        // lifeTime is the weight of the present colour: 1 or more keeps it, 0.5 goes halfway to
        // the goal colour and 0 reaches it.
        if (p->renderer)
            p->renderer->color = toward + (p->renderer->color - toward) * Mathf::Clamp01(p->lifeTime);
    }
}

void ParticleEfectBase::UpdateParticle(float) {
    MoveParticles(clearColor);
}

void ParticleEfectBase::Reset() {
    for (auto& p : particles)
        if (p && p->transform) host::Destroy(p->transform->object());
    particles.clear();
}

void ParticleEfectBase::Reset(ParticleInfo& particleInfo) {
    // The entry stays in the list; MoveParticles skips it once its transform is gone.
    if (particleInfo.transform) host::Destroy(particleInfo.transform->object());
}

void ParticleEffect::UpdateParticle(float) {
    MoveParticles(clearColor);
}

// --- confetti -----------------------------------------------------------------------------

void SalutParticleEffect::CreateShot(Ref<SpriteRenderer> template_, float, float, Vector3,
                                     SceneObject* parent, int, float, float) {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("Salut: no main camera to place the confetti");
        return;
    }
    upperRight = camera->ViewportToWorldPoint({1, 1, 1});
    upperLeft = camera->ViewportToWorldPoint({0, 1, 1});
    bottomLeft = camera->ViewportToWorldPoint({0, 0, 1});
    const float h = upperLeft.y - bottomLeft.y;
    const int sprites = int(partcleSprites.size());
    Log::Info("upperLeft :" + std::to_string(sprites));
    if (sprites == 0 || !template_) {
        Log::Error("May be you forgot add some partcleSprites ");
        return;
    }
    if (!particlePrefab) {
        SceneObject& prefab = SceneObject::Create("Particle_");
        prefab.AddComponent<SpriteRenderer>();
        particlePrefab = prefab;
    }
    // With 5 sprites this is 1.5, so j takes 0 and 1: two passes give 4 particles, using the first
    // two sprites. As j stays below 0.3 times the number of sprites, it is a valid index.
    const float perPass = 0.3f * float(sprites);
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 0; j < perPass; ++j) {
            float f = Random::Range(0.0f, 1.0f);
            Vector3 at{upperLeft.x + (upperRight.x - upperLeft.x) * f,
                       upperLeft.y + Random::Range(0.0f, 0.2f * h), 10};
            float particleSpeed = Random::Range(0.5f, 2.0f) * 0.5f;
            SceneObject& copy =
                Instantiate(template_->object(), at, Quaternion::Identity(), TransformOf(parent));
            auto* sr = copy.GetComponent<SpriteRenderer>();
            if (sr) {
                sr->sprite = partcleSprites[std::size_t(j)];
                sr->sortingOrder = 12;
                sr->sortingLayerName = "Prize";
            }
            auto info = std::make_shared<ParticleInfo>();
            info->transform = copy.transform();
            info->renderer = sr;
            info->speed = particleSpeed;
            info->swing = 3;
            info->offset = Random::Range(-2 * kPi, 2 * kPi);
            info->lifeTime = 10;
            particles.push_back(info);
        }
    _index = 0;
    // Size of the first batch that UpdateParticle moves, here 5 / 2 = 2.
    count = sprites / 2;
}

void SalutParticleEffect::UpdateParticle(float t) {
    const float length = timer ? timer->_timerStartedValue() : 0;
    // Without a running length the progress counts as complete, which also avoids dividing by
    // zero.
    const float p = length > 0 ? t / length : 1;
    const float dt = Time::deltaTime();
    const float now = Time::time();
    const int n = int(particles.size());
    // Moves one batch per call. With 4 particles and count 2, the first call moves 0 and 1, the
    // second 2 and 3, and then the range starts over.
    for (int i = _index; i < count && i < n; ++i) {
        auto& info = particles[std::size_t(i)];
        if (!info || !info->transform) continue;
        Transform& tr = *info->transform;
        float b = std::sin(2 * now + info->offset);
        Vector3 local = tr.localPosition();
        // b swings between -1 and 1, which gives a sway of 3 units to either side and a drop of
        // 0.5 to 2.5 times the speed, so the goal is never above the particle.
        Vector3 goal{info->startPosition.x + 3 * b, local.y - info->speed * (1.5f - b), 0};
        local = Vector3::Lerp(local, goal, Mathf::Clamp01(15 * dt));
        // The goal has z = 0, so the depth is put back after the blend.
        local.z = 10;
        tr.SetLocalPosition(local);
        tr.SetEulerAngles({0, 0, std::sin(now) * 45});
        // At half progress the scale is 0.3 and the alpha still 1; at the end the scale is 0 and
        // the alpha 0.5.
        tr.SetLocalScale(Vector3::one() * (0.6f * (1 - Mathf::Clamp01(p))));
        if (info->renderer) info->renderer->color = Color(1, 1, 1, 1 - Mathf::Clamp01(p - 0.5f));
    }
    _index = count;
    // Doubling moves the end of the range to the next batch; the extra 1 takes in the last
    // particle of an odd number, as in 2 * 2 + 1 = 5.
    count = count * 2 + (n % 2 == 1 ? 1 : 0);
    if (n < count) {
        _index = 0;
        count = n / 2;
    }
}
