/*
 * Fires a burst of sprite copies in two overlapping fans and animates it frame by frame.
 * CreateShot works out angles and speeds; Fire clones the template for each and appends a record
 * to transforms, which OnFrame moves, scales and fades. One timer covers the whole list, so a shot
 * fired mid-burst also resets the time left for earlier particles. Once it runs out, Reset
 * destroys the clones.
 */
#include "kit/particles/ParticleObject.h"

#include <cmath>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

using namespace host;

namespace {
constexpr float kPi = 3.1415927f;

float RandomTurn() {
    float a = Random::Range(0.0f, 360.0f);
    return a >= 360.0f ? 0.0f : a;
}
} // namespace

void ParticleObject::CreateShot(Vector3 position, Transform* parent) {
    CreateShot(count, 2, position, parent);
    clearColor = Color(1, 1, 1, 0);
}

void ParticleObject::CreateShot(int count, float lifeTime, Vector3 position, Transform* parent) {
    Log::Info("CreateParticle");
    if (partilesVariants.empty() || !template_) {
        Log::Error("May be you forgot add some partilesVariants ");
        return;
    }
    const float n = float(count);
    const float r = radius;
    const float R = rotate;
    // With count 5 and radius 30 the step is 12 degrees; a count of 0 skips the division. Because
    // n is a float, n / 2 is 2.5 and the halved loops run 3 times, giving 15 particles per fan.
    const float step = n > 0 ? 2 * r / n : 0;
    // Fan A: every row, the first half of the columns.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < n / 2; ++j) {
            // With rotate 85, even rows start at 85 + 5 - 9 = 81 degrees and odd rows at 76.
            float angle = R + (i % 2 == 0 ? 5 : 0) + float(j) * step - 0.3f * r;
            float sp = speed * (1 + 0.4f * float(i)) + (j % 2 == 0 ? 0.3f * speed : 0);
            Fire(position, parent, angle, sp, 0.5f, Random::Range(0.1f, 0.4f));
        }
    // Fan B: the first half of the rows, every column, shrinking to nothing.
    for (int i = 0; i < n / 2; ++i)
        for (int j = 0; j < count; ++j) {
            float angle = R + (i % 2 == 0 ? 5 : 0) + float(j) * step - r;
            float sp = speed * (1 + 0.4f * float(i)) + (j % 2 == 0 ? 0.3f * speed : 0);
            Fire(position, parent, angle, sp, Random::Range(0.2f, 0.4f), 0);
        }
    timer = lifeTime;
    inAnimation = true;
}

void ParticleObject::Fire(Vector3 point, Transform* parent, float angle, float particleSpeed, float scale,
                          float finalScale) {
    Vector3 start = point + Random::InsideUnitSphere() * 0.1f;
    float turn = rotation == 0 ? RandomTurn() : rotation;
    SceneObject& copy = Instantiate(template_->object(), start, Quaternion::Euler(0, 0, turn), parent);
    auto* sr = copy.GetComponent<SpriteRenderer>();
    if (sr) sr->sprite = partilesVariants[std::size_t(Random::Range(0, partilesVariants.size()))];
    copy.transform().SetLocalScale(Vector3::one() * scale);

    ParticleInfo info;
    info.transform = copy.transform();
    info.renderer = sr;
    float a = angle * Mathf::Deg2Rad;
    // Zero degrees gives (0, 1, 0), straight up, and 90 gives (-1, 0, 0).
    info.direction = {-std::sin(a), std::cos(a), 0};
    info.speed = particleSpeed;
    info.finalScale = Vector3::one() * finalScale;
    info.swing = 3;
    info.offset = Random::Range(-2 * kPi, 2 * kPi);
    info.roatation = turn;
    info.startPosition = start;
    transforms.push_back(info);
}

void ParticleObject::Reset() {
    for (auto& p : transforms)
        if (p.transform) host::Destroy(p.transform->object());
    transforms.clear();
    inAnimation = false;
}

void ParticleObject::OnFrame() {
    if (timer > 0) {
        const float dt = Time::deltaTime();
        for (auto& p : transforms) {
            if (!p.transform) continue;
            // The clamp caps a frame's move at one unit and keeps the scale from overshooting
            // finalScale; speed 6.5 over 0.02 s gives 0.13.
            float k = Mathf::Clamp01(p.speed * dt);
            p.transform->SetPosition(p.transform->position() + p.direction * k);
            p.transform->SetLocalScale(Vector3::Lerp(p.transform->localScale(), p.finalScale, k));
            // The colour holds until the last second, then each frame fades the already faded
            // colour further.
            if (p.renderer)
                p.renderer->color = clearColor + (p.renderer->color - clearColor) * Mathf::Clamp01(timer);
        }
        timer -= dt;
    } else if (inAnimation) {
        Reset();
    }
}
