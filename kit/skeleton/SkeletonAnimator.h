#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/skeleton/CarState.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Ref.h"

// Plays one skeleton by name and keeps a one-shot callback for the next end notice.
class SkeletonAnimator {
public:
    explicit SkeletonAnimator(host::Skeleton* skeleton);
    SkeletonAnimator(const SkeletonAnimator&) = delete;
    SkeletonAnimator& operator=(const SkeletonAnimator&) = delete;

    host::Ref<host::Skeleton> _skeleton;
    std::vector<host::Ref<host::Skeleton>> _skeletonInchild; // the skeleton and those below it
    std::function<void()> _onAnimationEnd;

    // A given callback replaces the armed one (it is armed before the animation is set);
    // without one, an armed callback stays armed. `withChilds` plays the main skeleton only:
    // the skeletons below it are collected but not made to follow.
    void PlayAnimation(const std::string& animationName, bool loop,
                       std::function<void()> onAnimationEnds = {}, bool withChilds = false);
    // Plays on the given skeleton; the callback is not used.
    void PlayAnimation(host::Skeleton* skeleton, const std::string& animationName, bool loop,
                       std::function<void()> onAnimationEnds);
    std::vector<host::SkeletonAnimation> GetAllAnimations() const;
    // The runtime's end notice: runs the armed callback once and disarms it.
    void OnAnimationEnds();

private:
    host::Tracked listener_; // the end-notice listener drops with this object
};

// Maps the car states to the animation names of a car's skeleton and plays them.
class CarSkeletonAnimator {
public:
    explicit CarSkeletonAnimator(host::Skeleton* skeleton = nullptr);

    std::map<CarState, std::string> _animationNamesOfStates;
    std::vector<host::SkeletonAnimation> _allAnimations;
    std::shared_ptr<SkeletonAnimator> _skeletonAnimator;
    host::Ref<host::Skeleton> skeleton;
    bool notNull = false;

    void AddAnimationNames();
    void AddAnimationByStateFromSkeleton();
    void PlayAnimation(CarState state, bool loop, std::function<void()> onAnimationEnds = {},
                       bool withChilds = false);
    void PlayAnimation(const std::string& animationName, bool loop,
                       std::function<void()> onAnimationEnds = {}, bool withChilds = false);
    // The state's name; empty without a table or an entry.
    std::string GetAnimationName(CarState state) const;
    static std::string StringSimplifyForAnimationNameCheck(std::string text);
    static const std::map<CarState, std::string>& DefaultNames();
};
