/*
 * Wraps two skeleton operations, starting an animation by name and listening for its end, so that
 * a null skeleton is simply ignored.
 */
#include "kit/skeleton/ExtandSkeleton.h"

void ExtandSkeleton::PlayAnimation(host::Skeleton* skeleton, const std::string& animationName, bool loop) {
    if (!skeleton || skeleton->animationName() == animationName) return;
    // Set before the name, so the new animation starts with its loop flag in place.
    skeleton->loop = loop;
    skeleton->SetAnimationName(animationName);
}

void ExtandSkeleton::SetOnAnimationEndsEvent(host::Skeleton* skeleton, std::function<void()> onAnimationEnd) {
    if (!skeleton) return;
    // Never removed: every call adds one more listener.
    skeleton->animationEnded.Add([onAnimationEnd](host::Skeleton&, const std::string&) {
        if (onAnimationEnd) onAnimationEnd();
    });
}
