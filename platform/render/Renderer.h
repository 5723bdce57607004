#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"

namespace host {

// Anything drawn: its place in the drawing order is its sorting layer, then its order.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};

} // namespace host
