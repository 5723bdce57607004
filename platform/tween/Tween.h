#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Host.h"
#include "platform/core/Ref.h"

namespace host {

// A small tweening service: moves a transform's world x to a target over a duration with an
// ease-out-quad curve, then runs its completion. A tween whose target is gone ends quietly.
class Tweens : public Module {
public:
    struct Tween {
        Ref<Transform> target;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        std::function<void()> onComplete;
        bool killed = false;
        bool done = false;
    };
    using Handle = std::shared_ptr<Tween>;

    static Tweens& Get();
    static Handle MoveX(Transform& target, float x, float duration,
                        std::function<void()> onComplete = nullptr);
    static void Kill(const Handle& tween) {
        if (tween) tween->killed = true;
    }
    std::size_t Running() const { return tweens_.size(); }

    // Advanced in the frame steps, in game time.
    void Advance(float dt);

private:
    friend class TweenDriver;
    std::vector<Handle> tweens_;
    Ref<Component> driver_; // found by handle: no scene search per tween
};

} // namespace host
