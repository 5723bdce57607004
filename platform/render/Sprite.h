#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace host {

enum class SpriteShape { Box, Circle };

// A picture to draw. Without art it is drawn as a shape of `size` world units in `tint`;
// with a texture, the texture is stretched over that rectangle and tinted.
struct SpriteData {
    std::string name;
    Vector2 size{1, 1};
    Color tint = Color::white();
    SpriteShape shape = SpriteShape::Box;
    Texture texture; // none: the plain shape
};

using Sprite = std::shared_ptr<const SpriteData>;

inline Sprite MakeSprite(std::string name, Vector2 size = {1, 1}, Color tint = Color::white(),
                         SpriteShape shape = SpriteShape::Box) {
    return std::make_shared<const SpriteData>(SpriteData{std::move(name), size, tint, shape, nullptr});
}

inline Sprite MakeSprite(std::string name, Vector2 size, Color tint, Texture texture) {
    return std::make_shared<const SpriteData>(
        SpriteData{std::move(name), size, tint, SpriteShape::Box, std::move(texture)});
}

} // namespace host
