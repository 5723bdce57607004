#pragma once
#include "driving/car/CarBaseController.h"
#include "driving/spawning/Collector.h"
#include "kit/particles/ParticleObject.h"
#include "platform/core/Ref.h"

// Fires the handed-over particle from the car's exhaust.
class NitroCollector : public Collector {
public:
    host::Ref<CarBaseController> carBaseController; // found when the component starts
    host::Ref<ParticleObject> nitroParticle;        // the last particle handed over
    host::Ref<host::Transform> exhaustPoint;        // authored

    void Collect(host::Tracked* collect) override;
    void ResetParticle();

    void OnStart() override;
};
