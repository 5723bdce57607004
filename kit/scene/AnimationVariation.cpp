/*
 * Gives scene animations some variety by picking random playback speeds, at start or at intervals.
 * The tree also reacts to its trigger: it switches to the active animation, and a listener on the
 * skeleton's end notice puts the looping idle back.
 */
#include "kit/scene/AnimationVariation.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

using namespace host;

void TreeControl::OnStart() {
    skeletonAnimation = object().GetComponent<Skeleton>();
    if (!skeletonAnimation) {
        Log::Warning("TreeControl: no skeleton on " + object().name);
        return;
    }
    skeletonAnimation->SetAnimationName(deactive);
    skeletonAnimation->timeScale = Random::Range(0.5f, 1.0f);
}

void TreeControl::OnTriggerExit(Collider&) {
    Log::Info("Trigger");
    if (!skeletonAnimation) return;
    skeletonAnimation->loop = false;
    skeletonAnimation->SetAnimationName(active);
    // The listener stays on the skeleton, so it holds a Ref and checks it in case this component
    // is gone by then.
    Ref<TreeControl> self(this);
    skeletonAnimation->animationEnded.Add([self](Skeleton& skeleton, const std::string&) {
        if (!self) return;
        skeleton.loop = true;
        skeleton.SetAnimationName(self->deactive);
    });
}

void IdleAnimationVariation::OnStart() {
    timer = 4;
}

void IdleAnimationVariation::OnFrame() {
    // The first change comes once the 4 seconds set in OnStart have run below zero.
    if (timer < 0) {
        timer = float(Random::Range(3, 10));
        SetIdle();
    }
    timer -= Time::deltaTime();
}

void IdleAnimationVariation::SetIdle() {
    if (skeletonAnimation) skeletonAnimation->timeScale = Random::Range(0.5f, 1.0f);
}

void BackgroundAnimation::OnStart() {
    for (auto& star : stars)
        if (star) star->speed = Random::Range(0.5f, 1.5f);
}
