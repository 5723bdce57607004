#pragma once

namespace host {
class SceneObject;
}

namespace content::airport {
// Fills scene 16's cabin station (on `cabin`) with its passengers, items and tray, and puts
// the landing party on the main camera `camera`.
void BuildCabin(host::SceneObject& root, host::SceneObject& cabin, host::SceneObject& camera);
} // namespace content::airport
