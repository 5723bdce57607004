#pragma once
#include "driving/effects/EffectBase.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"

// Slows the car for up to 2 s with splashes; acts once.
class PuddleEffect : public EffectBase {
public:
    host::Ref<host::ParticleSystem> _particleSystem; // authored, may be absent
    float inPuddleTime = 0;
    float timeInIEffector = 0;

    void GetController(CarBaseController& car) override;
    void OnTriggerExit(host::Collider& other) override;
    void OnFrame() override;

private:
    host::Routine IERemoveWhenLeft(host::Ref<host::Collider> leaving);
    bool leaving_ = false;
};
