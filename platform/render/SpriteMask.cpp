/*
 * Answers two separate questions about a mask: whether it acts on a renderer's sorting place, and
 * whether its sprite covers a world point.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SortingLayers.h"
#include "platform/render/Texture.h"

namespace host {

bool SpriteMask::AppliesTo(const std::string& layer, int order) const {
    if (!isCustomRangeActive) return true;
    // Pairs compare by layer first, then order. With back at order 0 and front at 5 on one layer,
    // 0 is out and 5 is in.
    auto place = [](int layerIndex, int o) { return std::pair{layerIndex, o}; };
    auto at = place(SortingLayers::IndexOf(layer), order);
    auto back = place(SortingLayers::IndexOf(backSortingLayerName), backSortingOrder);
    auto front = place(SortingLayers::IndexOf(frontSortingLayerName), frontSortingOrder);
    return back < at && at <= front;
}

bool SpriteMask::Covers(const Vector3& world) const {
    if (!sprite || sprite->size.x == 0 || sprite->size.y == 0) return false;
    Vector3 p = transform().InverseTransformPoint(world);
    float u = p.x / sprite->size.x + 0.5f, v = p.y / sprite->size.y + 0.5f; // 0..1 across the sprite
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    if (sprite->shape == SpriteShape::Circle) {
        float dx = u - 0.5f, dy = v - 0.5f;
        // Measured in sprite fractions, so a non-square size makes an ellipse.
        if (dx * dx + dy * dy > 0.25f) return false;
    }
    if (const Texture& tex = sprite->texture; tex && tex->width() > 0 && tex->height() > 0) {
        // At u = 1 a 64-pixel width gives 64, clamped to column 63.
        int x = std::clamp(int(u * tex->width()), 0, tex->width() - 1);
        int y = std::clamp(int(v * tex->height()), 0, tex->height() - 1); // rows run bottom to top
        // A cutoff of 0.5 means 127.5: alpha 128 covers, 127 doesn't.
        return tex->GetPixel(x, y).a > alphaCutoff * 255;
    }
    return true;
}

Bounds SpriteMask::bounds() const {
    Vector3 c = transform().position();
    if (!sprite) return {c, {}};
    Vector3 s = transform().lossyScale();
    // Mirrored objects have negative scale; the size must stay positive.
    return {c, {std::fabs(sprite->size.x * s.x), std::fabs(sprite->size.y * s.y), 0}};
}

} // namespace host
