#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace host {

struct SkeletonAnimation {
    std::string name;
    float duration = 1; // seconds at time scale 1
};

// What a skeleton can play, in the data's order. Authored in content and shared by copies.
struct SkeletonData {
    std::string name;
    std::vector<SkeletonAnimation> animations;
    std::vector<std::string> bones;

    const SkeletonAnimation* FindAnimation(const std::string& animation) const;
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

// The skeletal animation runtime stand-in: one track playing a named animation.
// The end notice `animationEnded` comes when a non-looping animation reaches its duration
// (once) and at every completed loop of a looping one; replacing an animation raises none.
// `bonesUpdated` comes after every frame's pose.
class Skeleton : public Component {
public:
    SkeletonDataRef data;
    bool loop = false;
    float timeScale = 1;
    std::string startingAnimation; // played from the start step
    bool startingLoop = true;

    Event<Skeleton&, const std::string&> animationEnded;
    Event<Skeleton&> bonesUpdated;

    const std::string& animationName() const { return animation_; }
    // A name that differs from the current one starts that animation from its beginning with
    // the current loop flag; the same name changes nothing. An empty name clears the track.
    void SetAnimationName(const std::string& name);

    const std::vector<SkeletonAnimation>& animations() const;
    const SkeletonAnimation* FindAnimation(const std::string& name) const;
    float trackTime() const { return time_; }
    // A non-looping animation that has reached its end.
    bool complete() const { return complete_; }

    void OnStart() override;
    void OnFrame() override;

private:
    std::string animation_;
    float time_ = 0;
    bool complete_ = false;
};

} // namespace host
