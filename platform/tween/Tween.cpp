/*
 * Keeps a shared list of running tweens and moves their transforms on each frame step. MoveX
 * records the start and end and joins the list through Get, which also makes sure the driver
 * exists; the driver feeds frame time to Advance, which sets positions, runs completions and drops
 * ended tweens.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

namespace host {

namespace {
float OutQuad(float t) {
    // Fast first, slow at the end: halfway in time, 0.5, is already 0.75 of the way.
    return 1 - (1 - t) * (1 - t);
}
} // namespace

// Drives the tweens from the frame steps, on a hidden object kept across scenes.
class TweenDriver : public Component {
public:
    void OnFrame() override { Host::Current().RequireModule<Tweens>().Advance(Time::deltaTime()); }
};

Tweens& Tweens::Get() {
    auto& t = Host::Current().RequireModule<Tweens>();
    if (!t.driver_) {
        auto& o = SceneObject::Create("Tweens");
        o.KeepAcrossScenes();
        t.driver_ = o.AddComponent<TweenDriver>();
    }
    return t;
}

Tweens::Handle Tweens::MoveX(Transform& target, float x, float duration, std::function<void()> onComplete) {
    auto tween = std::make_shared<Tween>();
    tween->target = target;
    tween->from = target.position().x;
    tween->to = x;
    tween->duration = duration;
    tween->onComplete = std::move(onComplete);
    Get().tweens_.push_back(tween);
    return tween;
}

void Tweens::Advance(float dt) {
    // Iterates over a copy because a completion may call MoveX, which grows tweens_. A tween added
    // that way first moves on the next Advance.
    auto batch = tweens_;
    for (auto& t : batch) {
        if (t->killed || t->done) continue;
        Transform* tr = t->target.get();
        if (!tr) {
            t->killed = true;
            continue;
        }
        t->elapsed += dt;
        // A duration of zero or less finishes on the first step instead of dividing by it.
        float k = t->duration > 0 ? std::min(1.0f, t->elapsed / t->duration) : 1.0f;
        Vector3 p = tr->position();
        p.x = t->from + (t->to - t->from) * OutQuad(k);
        tr->SetPosition(p);
        if (k >= 1) {
            t->done = true;
            if (t->onComplete) t->onComplete();
        }
    }
    std::erase_if(tweens_, [](const Handle& t) { return t->killed || t->done; });
}

} // namespace host
