#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"

namespace host {

class SceneObject;

// What a press at a world point lands on, as the player sees it.
class PointerHit {
public:
    // Of the colliders containing the point, the one drawn on top: the higher sorting layer
    // of its renderer (the collider's object's, else the nearest ancestor's), then the higher
    // sorting order, then the nearer z (lower); of equals, the later created collider. A
    // collider without any renderer counts as order 0 on "Default" at its own z.
    static Collider* Topmost(Vector2 worldPoint, int layerMask = Layers::kAll, bool hitTriggers = true);
    // The same ranking over every collider at the point, topmost first.
    static std::vector<Collider*> AllTopmostFirst(Vector2 worldPoint, int layerMask = Layers::kAll,
                                                  bool hitTriggers = true);

    // A box collider on `object` sized to its sprite (the sprite's size in the object's own
    // units, centred); 1 x 1 when the object draws no sprite.
    static BoxCollider& AddFittedBox(SceneObject& object);
};

} // namespace host
