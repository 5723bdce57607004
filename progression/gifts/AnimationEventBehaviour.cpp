/*
 * Times a gift figure's show and raises one event partway through and one at its end. Init must
 * run before onPlay, which reads the length from the skeleton found there. onPlay registers the
 * callbacks, hides the backdrop and arms the start; the first skeleton update then launches two
 * independent timers.
 */
#include "progression/gifts/AnimationEventBehaviour.h"

#include <sstream>

#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

using namespace host;

void AnimationEventBehaviour::Init() {
    auto* skeleton = object().GetComponentInChildren<Skeleton>(true);
    skeletalAnimation = skeleton ? Ref<Skeleton>(*skeleton) : Ref<Skeleton>();
    renderer = skeletalAnimation;
}

void AnimationEventBehaviour::SetAnimationSortingLayer(const std::string& layer) {
    if (layer.empty()) return;
    if (auto* r = renderer.get()) r->sortingLayerName = layer;
    // Pictures hung on the figure besides its skeleton go along.
    for (auto* sr : object().GetComponentsInChildren<SpriteRenderer>(true))
        sr->sortingLayerName = layer;
}

// The animation name is ignored: timing follows the skeleton's first animation. Empty callbacks
// are not registered.
void AnimationEventBehaviour::onPlay(const std::string&, Action action, Action _animationEnded) {
    auto* a = object().GetComponentInChildren<SpriteAnimator>(true);
    animator = a ? Ref<SpriteAnimator>(*a) : Ref<SpriteAnimator>();
    if (action) animEvent.Add(*this, action);
    if (_animationEnded) animationEnded.Add(*this, _animationEnded);
    if (auto* m = animator.get()) m->SetBool("Winter", false);

    // The backdrop picture of the gift scene shows through. Its own scene's first: another
    // scene may hold a "Bg" of its own.
    std::vector<Transform*> tagged;
    TransformUtility::FindAllWithTag("Bg", &transform().root(), tagged);
    SceneObject* bg = nullptr;
    for (Transform* t : tagged)
        if (t->object().activeInHierarchy()) {
            bg = &t->object();
            break;
        }
    if (!bg) bg = FindWithTag("Bg");
    // Only the alpha changes, so the backdrop object stays active.
    if (auto* sr = bg ? bg->GetComponent<SpriteRenderer>() : nullptr) sr->color.a = 0;

    Skeleton* skeleton = skeletalAnimation.get();
    duration_ = skeleton && !skeleton->animations().empty() ? skeleton->animations().front().duration : 0;
    std::ostringstream line;
    line << "Duratiom " << duration_;
    Log::Info(line.str());

    auto start = [this] {
        // Skeleton updates keep arriving, so the flag lets only the first one start the timers. A
        // 2 second animation gives waits of 460 and 2000 milliseconds; with length 0 both waits
        // are zero.
        if (started_) return;
        started_ = true;
        StartRoutine(Raise(int(duration_ * 0.23f * 1000), false));
        StartRoutine(Raise(int(duration_ * 1000), true));
    };
    if (skeleton)
        skeleton->bonesUpdated.Add(*this, [start](Skeleton&) { start(); });
    else
        start(); // nothing to wait for: the show is timed from now
}

Routine AnimationEventBehaviour::Raise(int milliseconds, bool ended) {
    co_await WaitRealSeconds{float(milliseconds) / 1000};
    if (ended)
        animationEnded();
    else
        animEvent();
}
