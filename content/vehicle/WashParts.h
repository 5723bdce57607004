#pragma once

namespace host {
class SceneObject;
}

namespace content {

struct CarLook;
struct CarParts;

// What the car wash looks for on a car: "Water" for the drops the tools leave, an inactive
// "windowsPrefab" with a dirty glass over each window of the drawing (the wash wipes a copy of
// it), and "Shine" on the body with the points the clean car sparkles at.
void AddWashParts(host::SceneObject& root, const CarLook& look, const CarParts& parts);

} // namespace content
