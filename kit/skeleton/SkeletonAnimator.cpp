/*
 * Plays skeleton animations by name or by car state and reports their end through a one-shot
 * callback. The car class builds its state table once, from the tags beside the skeleton or else
 * by matching default names against the skeleton's own, then looks up the name and hands it to the
 * inner animator. That animator arms the callback, starts the animation and waits for the
 * skeleton's end notice.
 */
#include "kit/skeleton/SkeletonAnimator.h"

#include <cctype>

#include "kit/skeleton/ExtandSkeleton.h"
#include "kit/skeleton/SkeletonAnimations.h"
#include "platform/core/SceneObject.h"

SkeletonAnimator::SkeletonAnimator(host::Skeleton* skeleton) : _skeleton(skeleton) {
    if (!skeleton) return;
    for (auto* s : skeleton->object().GetComponentsInChildren<host::Skeleton>(true))
        _skeletonInchild.emplace_back(s);
    // The listener captures this, so it must not outlive the object; registering it through
    // listener_ ties the two together.
    skeleton->animationEnded.Add(listener_,
                                 [this](host::Skeleton&, const std::string&) { OnAnimationEnds(); });
}

void SkeletonAnimator::PlayAnimation(const std::string& animationName, bool loop,
                                     std::function<void()> onAnimationEnds, bool) {
    // Armed even when the animation already runs and is not restarted, so the callback then fires
    // at the end notice of the current run.
    if (onAnimationEnds) _onAnimationEnd = std::move(onAnimationEnds);
    ExtandSkeleton::PlayAnimation(_skeleton.get(), animationName, loop);
}

void SkeletonAnimator::PlayAnimation(host::Skeleton* skeleton, const std::string& animationName, bool loop,
                                     std::function<void()>) {
    ExtandSkeleton::PlayAnimation(skeleton, animationName, loop);
}

std::vector<host::SkeletonAnimation> SkeletonAnimator::GetAllAnimations() const {
    if (!_skeleton) return {};
    return _skeleton->animations();
}

void SkeletonAnimator::OnAnimationEnds() {
    if (!_onAnimationEnd) return;
    // The callback is moved out and the slot cleared before the call, so a callback that plays the
    // next animation can arm a new one without it being wiped afterwards.
    auto call = std::move(_onAnimationEnd);
    _onAnimationEnd = nullptr;
    call();
}

const std::map<CarState, std::string>& CarSkeletonAnimator::DefaultNames() {
    static const std::map<CarState, std::string> names = {{CarState::acselerate, "driving normal"},
                                                          {CarState::breaking, "Braking"},
                                                          {CarState::nitroAcselerate, "driving fast"},
                                                          {CarState::started, "Start driving"},
                                                          {CarState::stoped, "stoped"}};
    return names;
}

CarSkeletonAnimator::CarSkeletonAnimator(host::Skeleton* s) {
    // Without a skeleton there is no inner animator, notNull stays false and both PlayAnimation
    // overloads do nothing.
    if (!s) return;
    notNull = true;
    _skeletonAnimator = std::make_shared<SkeletonAnimator>(s);
    skeleton = s;
    // Tags replace the default names altogether: a state left untagged has no entry, and no
    // matching by name is tried.
    if (auto* tags = s->object().GetComponent<SkeletonAnimations>()) {
        _animationNamesOfStates = tags->GetAnimationsByState();
    } else {
        // The order is fixed: the matching step needs both the default names and the animation
        // list loaded here.
        AddAnimationNames();
        AddAnimationByStateFromSkeleton();
    }
}

void CarSkeletonAnimator::AddAnimationNames() {
    _animationNamesOfStates = DefaultNames();
    _allAnimations =
        _skeletonAnimator ? _skeletonAnimator->GetAllAnimations() : std::vector<host::SkeletonAnimation>{};
}

void CarSkeletonAnimator::AddAnimationByStateFromSkeleton() {
    // Matches are written to a copy, so every animation is compared with the default names and not
    // with one replaced earlier in the loop. If several animations match a state the last one
    // wins, and a state without a match keeps its default.
    auto copy = _animationNamesOfStates;
    for (auto& animation : _allAnimations) {
        std::string simple = StringSimplifyForAnimationNameCheck(animation.name);
        for (auto& [state, name] : _animationNamesOfStates)
            if (StringSimplifyForAnimationNameCheck(name) == simple) copy[state] = animation.name;
    }
    _animationNamesOfStates = copy;
}

void CarSkeletonAnimator::PlayAnimation(CarState state, bool loop, std::function<void()> onAnimationEnds,
                                        bool withChilds) {
    if (!_skeletonAnimator) return;
    _skeletonAnimator->PlayAnimation(GetAnimationName(state), loop, std::move(onAnimationEnds), withChilds);
}

void CarSkeletonAnimator::PlayAnimation(const std::string& animationName, bool loop,
                                        std::function<void()> onAnimationEnds, bool withChilds) {
    if (!_skeletonAnimator) return;
    _skeletonAnimator->PlayAnimation(animationName, loop, std::move(onAnimationEnds), withChilds);
}

std::string CarSkeletonAnimator::GetAnimationName(CarState state) const {
    auto it = _animationNamesOfStates.find(state);
    return it == _animationNamesOfStates.end() ? std::string() : it->second;
}

namespace {
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement is not scanned again by the
    // same step.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
} // namespace

// Reduces a name to a short key so that different spellings compare equal. "Drive Fast" becomes
// "drive fast", "0 fast", "0 2" and finally "02"; the default "driving fast" also ends as "02", so
// the two match.
std::string CarSkeletonAnimator::StringSimplifyForAnimationNameCheck(std::string text) {
    for (auto& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // The order matters: "stop" goes before "stoped", so "stoped" reads "3ed".
    static const std::pair<const char*, const char*> steps[] = {
        {"just", ""},  {"not driving", "4"}, {"drive", "0"},  {"fast", "2"},  {"driving", "0"},
        {"stop", "3"}, {"standing", "4"},    {"stoped", "4"}, {"start", "1"}, {" ", ""}};
    // Each step works on the result of the one before: "not driving" has to become "4" before
    // "driving" is replaced, or it would read "not 0". Spaces go last because that earlier pattern
    // contains one.
    for (auto& [what, with] : steps)
        ReplaceAll(text, what, with);
    return text;
}
