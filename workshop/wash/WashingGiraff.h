#pragma once
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The giraffe beside the station that holds the hose.
class WashingGiraff : public host::Component {
public:
    host::Ref<host::Skeleton> skeletonAnimation;
    float timer = 0;
    bool watering = false;

    void StartWathering();
    void StopWathering();
    void SetIdle();
};
