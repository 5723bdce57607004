/*
 * Hands itself to a collectable it touches, unless collecting is switched off.
 */
#include "driving/spawning/Collector.h"

#include "driving/spawning/Collectable.h"

void Collector::OnTriggerEnter(host::Collider& other) {
    if (!isCollecting) return;
    if (auto* collectable = other.object().GetComponent<Collectable>()) collectable->Collect(this);
}
