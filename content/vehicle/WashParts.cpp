/*
 * Hangs on a car the objects the car wash works with, all measured from the shell sprite's size.
 * Window rectangles and shine spots from the look become positions through art::OnDrawing. The
 * glasses hang under `root` and the shine points under the shell, so only the glasses add the
 * shell's own offset. A car without a shell picture gets the "Water" child alone.
 */
#include "content/vehicle/WashParts.h"

#include <string>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/vehicle/VehicleScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"
#include "workshop/Durt.h"

using host::SceneObject;
using host::Vector2;

namespace content {

namespace {
// Mud on glass: brown, with the window's blue showing through.
const host::Color kDirtyGlass{0.45f, 0.33f, 0.2f, 0.7f};
constexpr int kGlassOrder = 7; // over the body's dirt, under the tools
} // namespace

void AddWashParts(SceneObject& root, const CarLook& look, const CarParts& parts) {
    Child(root, "Water");
    if (!parts.shell || !parts.shellSprite || !parts.shellSprite->sprite) return;
    const Vector2 size = parts.shellSprite->sprite->size;
    const host::Vector3 body = parts.shell->transform().localPosition();

    SceneObject& windows = Child(root, "windowsPrefab");
    int n = 0;
    for (const host::Rect& w : look.windows) {
        // A little inside the drawn frame, so the glass never shows over the body.
        const Vector2 glass{w.width / 200 * size.x * 0.85f, w.height / 100 * size.y * 0.85f};
        // Windows are given by corner and size on a 200 by 100 drawing, so half the size is added
        // to reach the centre. On a shell 8 wide, a window at x 60 and 40 wide has its centre at
        // 80 and a glass 40 / 200 * 8 * 0.85 = 1.36 wide.
        const Vector2 at = art::OnDrawing({w.x + w.width / 2, w.y + w.height / 2}, size);
        SceneObject& pane =
            Child(windows, "window_" + std::to_string(n++), {body.x + at.x, body.y + at.y, 0});
        pane.tag = "windowsDurt";
        pane.layer = host::Layers::NameToLayer("IgnoreAllPhisics");
        auto& sprite = pane.AddComponent<host::SpriteRenderer>();
        sprite.sprite = art::Pictured("dirty glass", "round box", glass, kDirtyGlass);
        sprite.sortingLayerName = "durt";
        sprite.sortingOrder = kGlassOrder;
        auto& box = pane.AddComponent<host::BoxCollider>();
        box.size = glass;
        box.isTrigger = true;
        box.density = 0;
        pane.AddComponent<Durt>().autoGenerate = true;
    }
    // Switched off as a whole; the panes stay active themselves, so turning the parent on is
    // enough to show them.
    windows.SetActive(false);

    SceneObject& shine = Child(*parts.shell, "Shine");
    for (Vector2 spot : look.shine) {
        const Vector2 at = art::OnDrawing(spot, size);
        Child(shine, "Point", {at.x, at.y, 0});
    }
}

} // namespace content
