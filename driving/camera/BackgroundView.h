#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

class CameraFollowController;

// A tiled background that trails the follow camera at 0.6 of its speed and laps back.
class BackgroundView : public host::Component {
public:
    host::Ref<CameraFollowController> FollowController; // authored
    host::Vector3 delta;
    bool mirror = false;                              // authored
    host::Ref<host::SpriteRenderer> backgroundPrefab; // authored: one tile
    std::vector<host::Ref<host::Transform>> backgrounds;
    host::Vector3 backgroundSize;

    host::Transform& Transform() const { return transform(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Positioning();
    host::Ref<CameraFollowController> subscribed_;
    host::Event<>::Token token_ = 0;
};
