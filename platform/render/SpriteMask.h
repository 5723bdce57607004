#pragma once
#include <string>

#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace host {

// A sprite mask: sprite renderers that interact with masks show only inside (or outside)
// the masks acting on them. With the custom range on, a mask acts on the renderers whose
// sorting layer and order lie after its back and up to its front. It is never drawn itself.
class SpriteMask : public Renderer {
public:
    Sprite sprite;
    float alphaCutoff = 0.5f; // texture pixels above this alpha count as covered
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    // Whether the mask acts on a renderer on `layer` at `order`.
    bool AppliesTo(const std::string& layer, int order) const;
    // Whether the mask's sprite covers a world point.
    bool Covers(const Vector3& world) const;
    Bounds bounds() const override;
};

} // namespace host
