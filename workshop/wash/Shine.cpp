/*
 * Plays the closing sparkles on the clean car. Start waits 0.3 s, takes the two wash flags and
 * runs IEShine, which puts a sparkle on each child of the car's "Shine" holder with random pauses
 * between. Each sparkle then lives through its own chain of callbacks, and the last one triggers
 * the done action. Hide lets the run fade and frees the flags a second later, while ForceHide
 * cancels every timer and destroys what was made.
 */
#include "workshop/wash/Shine.h"

#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"

using host::Vector3;

// The second last argument is ignored, and the base gets null as its cost tab.
Shine::Shine(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
             Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController,
             host::Transform* shinePrefab, host::Transform*, std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, nullptr,
                 std::move(pool)) {
    if (host::SceneObject* holder = TransformUtility::Find("Shine", &car)) shine = holder->transform();
    host::Log::Info(std::string("Shine : ") + (shinePrefab ? shinePrefab->object().name : "null"));
    if (shinePrefab) this->shinePrefab = *shinePrefab;
}

// Delayed callbacks keep their own copy of life_, so they can tell that the object has gone before
// using it.
Shine::~Shine() {
    *life_ = false;
    arming_.Stop();
    run_.Stop();
    done_.Stop();
    clearing_.Stop();
}

// Doesn't call the base Start, so the wash is not taken until the delay is over.
void Shine::Start() {
    if (!mono) return;
    auto life = life_;
    arming_ = animation.WaitFor(
        *mono,
        [this, life] {
            if (!*life || !mono) return;
            host::Log::Info("Inprocess");
            // A tool taken up meanwhile cancels the sparkles of this visit.
            if (inProcess()) return;
            host::Log::Info("Inprocess Passetd");
            inProcess() = true;
            inAnimation() = true;
            run_ = mono->StartRoutine(IEShine());
        },
        0.3f);
}

void Shine::Show() {}

void Shine::Update() {
    Instrument::Update();
}

host::Routine Shine::IEShine() {
    // From here the dryer refuses to start or show.
    shining = true;
    host::Log::Info("IEShine");
    co_await host::WaitSeconds{0.5f};
    if (!shine || !shinePrefab) {
        if (active && doneAction) doneAction();
        co_return;
    }
    // An empty holder shows nothing and never finishes; the hand-back clears the flags.
    const int count = shine->childCount();
    // The wait inside the loop lets the car or the template go, so both refs are tested again each
    // round.
    for (int i = 0; i < count && shine && shinePrefab; ++i) {
        host::Transform* point = shine->GetChild(i);
        if (!point) continue;
        host::Transform& sparkle =
            host::Instantiate(shinePrefab->object(), point->position(), host::Quaternion::Identity())
                .transform();
        sparkle.object().SetActive(true);
        shines.emplace_back(sparkle);
        shinePrefab->SetLocalScale(Vector3::zero());
        // With 4 points, i == 3 is marked as the last and carries the done action.
        Sparkle(sparkle, i == count - 1);
        co_await host::WaitSeconds{host::Random::Range(0.1f, 0.7f)};
    }
}

// Grows, holds half a second, shrinks and goes, on a host of its own.
void Shine::Sparkle(host::Transform& sparkle, bool last) {
    host::SceneObject& hostObject = host::SceneObject::Create("EmptyMono");
    auto& em = hostObject.AddComponent<EmptyMono>();
    hosts_.emplace_back(hostObject);
    host::Ref<host::Transform> target(sparkle);
    host::Ref<EmptyMono> on(em);
    auto life = life_;
    float r = host::Random::Range(1.0f, 2.0f);
    // Every stage checks life_ first, since it uses this object's animation member, and then the
    // two refs, since the sparkle or its host may have been destroyed meanwhile.
    animation.ScaleMove(em, sparkle, Vector3::one() * r, 1, [this, life, target, on, last] {
        if (!*life || !on || !target) return;
        animation.WaitFor(
            *on,
            [this, life, target, on, last] {
                if (!*life || !on || !target) return;
                animation.ScaleMove(*on, *target, Vector3::zero(), 1, [this, life, target, on, last] {
                    if (!*life) return;
                    if (target) host::Destroy(target->object());
                    if (on) host::Destroy(on->object());
                    if (!last || !mono) return;
                    // Runs on mono because the sparkle's own host has just been destroyed. The
                    // handle is kept so that ForceHide can cancel a done action still pending.
                    done_ = animation.WaitFor(
                        *mono,
                        [this, life] {
                            if (*life && active && doneAction) doneAction();
                        },
                        1);
                });
            },
            0.5f);
    });
}

// Sparkles are only shrunk and let go here; their own chains still destroy them and their hosts.
// The flags stay up for another second, which keeps the dryer out until then.
void Shine::Hide() {
    for (auto& sparkle : shines)
        if (sparkle) sparkle->SetLocalScale(Vector3::zero());
    shines.clear();
    Instrument::Hide();
    if (!mono) return;
    auto life = life_;
    clearing_ = animation.WaitFor(
        *mono,
        [this, life] {
            if (!*life) return;
            inAnimation() = false;
            shining = false;
        },
        1);
}

// The run is stopped before the lists are swept, so it can't add a sparkle afterwards. Stopping
// clearing_ keeps this visit's timer from lowering flags taken by the next one.
void Shine::ForceHide() {
    active = false;
    shining = false;
    arming_.Stop();
    run_.Stop();
    done_.Stop();
    clearing_.Stop();
    for (auto& sparkle : shines)
        if (sparkle) host::Destroy(sparkle->object());
    shines.clear();
    for (auto& h : hosts_)
        if (h) host::Destroy(*h);
    hosts_.clear();
}
