#pragma once
#include <map>
#include <string>
#include <vector>

#include "kit/skeleton/CarState.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Beside a skeleton: its animation names, each tagged with the car state it serves.
class SkeletonAnimations : public host::Component {
public:
    host::Ref<host::Skeleton> _skeletonAnimation;
    std::vector<AnimationName> _animations; // authored

    // Lists every animation of the skeleton (tagged none) when the list is empty.
    void GetAnimations();
    std::map<CarState, std::string> GetAnimationsByState() const;

    void OnFrame() override;
};
