#include "platform/animation/Skeleton.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace host {

const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

const std::vector<SkeletonAnimation>& Skeleton::animations() const {
    static const std::vector<SkeletonAnimation> none;
    return data ? data->animations : none;
}

const SkeletonAnimation* Skeleton::FindAnimation(const std::string& name) const {
    return data ? data->FindAnimation(name) : nullptr;
}

void Skeleton::SetAnimationName(const std::string& name) {
    if (name == animation_) return;
    animation_ = name;
    time_ = 0;
    complete_ = false;
    if (!name.empty() && !FindAnimation(name))
        Log::Warning("skeleton of '" + object().name + "': no animation \"" + name + "\"");
}

void Skeleton::OnStart() {
    if (animation_.empty() && !startingAnimation.empty()) {
        loop = startingLoop;
        SetAnimationName(startingAnimation);
    }
}

void Skeleton::OnFrame() {
    const SkeletonAnimation* a = FindAnimation(animation_);
    if (a && !complete_) {
        std::string name = animation_;
        time_ += Time::deltaTime() * timeScale;
        if (loop) {
            // One notice per frame at most, however short the animation.
            if (a->duration <= 0 || time_ >= a->duration) {
                time_ = a->duration > 0 ? std::fmod(time_, a->duration) : 0;
                animationEnded.Raise(*this, name);
            }
        } else if (time_ >= a->duration) {
            time_ = a->duration;
            complete_ = true;
            animationEnded.Raise(*this, name);
        }
    }
    bonesUpdated.Raise(*this);
}

} // namespace host
