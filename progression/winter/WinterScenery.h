#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Body.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A scenery picture that swaps to its winter look in the winter season. Objects without a
// sprite renderer switch their renderer off and show their first child instead.
class ObjectWinterMode : public host::Component {
public:
    host::Sprite normalMode;
    host::Sprite winterMode;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    host::Ref<host::Renderer> renderer;

    void OnStart() override;
    void OnEnable() override;

private:
    void FindRenderers();
};

// A snow pile: whatever drives into its trigger knocks its lumps loose.
class Sugrob : public host::Component {
public:
    std::vector<host::Ref<host::Body>> snow;

    void OnTriggerEnter(host::Collider&) override;
};

// Shows every descendant tagged "winter" once it starts.
class WinterModeNature : public host::Component {
public:
    void OnStart() override;
};

// A marker for the authors; it does nothing.
class WinterBlocker : public host::Component {};
