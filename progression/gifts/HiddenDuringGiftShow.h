#pragma once
#include "platform/core/Component.h"

// Keeps a menu's screen canvas (its corner buttons, the star counter) out of sight and out of
// reach while a gift show owns the screen: canvases are drawn over every camera, so they would
// stand on top of the show and take taps that can do nothing then.
class HiddenDuringGiftShow : public host::Component {
public:
    void OnLateFrame() override;
};
