#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace host {

enum class SpriteShape { Box, Circle };

// A picture to draw. Without art it is drawn as a shape of `size` world units in `tint`.
struct SpriteData {
    std::string name;
    Vector2 size{1, 1};
    Color tint = Color::white();
    SpriteShape shape = SpriteShape::Box;
};

using Sprite = std::shared_ptr<const SpriteData>;

inline Sprite MakeSprite(std::string name, Vector2 size = {1, 1}, Color tint = Color::white(),
                         SpriteShape shape = SpriteShape::Box) {
    return std::make_shared<const SpriteData>(SpriteData{std::move(name), size, tint, shape});
}

} // namespace host
