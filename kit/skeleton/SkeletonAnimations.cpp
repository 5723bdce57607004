/*
 * Keeps a table of animation names beside a skeleton and turns its tagged entries into a map from
 * car state to name. OnFrame looks for the skeleton until it has one, then fills an empty table;
 * entries filled that way stay out of the map until they are tagged.
 */
#include "kit/skeleton/SkeletonAnimations.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"

void SkeletonAnimations::GetAnimations() {
    // A filled list is left alone, so authored tags survive.
    if (!_animations.empty()) return;
    if (!_skeletonAnimation) _skeletonAnimation = GetComponent<host::Skeleton>();
    if (!_skeletonAnimation) return;
    for (auto& a : _skeletonAnimation->animations())
        _animations.push_back({CarState::none, a.name});
}

std::map<CarState, std::string> SkeletonAnimations::GetAnimationsByState() const {
    std::map<CarState, std::string> out;
    for (auto& a : _animations) {
        if (a.state == CarState::none) continue;
        // The first entry of a state wins, since emplace does not overwrite.
        if (!out.emplace(a.state, a.name).second)
            host::Log::Error("SkeletonAnimations of '" + object().name + "': state " +
                             std::to_string(int(a.state)) + " tagged twice, \"" + a.name + "\" ignored");
    }
    return out;
}

void SkeletonAnimations::OnFrame() {
    if (_skeletonAnimation) return;
    auto* skeleton = GetComponent<host::Skeleton>();
    if (!skeleton) {
        // With no skeleton beside it the component removes itself.
        host::Destroy(*this);
        return;
    }
    _skeletonAnimation = skeleton;
    GetAnimations();
}
