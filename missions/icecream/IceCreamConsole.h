#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

// The counter scene both ice-cream cars open: finding its parts, the wanted ice cream, the
// customer's picture, the choices' answers and the badge where the back button stands.
namespace IceCream {

// The parts below the console root, by name: child 0 holds "Sun"; "CharecterPoition" has the
// customer picture as child 0; "Cloud" has the wanted ice cream (0) and the waiting sign (1);
// "Icecream" holds the choices.
struct ConsoleParts {
    host::Ref<host::Transform> root, sun, picture, cloud, wanted, waiting, choicesParent;
    std::vector<host::Ref<host::Transform>> choices;
    bool Valid() const;
};

ConsoleParts FindConsole(host::Transform* charecterIcescrem);
// Uniform over the list with the host's seeded generator; empty when there is none.
host::Sprite PickWanted(const std::vector<host::Sprite>& iceCream);
// Whether the choice's child-0 picture is the wanted one (the same picture, not a look-alike).
bool IsRight(const host::Transform& choice, const host::Sprite& wanted);
// Shows the customer at the counter: its figure (CharIcecream) under the picture's parent at
// the picture's place, scale 1 and order 23, then `sortUp(figure, 23)` so that its first
// drawn descendant gets 24; without a figure, the picture.
void ShowCustomer(const ConsoleParts& console, host::Transform& customer,
                  const std::function<void(host::Transform&, int)>& sortUp);
// The customer is served: its figure destroyed or the picture hidden; with an animator also
// sound 3, "Heppy", its collider destroyed and a copy of `partyParticle` at its place.
void ServeCustomer(const ConsoleParts& console, host::Transform* customer,
                   const host::Ref<host::Transform>& partyParticle);
// Lays `backconsole` over the back button: a = 1 when the whole quotient height / width is 0,
// else min(1, 1 / quotient); position (68.6 - 25a, -50.9 + 20.9a), size 50 - 10a.
void RectSizeing(host::RectTransform* backconsole);
// The right choice: the cloud shrinks away, the choice's picture goes off and it bounces
// (1.1, then 1). The effects start at the call; the routine adds nothing after them.
host::Routine RightChoice(host::Component& host, const ConsoleParts& console, host::Transform& choice);
// A wrong choice: its picture goes off and it bounces at the call; the routine, once started,
// brings the picture back 0.3 s (real) later.
host::Routine WrongChoice(host::Component& host, host::Transform& choice);

} // namespace IceCream
