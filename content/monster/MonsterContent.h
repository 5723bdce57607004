#pragma once
#include "content/vehicle/VehicleScene.h"

namespace host {
class Host;
} // namespace host

class MinsterCarChange;

namespace content {

// Registers the monster truck game: the trucks "MonsterTruck/Car" and "MonsterTruck/Car 2",
// the vehicle set-up "MonsterTruck/Vehicle", the mountain sections and the map.
void InstallMonster(host::Host& host);

namespace monster {

// The monster truck's scene: its two trucks, its mountain road and its panel.
const VehicleSceneSpec& Spec();

// Speed, call and jump (hidden), nitro, swap, colour, mountains, wash and night.
const PanelSpec<MinsterCarChange>& Panel();

// The panel on the main camera.
void AddMonsterPanel(host::SceneObject& main);

} // namespace monster
} // namespace content
