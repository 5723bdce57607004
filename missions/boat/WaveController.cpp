/*
 * Moves a wave from its start to a random point on the right while it swells, then shrinks and
 * destroys it. OnStart must pick the target first, as the physics step only compares the position
 * with it.
 */
#include "missions/boat/WaveController.h"

#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

void WaveController::OnStart() {
    maxScale = host::Random::Range(0.1f, 1.0f);
    destenationPosition = transform().position() + host::Vector3::right() * host::Random::Range(2.0f, 10.0f);
    startDistance = host::Vector3::Distance(transform().position(), destenationPosition);
    transform().SetLocalScale(host::Vector3::zero());
}

void WaveController::OnPhysicsStep() {
    const float dt = host::Time::deltaTime();
    host::Transform& t = transform();
    if (host::Vector3::Distance(t.position(), destenationPosition) > 0.1f) {
        // Smaller waves roll faster: size 1 gives 4 units per second, size 0.1 gives 5.8.
        t.SetPosition(host::Vector3::MoveTowards(t.position(), destenationPosition, (3 - maxScale) * 2 * dt));
        float left = host::Vector3::Distance(t.position(), destenationPosition);
        // Grows as it nears its end, never past its own size.
        float target = left > 0 ? host::Mathf::Clamp(startDistance / left, 0.0f, maxScale) : maxScale;
        t.SetLocalScale(
            host::Vector3::Lerp(t.localScale(), host::Vector3::one() * target, host::Mathf::Clamp01(dt)));
        return;
    }
    t.SetLocalScale(host::Vector3::Lerp(t.localScale(), host::Vector3::zero(), host::Mathf::Clamp01(5 * dt)));
    // Easing toward zero never quite arrives, hence the limit. At dt 0.02 each step keeps 90
    // percent, so a wave of 0.5 goes after 16 steps.
    if (t.localScale().x < 0.1f) host::Destroy(object());
}
