#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kit/animation/AnimationController.h"
#include "kit/hints/HowToPlay.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/pools/ObjectPool.h"
#include "kit/sound/GameSoundController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteMask.h"
#include "services/ToolKinds.h"
#include "workshop/wash/StarLockManager.h"

// What the wash station drives on every tool.
class IInstrument {
public:
    virtual ~IInstrument() = default;
    virtual void Update() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Start() = 0;
};

// Base of every wash tool: a plain object that the station creates, ticks while `active`
// and hosts the routines of (`mono`). It owns the trip between icon and car (tap: fly in;
// hold 0.1 s: grab at once; release: put away), the one-tool-at-a-time rule, the car's
// soap bubbles and the star price of use (one star per whole second after the first).
//
// A concrete tool:
// - sets `washingIntrument` in its constructor;
// - may override Start/Show/Hide/Update/InputUp/StopInstrument/ForceHide/HowToPlayInit,
//   calling the base version where it adds to it (Start must call the base for the
//   one-tool rule and the price, unless the tool keeps `inProcess()` itself);
// - in its Update, calls Drug(false) first (so a release clears `drug` before the base
//   puts the tool away), then the base Update (or GetCost itself) so its use is charged;
// - reads `drug` to know when to work on the car.
// The station must stop all routines on `mono` before it drops its tools, and drop the
// tools before the host goes.
class Instrument : public IInstrument {
public:
    using Action = std::function<void()>;
    using BubblePool = ObjectPool<EmptyMono>;

    Instrument(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
               Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController,
               host::Transform* costTabPrefab = nullptr, std::shared_ptr<BubblePool> pool = nullptr);
    virtual ~Instrument();
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    host::Ref<HowToPlay> howToPlay;
    host::Ref<host::Transform> instument;
    host::Ref<host::Transform> car;
    WashingIntrument washingIntrument = WashingIntrument::Sponge;
    host::Ref<host::Transform> Icon;
    host::Ref<host::Component> mono;
    Action doneAction; // the station's action, then this tool's Hide
    host::Vector3 delta;
    bool drug = false;
    bool active = true; // the tool takes input; the station ticks only an active tool
    bool isMoving = false;
    host::Vector3 carCenter;
    host::Ref<GameSoundController> gameSoundController;
    host::Ref<host::SpriteMask> spriteMask; // the car's descendant "Mask"
    bool clicked = false;
    float usingTime = 0;
    bool used = false;    // put away at least once in this wash
    bool blocked = false; // the last Start was refused
    host::RoutineHandle movingCoroutine, hidingCoroutine;
    std::vector<host::Ref<host::Transform>> cars;
    host::Touch lastTouch;
    host::RoutineHandle showingCoroutine;
    int bubblesCount = 0;
    float useTime = 0;
    int coin = 0;
    bool breaked = false;

    // One tool in use at a time, across all tools of this run.
    static bool& inProcess();
    // A tool's show animation runs; the station ignores icon taps meanwhile.
    static bool& inAnimation();
    static host::Ref<StarLockManager>& starLockManager();
    // Claims a bubble for one pop: the first claim switches its collider off and clears its
    // "Bubble" tag; a bubble already claimed, inactive or gone gives false. Every pop path asks
    // first, so no bubble goes back to the pool twice.
    static bool TakeBubbleForPop(host::SceneObject& bubble);

    const std::shared_ptr<BubblePool>& objectPool() const { return objectPool_; }

    // Puts the tool away: it flies back to its icon; once there it takes no input.
    void Hide() override;
    virtual void ForceHide() {}
    // Brings the tool out from its icon (tap or hold); ignored after a refused Start.
    void Show() override;
    virtual void HowToPlayInit() {}
    // Takes the tool into use, or marks it `blocked` while another tool is in use.
    void Start() override;
    // A release ends the use: the done action runs (and so Hide).
    virtual void InputUp();
    virtual void StopInstrument();
    // Charges the use, registers presses, ends the use on release.
    void Update() override;

protected:
    void objectPool(std::shared_ptr<BubblePool> pool) { objectPool_ = std::move(pool); }

    // The drag step: grabs the tool on a press near it, then moves it halfway to the finger
    // each frame and grows it toward the screen's top and bottom.
    void Drug(bool pressed);
    // Spends one star per whole second of use after the first, while the wallet has any.
    void GetCost();
    void ClearSpendingTimer();
    // The last first touch seen (the mouse stands in for it).
    host::Touch GetTouch();
    // Screen point to world point with z 0, through the main camera.
    static host::Vector3 GetPoint(host::Vector3 screen);
    // A random point of the collider's bounds when the collider holds it, else `defoult`.
    static host::Vector3 PointInArea(host::Collider* collider, host::Vector3 defoult = host::Vector3::zero());
    // After `wait` s the bubble swells and goes back to the pool "Bubbles".
    void ClearBubble(host::Transform& bubble, float wait);
    void ClearBubbles();
    void SetBubbles();
    void BubblesEnable(bool on);
    void HowToPlayActivate();
    // A bubble handed out again by the pool is free to be popped again.
    static void ReleaseBubbleForPop(host::SceneObject& bubble);
    static bool TakenForPop(const host::SceneObject& bubble);

    Animation::AnimationController animation;

private:
    host::Transform* BubbleHolder() const;
    host::Routine ShowRoutine(Action tap, Action hold);
    host::Routine ClearBubbleRoutine(host::Ref<host::Transform> bubble, float wait);
    void ReleaseProcess();
    bool HoldsProcess() const;
    // Callbacks handed to routines check it, so a routine that outlives its tool does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<host::RoutineHandle> bubbleRoutines_;   // stopped with the tool
    std::vector<host::Ref<host::SceneObject>> claimed_; // bubbles this tool's pops hold
    std::shared_ptr<BubblePool> objectPool_;
};
