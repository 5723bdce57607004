/*
 * Lets an item be collected once: a repeated call returns before the event is raised or the
 * particle handed over.
 */
#include "driving/spawning/Collectable.h"

#include "driving/spawning/Collector.h"
#include "kit/particles/ParticleObject.h"
#include "platform/core/Log.h"

void Collectable::OnCollect() {
    if (isCollected) return;
    onCollect.Raise(this);
    isCollected = true;
}

void CollectableWithAnimator::Collect(Collector* collector) {
    host::Log::Info("Finish");
    if (isCollected) return;
    // Handlers run before the flag is set, so collected() still reads false for them.
    onCollect.Raise(this);
    isCollected = true;
    if (collector) collector->Collect(particle.get());
    if (animator) animator->SetTrigger("Collect");
}
