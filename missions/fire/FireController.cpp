#include "missions/fire/FireController.h"

#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

void FireController::OnStart() {
    UpdateSize();
}

void FireController::UpdateSize() {
    auto* renderer = GetComponent<host::Renderer>();
    if (!renderer) return;
    host::Vector3 world = renderer->bounds().size;
    size = startSize = world.x * world.y;
    if (GetComponent<host::Collider>()) return;
    host::BoxCollider& box = object().AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    // The box is local: the sprite's own rectangle, so it covers the flame as drawn. A flame
    // with no picture keeps the unit box and goes at its first hit.
    if (auto* sprite = dynamic_cast<host::SpriteRenderer*>(renderer); sprite && sprite->sprite)
        if (sprite->sprite->size.x > 0 && sprite->sprite->size.y > 0)
            box.size = {sprite->sprite->size.x, sprite->sprite->size.y};
    collider = box;
}

void FireController::Minus(float s) {
    if (out_) return;
    if (startSize <= 0) {
        // Nothing to shrink by: a ratio would divide by zero.
        GoOut();
        return;
    }
    size -= s;
    const float ratio = size / startSize;
    host::Transform& t = transform();
    t.SetLocalScale(t.localScale() * ratio);
    if (collider && ratio > 0) collider->size = collider->size / ratio;
    if (t.localScale().x <= 0.2f) GoOut();
}

void FireController::GoOut() {
    out_ = true;
    if (destroying) destroying();
    host::Destroy(object());
}
