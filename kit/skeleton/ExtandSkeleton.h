#pragma once
#include <functional>
#include <string>

#include "platform/animation/Skeleton.h"

// Free operations on a skeleton used by vehicle games, road characters and the car wash.
class ExtandSkeleton {
public:
    // Starts `animationName` with `loop` unless it already runs; the running animation is
    // neither restarted nor given the new loop flag.
    static void PlayAnimation(host::Skeleton* skeleton, const std::string& animationName, bool loop);
    // Runs `onAnimationEnd` at every end notice of the skeleton from now on.
    static void SetOnAnimationEndsEvent(host::Skeleton* skeleton, std::function<void()> onAnimationEnd);
};
