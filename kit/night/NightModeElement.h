#pragma once
#include "kit/night/NightModeController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineLine.h"
#include "platform/render/Sprite.h"

enum class NightModeChange { color = 0, sprite = 1, both = 2, changeColor = 3 };

// Scenery that follows the night mode: swaps its sprite, tints its colour, or both.
class NightModeElement : public host::Component {
public:
    host::Ref<NightModeController> nightMode;       // none: the registered one
    host::Ref<host::SpriteRenderer> spriteRenderer; // none: the one on this object
    host::Ref<host::LineRenderer> renderer;         // when set, takes the colours instead
    host::Color nightColor{0.7764706f, 0.7411765f, 0.81960785f, 1};
    host::Color startSpriteColor = host::Color::white(); // authored day colour
    host::Color nightAddingColor = host::Color::clear(); // used when its alpha is above 0
    host::Color changedColor;
    host::Sprite daySprite; // none: the sprite shown at the start
    host::Sprite nightSprite;
    NightModeChange nightModeChange = NightModeChange::color;

    void UpdateRenderer(bool night);
    void ColorChange(bool night);
    void SpriteChange(bool night);
    void ChangeFullColor(bool night);

    void OnStart() override;
    void OnDestroy() override;
};
