#pragma once
#include <functional>
#include <string>

#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// Added to a gift figure when it is shown: times the show from the figure's first animation.
class AnimationEventBehaviour : public host::Component {
public:
    using Action = std::function<void()>;

    host::Ref<host::SpriteAnimator> animator;
    host::Event<> animEvent;      // at 23 % of the show
    host::Event<> animationEnded; // when the show has run its length
    host::Ref<host::Skeleton> skeletalAnimation;
    // The figure's drawing: the skeleton draws its attachments itself.
    host::Ref<host::Skeleton> renderer;

    void Init();
    void SetAnimationSortingLayer(const std::string& layer);
    // Both waits start at the first skeleton update after this call, counted in whole
    // milliseconds of real time.
    void onPlay(const std::string& animationName, Action action, Action _animationEnded);
    void OnTriggerEvent() { animEvent(); }
    void OnAnimationEnded() { animationEnded(); }

    // The show's length: the first animation's, 0 without one.
    float duration() const { return duration_; }

private:
    host::Routine Raise(int milliseconds, bool ended);

    float duration_ = 0;
    bool started_ = false;
};
