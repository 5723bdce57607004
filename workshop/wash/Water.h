#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

// One water drop on the car: slides a little down and shrinks slightly.
class Water : public host::Component {
public:
    host::Vector3 startPosition;
    host::Vector3 previewsStartPosition;
    host::Vector3 endPosition;
    // Shared by every drop of the run: the spray sets it, the shower switches it on and off.
    static host::Ref<host::Collider>& collider();
    float speed = 1;
    bool startAnimation = false;
    float t = 0;
    float moveTime = 0;

    void OnEnable() override;

private:
    host::Routine Slide();
    // Not copied: a copy of a drop that has been enabled is a new drop that slides too.
    struct Once {
        bool done = false;
        Once() = default;
        Once(const Once&) {}
        Once& operator=(const Once&) { return *this; }
    } enabledOnce_;
};
