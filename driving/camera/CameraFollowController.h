#pragma once
#include "driving/scene/ISharedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The follow camera as the car hands itself to it.
class CameraFollowController : public host::Component, public ISharedComponent {
public:
    host::Ref<host::Transform> tartget;    // the point followed
    host::Ref<host::Transform> mainTarget; // the car given to SetTarget
    float cameraXSpeed = 0;

    // Follows the target's descendant "ObjectivePoint" when it has one; none stops following.
    void SetTarget(host::Transform* target);
};
