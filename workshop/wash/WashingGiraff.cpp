/*
 * Plays a random idle animation every few seconds until watering starts, which suspends the idle
 * timer until StopWathering picks an idle again.
 */
#include "workshop/wash/WashingGiraff.h"

#include "kit/skeleton/ExtandSkeleton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

void WashingGiraff::OnCreate() {
    if (!skeletonAnimation)
        if (auto* s = object().GetComponentInChildren<host::Skeleton>(true)) skeletonAnimation = *s;
}

void WashingGiraff::StartWathering() {
    watering = true;
    // OnFrame leaves the timer alone while watering, so the idle chosen by StopWathering lasts
    // about one second before the next pick.
    timer = 1;
    ExtandSkeleton::PlayAnimation(skeletonAnimation.get(), "watering 2", false);
}

void WashingGiraff::StopWathering() {
    watering = false;
    SetIdle();
}

void WashingGiraff::SetIdle() {
    ExtandSkeleton::PlayAnimation(skeletonAnimation.get(),
                                  host::Random::Range(0, 2) == 0 ? "Idle 1" : "Idle 2", true);
}

void WashingGiraff::OnFrame() {
    if (watering) return;
    if (timer < 0) {
        timer = host::Random::Range(3.0f, 10.0f);
        SetIdle();
    }
    timer -= host::Time::deltaTime();
}
