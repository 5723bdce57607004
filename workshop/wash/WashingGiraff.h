#pragma once
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The giraffe beside the station that holds the hose.
class WashingGiraff : public host::Component {
public:
    host::Ref<host::Skeleton> skeletonAnimation; // authored; else the first skeleton at or below
    float timer = 0;                             // seconds to the next idle pick
    bool watering = false;

    void StartWathering();
    void StopWathering();
    void SetIdle();

    void OnCreate() override;
    void OnFrame() override;
};
