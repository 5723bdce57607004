/*
 * Fires the particle of a collected item from the exhaust point, or from its own position without
 * one, and resets it when the car raises OnAddToTune or OnAddToWash.
 */
#include "driving/spawning/NitroCollector.h"

#include "driving/car/CarBaseController.h"
#include "kit/particles/ParticleObject.h"

void NitroCollector::OnStart() {
    carBaseController = GetComponent<CarBaseController>();
    if (!carBaseController) return;
    carBaseController->OnAddToTune.Add(*this, [this] { ResetParticle(); });
    carBaseController->OnAddToWash.Add(*this, [this] { ResetParticle(); });
}

void NitroCollector::Collect(host::Tracked* collect) {
    auto* shot = dynamic_cast<ParticleObject*>(collect);
    // Null or another type clears the remembered particle.
    nitroParticle = shot;
    if (!shot) return;
    host::Vector3 at = exhaustPoint ? exhaustPoint->position() : transform().position();
    shot->CreateShot(at, &transform());
}

void NitroCollector::ResetParticle() {
    if (nitroParticle) nitroParticle->Reset();
}
