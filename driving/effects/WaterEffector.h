#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// Lifts every body that stays in the water toward the water line.
class WaterEffector : public host::Component {
public:
    float force = 1; // may be authored
    host::Ref<host::Collider> collider;
    host::Ref<host::EdgeCollider> edgeCollider;

    void OnStart() override;
    // Once per physics step for each collider staying in the zone.
    void OnTriggerStay(host::Collider& other) override;
};
