#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// The component on every spawnable road item: its sprite variants and the wait until the
// car has passed it.
class SpawnItem : public host::Component {
public:
    std::vector<host::Sprite> viewVariants;         // authored; may be empty
    host::Ref<host::SpriteRenderer> spriteRenderer; // authored
    int currentIndex = 0;

    host::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.get(); }

    // Shows the next variant, or a random one.
    void SetNextView(bool randomize);
    // Takes the item's collider away and collects the item once the road's car has reached
    // the item's x (at once when it already has), then runs `OnCollect`.
    void WaitForCollect(std::function<void()> OnCollect);
    // Removes this component, leaving the object.
    void FinalizeSpawning();

private:
    host::Routine IEWaitForCollect(std::function<void()> OnCollect);
};
