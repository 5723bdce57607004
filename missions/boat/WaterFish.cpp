/*
 * Counts a random lifetime down, then shrinks the fish once and destroys it when the shrinking
 * reports its end.
 */
#include "missions/boat/WaterFish.h"

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

void WaterFish::OnStart() {
    time = float(host::Random::Range(1, 4)); // 1 to 3 whole seconds
}

void WaterFish::OnFrame() {
    if (leaving_) return;
    time -= host::Time::deltaTime();
    if (time >= 0) return;
    leaving_ = true;
    host::Ref<host::SceneObject> self(object());
    Animation::AnimationController animation;
    // The callback runs later, when the fish may already be gone, so it holds a Ref.
    animation.ScaleMove(*this, transform(), host::Vector3::zero(), 1, [self] {
        if (self) host::Destroy(*self);
    });
}
