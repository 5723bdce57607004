#pragma once
#include "platform/core/Component.h"

// The dirt layer of a car body as the driving code reaches it.
class DrirtControllerBase : public host::Component {
public:
    bool getDurt = false; // the layer may add dirt stamps
};

class DurtController : public DrirtControllerBase {
public:
    // Shows the layer and makes its sprite opaque white again.
    void InitTexture();
};
