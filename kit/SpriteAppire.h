#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

// Gives an object a random look once, then removes itself.
class SpriteAppire : public host::Component {
public:
    std::vector<host::Sprite> sprites;
    host::Ref<host::SpriteRenderer> spriteRenderer;

    void OnStart() override;
};

// Empty on purpose: authored buttons carry it.
class UIButtonAnimation : public host::Component {
public:
    host::Ref<host::Transform> rectTransform;
    void OnClick() {}
};
