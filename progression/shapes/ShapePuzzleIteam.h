#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A shape piece drawn through a mask with a border of the same outline. The mask is a sprite
// renderer that clips nothing on our renderer; it only carries the outline.
class ShapePuzzleIteam : public host::Component {
public:
    host::Ref<host::SpriteRenderer> spriteMask;
    host::Ref<host::SpriteRenderer> border;

    host::SpriteRenderer* Border() const { return border.get(); }
    void SetMask(const host::Sprite& sprite) {
        if (spriteMask) spriteMask->sprite = sprite;
        if (border) border->sprite = sprite;
    }
};
