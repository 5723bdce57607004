#pragma once
#include <memory>
#include <vector>

#include "platform/animation/SpriteAnimator.h"
#include "platform/particles/ParticleSystem.h"
#include "workshop/wash/WashTool.h"

// The spray bottle: shoots water drops at a window, the body or the bubbles under its nozzle.
class Sprey : public Instrument {
public:
    Sprey(host::Transform& instument, host::Transform& waterPrefab, host::Component& mono, Action doneAction,
          host::Transform& car, host::Transform& icon, HowToPlay* howToPlay,
          GameSoundController* gameSoundController, host::Transform* costTab,
          std::shared_ptr<BubblePool> pool);
    ~Sprey() override;

    host::Ref<host::Collider> collider;
    host::Ref<host::Transform> waterPrefab;
    host::Vector3 lastPosition;
    host::Ref<host::ParticleSystem> particle;
    host::Ref<host::Transform> targetWindow; // the last window or body under the nozzle
    bool sprey = false;
    int windowsNum = 0;
    host::Ref<host::Transform> point;
    host::Ref<host::Transform> waterParent;
    host::Ref<host::Transform> windowsTransform;
    host::Ref<host::SpriteAnimator> animator;
    float spreyTimer = 0;
    std::vector<host::Ref<host::Transform>> windows;
    host::RoutineHandle inpurtUpCheker;

    void Start() override;
    void Hide() override;
    void Update() override;
    void InputUp() override;
    void HowToPlayInit() override;

    // While the nozzle is held over a window (`window`) or the body: a shot every 0.2 s, each
    // leaving a drop on the target (on the body, all but the first).
    // Runs on the host until the pointer lets go; a put-away spray stops it.
    host::RoutineHandle SpreySet(bool window);

private:
    void SpreyDrug(host::Vector3 v);
    void SpreyShot(bool window, host::Transform* target);
    void ShotEffects();
    void AddWater(bool window, host::Transform* target);
    host::Transform* MakeDrop(host::Vector3 at, float scale, bool grow);
    float scaleCalculate() const;
    void StopAnimator();
    bool DropsFull() const;
    host::Routine InputUpCheck();
    host::Routine SpreySetRoutine(bool window);

    host::Ref<host::Transform> lastBody_; // what a shot after the release aims at
    host::RoutineHandle spreySet_;
};
