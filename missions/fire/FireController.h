#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// A flame of the close-up's house copy: its area shrinks with every hit until it goes out.
class FireController : public host::Component {
public:
    float size = 0;                        // the remaining area
    float startSize = 0;                   // the area when measured
    std::function<void()> destroying;      // run just before the flame is removed; nothing sets it
    host::Ref<host::BoxCollider> collider; // the hit box, only when the flame had no 2D collider

    // Measures itself on its first frame.
    void OnStart() override;
    void UpdateSize();
    // A hit: a flame measured with no area goes at once.
    void Minus(float s);

private:
    void GoOut();
    bool out_ = false; // destroyed at the end of this frame; later rays of the frame miss it
};
