#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

// Scales its object so that the target sprite fills the main camera's view height.
class ScreenResponceIteam : public host::Component {
public:
    host::Ref<host::SpriteRenderer> targetSpriterRenderer; // authored

    // The host is not used.
    void FitToScreen(host::Component* mono = nullptr);
};
