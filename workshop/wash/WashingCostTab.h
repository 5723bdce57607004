#pragma once
#include <functional>

#include "kit/animation/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"
#include "platform/text/RichText.h"

// A small counter tab with a star: how many stars a use has cost so far.
class WashingCostTab : public host::Component {
public:
    using Action = std::function<void()>;

    host::Ref<host::RichText> text;                 // authored
    host::Ref<host::Transform> star;                // authored
    host::Ref<host::SpriteRenderer> spriteRenderer; // authored: the tab itself
    int number = 0;

    void Add();
    // Never below zero.
    void Remove();
    // Puts the tab under the lower right corner of `renderer` and shows the count.
    void InitCostTab(host::SpriteRenderer& renderer);
    // Counts down to zero, squashing the star and running `callback` at each step, then
    // runs `done`.
    void ClearAll(Action callback, Action done);

private:
    void ShowNumber();
    host::Routine ClearAllRoutine(Action callback, Action done);
    Animation::AnimationController animation;
};
