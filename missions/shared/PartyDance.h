#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Body.h"

// The pieces every dance party shares: one bounce of a dancer (or of the dancing vehicle)
// and the placing of the party group beside the car.
namespace PartyDance {

// How far the group stands from the car, by member.
struct Offset {
    float right = 1;
    float up = 1;
};

// Bounces `target` to the music for `bounceTime` seconds on physics steps, popping a copy of
// `partyParticle` at each low point, then brings it back upright to where it started over
// about 1 s. The car's body stops being kinematic when the bouncing ends. `end`, when given,
// runs on `host` at the end and is waited for.
host::Routine TrMusic(host::Ref<host::Component> host, host::Ref<host::Transform> target, float bounceTime,
                      host::Ref<host::Transform> partyParticle, host::Ref<host::Body> carBody, bool logRigds,
                      std::function<host::Routine()> end);

// Moves the dancers' common parent beside `car`, switches on the group's effect emitters
// (ISimlator) and shows every dancer. False when there is no dancer to place (the loader has
// not delivered them yet).
bool ShowGroup(const std::vector<host::Ref<host::Transform>>& charecters, const host::Transform& car,
               Offset offset);

// Hides every dancer and switches the group's effect emitters off.
void HideGroup(const std::vector<host::Ref<host::Transform>>& charecters);

} // namespace PartyDance
