/*
 * Sets a surface's dirt count from its sprite bounds, so 2 by 3 units with multiplier 0.5 give 3,
 * and no renderer gives 0.
 */
#include "workshop/Durt.h"

#include "platform/render/Renderer.h"

namespace {
float RendererArea(const host::Component& c) {
    auto* r = c.GetComponent<host::Renderer>();
    if (!r) return 0;
    host::Bounds b = r->bounds();
    return b.size.x * b.size.y;
}
} // namespace

void Durt::OnEnable() {
    // Without this flag, enabling the surface again would restore dirt already washed off.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (autoGenerate) space = RendererArea(*this);
}

void Durt::UpdateSpace(float multiplier) {
    space = RendererArea(*this) * multiplier;
}
