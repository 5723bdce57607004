#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class CameraFollowController;

// Scenery that trails the follow camera: an item (only the first two of a scene stay) or a
// background layer.
class PerspectiveMove : public host::Component {
public:
    float factor = 1;    // per-step decay of a background's offset
    static int& count(); // items kept so far
    host::Vector3 delta;
    host::Ref<CameraFollowController> cameraFollowController;
    bool background = false; // authored
    float startZ = 0;

    void OnStart() override;
    void OnDestroy() override;

private:
    void ItemStep();
    void BackgroundStep();
    host::Event<>::Token token_ = 0;
};
