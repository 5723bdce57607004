/*
 * Finds the zone's edge collider at start, then pushes each staying body up or down in proportion
 * to its distance from a bobbing level.
 */
#include "driving/effects/WaterEffector.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Body.h"

void WaterEffector::OnStart() {
    collider = GetComponent<host::Collider>();
    edgeCollider = dynamic_cast<host::EdgeCollider*>(collider.get());
}

void WaterEffector::OnTriggerStay(host::Collider& other) {
    host::EdgeCollider* line = edgeCollider.get();
    host::Body* body = other.attachedBody();
    if (!line || !body) return;
    host::Vector2 p = body->position();
    float s = line->ClosestPoint(p).y;
    // With force 1, s = 2 and a sine of 0, the level is 0.6: a body at y = 0.1 gets 0.5 upward,
    // one at y = 1 gets 0.4 downward.
    body->AddForce({0, force * (0.3f * (s + std::sin(host::Time::time())) - p.y)});
}
