#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

// Keeps a UI element at its anchored position when its parent's rectangle changes size, as
// when the window is resized: the host works anchors out only when a position is set. A move
// made by code between resizes is kept.
class ScreenAnchor : public host::Component {
public:
    void OnStart() override;
    // After the canvases have followed the screen.
    void OnLateFrame() override;

private:
    host::Vector2 anchored_;
    host::Vector2 parentSize_;
};
