#pragma once
#include <string>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A palm tree that sways once whenever something leaves its trigger.
class TreeControl : public host::Component {
public:
    host::Ref<host::Skeleton> skeletonAnimation;
    std::string deactive = "palma  animation_01";
    std::string active = "palma  animation_02";

    void OnStart() override;
    void OnTriggerExit(host::Collider& other) override;
};

// Varies the idle speed of a skeleton every few seconds.
class IdleAnimationVariation : public host::Component {
public:
    host::Ref<host::Skeleton> skeletonAnimation; // authored
    float timer = 0;

    void SetIdle();

    void OnStart() override;
    void OnFrame() override;
};

// Twinkling stars at different speeds.
class BackgroundAnimation : public host::Component {
public:
    std::vector<host::Ref<host::SpriteAnimator>> stars; // authored

    void OnStart() override;
};
