#pragma once
#include <cstddef>

#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
class SceneObject;
} // namespace host

namespace IceCream {
class IcecreamControlls;
}

namespace content {

// Registers the ice-cream game: the van "Icecream/Car", its customers
// "Chaercters/Icecream/<name>", the counter "Icecream/Console", the dancer "Icecream/Dancer",
// the party particle "Icecream/PartyParticle", the vehicle set-up "Icecream/Vehicle" and the
// map "Map/Icecream".
void InstallIceCream(host::Host& host);

namespace icecream {

// The van's scene: its car, customers (in the order the road takes them), no drop-off place,
// and the panel.
const VehicleSceneSpec& Spec();

// Speed, call (Mission), customer (Action), horn, dance, wash, tuning, night and jump.
const PanelSpec<IceCream::IcecreamControlls>& Panel();

// The counter scene: child 0 holding "Sun", "CharecterPoition" (the customer picture),
// "Cloud" (the wanted ice cream and the waiting sign) and "Icecream" (the choices, each with
// its ice cream as child 0). Hidden until the counter opens.
void BuildConsole(host::SceneObject& root);

// A customer, feet at its origin: a trigger box tagged "Charecter"; by `index` one with a
// happy animation, one with its own ice-cream figure, one with neither.
void BuildCustomer(host::SceneObject& root, host::Color tint, std::size_t index);

} // namespace icecream
} // namespace content
