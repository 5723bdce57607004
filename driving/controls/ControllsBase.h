/*
 * Runs a vehicle panel around one car reference that can change or vanish, so the methods and
 * routines fetch it anew and check it for null. A call goes from Call, which shows and shakes the
 * Mission button, through the click to OnGetCall, which runs the caller's action. A jump offer
 * goes from ShowJumpButton to a routine that follows the car each frame, or to a waiting routine
 * while the car is busy; both are steered by flags that HideJumpButton clears. Road items go to
 * the car's current taker, which has to be known before the road condition is registered.
 */
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/CoinPresenter.h"
#include "driving/controls/ControllButton.h"
#include "driving/controls/ControllButtonType.h"
#include "driving/controls/ICarManager.h"
#include "driving/controls/IControllProvider.h"
#include "driving/controls/IControlls.h"
#include "driving/road/IndefeniteController.h"
#include "driving/taking/TakeBehaviour.h"
#include "kit/animation/AnimationController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

// Raised by ControllsBase<T>::SetCar for a car of another vehicle class.
class InvalidCarCast : public std::logic_error {
public:
    explicit InvalidCarCast(const std::string& what) : std::logic_error(what) {}
};

// The base of every vehicle's control panel: shows and hides the screen controls and the
// coin counter, runs the blinking call button, places mission items on the endless road and
// moves the jump button with the car. It already is an IControllProvider (inherited
// virtually, so a panel may name it again); a vehicle panel answers Signal, Siren, Dance,
// Tuning and Wash. T is the vehicle's car class.
template <class T>
class ControllsBase : public host::Component,
                      public IControlls,
                      public ICarManager,
                      public virtual IControllProvider {
public:
    using TriggerCallback = IControllProvider::TriggerCallback;
    using Action = IControllProvider::Action;

    // --- authored -------------------------------------------------------------------
    host::Ref<host::RectTransform> mainUI; // the root of the panel's screen controls
    host::Ref<ControlButtonsController> controlButtonsController;
    host::Ref<host::RectTransform> jumpButton; // moved beside the car while a jump is offered
    host::Ref<host::Button> missionButton;     // the click button of the bar's Mission button

    host::Ref<T> _carController;
    host::Event<> OnGameEnd;

    // --- IControlls -----------------------------------------------------------------
    host::Transform* car() const override { return car_.get(); }
    host::Transform* ui() const override { return mainUI ? &mainUI->transform() : nullptr; }
    CarBaseController* currentCar() const override { return _carController.get(); }
    bool isActiveControlls() const override { return isActiveControlls_; }
    bool gameEnd() const override { return gameEnd_; }
    void SetGameEnd(bool value) override { gameEnd_ = value; }
    void GameEnd() override {
        // From here on ShowControlls and HideControlls do nothing until SetGameEnd(false), so the
        // panel stays as it was when the game ended.
        gameEnd_ = true;
        if (T* c = _carController.get()) StartRoutine(c->IEGoOutOfCamera());
        OnGameEnd.Raise();
    }
    void SetCar(host::Transform* newCar) override {
        // Cleared first, so a null transform, an object without a car component or a car of
        // another class leaves the panel without a car; only the last case throws.
        _carController = nullptr;
        if (!newCar) return;
        auto* any = newCar->object().template GetComponent<CarBaseController>();
        if (!any) return;
        T* typed = dynamic_cast<T*>(any);
        if (!typed) throw InvalidCarCast("SetCar: the car is not of this panel's vehicle class");
        _carController = typed;
    }
    void SetCar(const std::vector<host::Ref<CarBaseController>>&) override {}
    void ShowControlls() override {
        if (gameEnd_) return;
        isActiveControlls_ = true;
        if (mainUI) mainUI->object().SetActive(true);
        OnControllsShow.Raise();
        // A call that was showing when the controls were hidden counts as answered: its click
        // listeners run now, and are then cleared so that a later tap can't run them again.
        if (missionHided) {
            if (auto* mission = MissionButton()) {
                mission->Call();
                mission->ClearEvent();
            }
            missionHided = false;
        }
        // Must precede RegisterCondition, which hands this taker to the road. Without a car the
        // previous taker stays.
        if (T* c = _carController.get()) takeBehaviour = c->takeBehaviour;
        RegisterCondition();
    }
    void HideControlls() override {
        if (gameEnd_) return;
        isActiveControlls_ = false;
        OnControllsHide.Raise();
        if (mainUI) mainUI->object().SetActive(false);
        // Read before the bar's Hide below, which would make the button inactive. The mark is only
        // set here, so a second HideControlls doesn't lose it; ShowControlls clears it.
        if (auto* mission = MissionButton(); mission && mission->isActive()) missionHided = true;
        if (controlButtonsController)
            controlButtonsController->Hide({ControllButtonType::Jump, ControllButtonType::Mission});
    }
    void ShowCoins() override {
        if (coinPresenter) coinPresenter->Show();
    }
    void HideCoins() override {
        if (coinPresenter) coinPresenter->Hide();
    }

    // --- ICarManager ----------------------------------------------------------------
    host::Transform* item() const override { return item_.get(); }
    void SetItem(host::Transform* iteam) override { item_ = iteam; }
    void GoTake(host::Transform*) override {}

    // --- IControllProvider: the base operations -------------------------------------
    void PlaceIteam(RoadItemType iteamType, TriggerCallback OnTriggerCallback) override {
        // Registers the panel's own OnTriggerActionDone with the car first, then the caller's
        // callback.
        PlaceIteam(iteamType);
        if (T* c = _carController.get()) c->AddTriggerCallBack(std::move(OnTriggerCallback));
    }
    bool CanCall() override {
        T* c = _carController.get();
        // With no car there is nothing to be busy, so a call is allowed.
        if (!c) return true;
        return !c->nonProcessingMission() && !c->inProcess() && !c->InGarage;
    }
    void Mission(TriggerCallback OnTriggerCallback) override {
        // The work may start frames later, so the callback is moved into the routine. The Action
        // button's listeners run before the callback is added to the car, and the car is fetched
        // again then because it may have been swapped meanwhile.
        StartRoutine(WaitForProcessDone([this, cb = std::move(OnTriggerCallback)]() mutable {
            if (auto* action = Button(ControllButtonType::Action)) action->Call();
            if (T* c = _carController.get()) c->AddTriggerCallBack(std::move(cb));
        }));
    }
    // No elapsed time reaches infinity, so this call shakes until it is answered, replaced or its
    // button vanishes.
    void Call(Action action) override { Call(std::move(action), std::numeric_limits<float>::infinity()); }
    void PlaceIteam(RoadItemType iteamType) override {
        T* c = _carController.get();
        // Another item type, or a missing road, places nothing, yet the trigger callback below is
        // still registered with the car.
        if (indefeniteController_) {
            if (iteamType == RoadItemType::place)
                indefeniteController_->AddCharecter(0, takeBehaviour, nullptr);
            else if (iteamType == RoadItemType::charecter)
                indefeniteController_->AddPlace(takeBehaviour, nullptr);
        }
        // The car may keep the callback longer than the panel lives, so it holds a checked
        // reference instead of `this`.
        host::Ref<ControllsBase> self(this);
        if (c)
            c->AddTriggerCallBack([self](TakeIteam t) {
                if (self) self->OnTriggerActionDone(t);
            });
    }
    void Jump() override {
        if (T* c = _carController.get()) c->Jump();
        HideJumpButton();
    }
    void ShowJumpButton() override {
        T* c = _carController.get();
        if (!jumpButton) return;
        // A busy car gets no button yet; the request is kept and comes back through this method
        // once the car is free.
        if (c && c->inProcess()) {
            OfferJumpWhenFree();
            return;
        }
        canJump = true;
        if (jumpRoutine_.Running()) return; // one follower is enough
        jumpRoutine_ = StartRoutine(ShowWhile());
    }
    void HideJumpButton() override {
        // Both routines look at these flags when they next resume and end by themselves, so
        // neither has to be stopped here.
        canJump = false;
        jumpWaiting_ = false;
        if (controlButtonsController) controlButtonsController->HideJump();
    }
    void OnMissionComplete() override {
        if (controlButtonsController) controlButtonsController->Show({ControllButtonType::Action});
    }

    // --- other operations -----------------------------------------------------------
    void Call(Action action, float duration) {
        if (controlButtonsController) controlButtonsController->ShowMissionButton(true);
        if (missionButton) {
            // Drops the listener of an unanswered earlier call, so a click runs only the newest
            // action.
            missionButton->onClick.Clear();
            missionButton->onClick.Add(*this, [this, action] {
                OnGetCall(action);
                if (missionButton) missionButton->onClick.Clear();
            });
        }
        // One blink at a time: a new call replaces the old one's.
        StopRoutine(blink_);
        if (auto* mission = MissionButton()) blink_ = StartRoutine(IECall(mission->transform(), duration));
    }
    void OnGetCall(Action action) {
        // Stopped before the button is hidden, so the shake no longer works on it and can't hide
        // it later, when a new call may be showing.
        StopRoutine(blink_);
        if (controlButtonsController) {
            controlButtonsController->HideMissionButton(true);
            // HideMissionButton(true) has just shown Action; this hides it again for the length of
            // the mission, and OnMissionComplete brings it back.
            controlButtonsController->Hide({ControllButtonType::Action});
        }
        host::Log::Info("Call");
        if (action) action();
    }
    void Turn(bool turn) {
        if (T* c = _carController.get()) c->MotorTurn(turn);
    }

    CameraFollowController* cameraFollowController() const { return cameraFollowController_.get(); }
    IndefeniteController* indefeniteController() const { return indefeniteController_.get(); }
    bool canJumpNow() const { return canJump; }
    bool isMissionHided() const { return missionHided; }

    void OnCreate() override {
        auto follow = host::FindComponents<CameraFollowController>(true);
        // The first one found is used; with none the reference stays empty and its users here skip
        // their part.
        if (!follow.empty()) cameraFollowController_ = follow.front();
        auto road = host::FindComponents<IndefeniteController>(true);
        if (!road.empty()) indefeniteController_ = road.front();
        auto coins = host::FindComponents<CoinPresenter>(true);
        if (!coins.empty()) coinPresenter = coins.front();
        _camera = host::Camera::main();
    }

protected:
    std::shared_ptr<TakeBehaviour> takeBehaviour;
    host::Ref<host::Camera> _camera;
    // True while a jump is on offer; the follower reads it each frame and takes the button away
    // once it is false.
    bool canJump = false;
    bool missionHided = false;
    host::Ref<CoinPresenter> coinPresenter;

    virtual void OnTriggerActionDone(TakeIteam) {}
    // After a vehicle swap: the panel's items go to `car`'s taker, also the road's own ones
    // while the controls show (else at the next ShowControlls).
    void TakeCar(T& car) {
        takeBehaviour = car.takeBehaviour;
        // While the controls are hidden nothing is registered, since ShowControlls will do it with
        // the car's taker of that moment.
        if (isActiveControlls_) RegisterCondition();
    }
    // Asked through the condition given to the road each time the road evaluates it, so an
    // override may change its answer during play.
    virtual RoadItemType AddingCondition() { return RoadItemType::charecter; }

    void ProcessingPass(Action OnPass, bool /*nonPrecessingMission*/) {
        T* c = _carController.get();
        host::Log::Info(std::string(c && c->inProcess() ? "True" : "False") + " ,, processing");
        // Runs at once even for a busy car; WaitForProcessDone is the one that waits.
        if (OnPass) OnPass();
    }
    void ProcessingPass(T*, Action OnPass, bool) {
        if (OnPass) OnPass();
    }

    ControllButton* Button(ControllButtonType type) const {
        return controlButtonsController ? controlButtonsController->GetButton(type) : nullptr;
    }
    ControllButton* MissionButton() const { return Button(ControllButtonType::Mission); }

    host::Routine WaitForProcessDone(Action OnPass) {
        while (true) {
            // Fetched every frame, so a swapped car is the one waited for and a lost car ends the
            // wait. If the car is free from the start, OnPass runs without a frame's delay.
            T* c = _carController.get();
            if (!c || !c->inProcess()) break;
            co_await host::NextFrame{};
        }
        if (OnPass) OnPass();
    }

    host::Routine IECall(host::Transform& button, float duration) {
        host::Ref<host::Transform> target(button);
        double start = host::Time::timeAsDouble();
        // The time is checked only between shakes, so a shake begun just before the limit is still
        // played to its end.
        while (host::Time::timeAsDouble() - start < duration) {
            // The button may have been destroyed during the last wait, and the shake below
            // dereferences it.
            if (!target) co_return;
            Animation::AnimationController shaker;
            co_await shaker.Shake(*target, 1, 5, nullptr, 0.1f, 1);
            co_await host::NextFrame{}; // a shake on a vanished button ends at once
        }
        if (target) target->object().SetActive(false);
    }

    host::Routine ShowWhile() {
        auto condition = [this] {
            T* c = _carController.get();
            return canJump && !(c && c->inProcess());
        };
        if (!jumpButton) co_return;
        host::Ref<host::RectTransform> button = jumpButton;
        button->object().SetActive(true);
        button->transform().SetLocalScale({1, 1, 1});
        T* c0 = _carController.get();
        // Chosen once for the whole offer: if the first car has a mesh renderer, a later car's
        // mesh is used too, otherwise only sprites are looked at.
        bool mesh = c0 && c0->renderer();
        while (true) {
            if (!button) co_return;
            // Fails for two reasons: the offer was withdrawn, or the car became busy. Only the
            // second leaves canJump set and leads to a new offer.
            if (!condition()) {
                button->object().SetActive(false);
                if (canJump) OfferJumpWhenFree(); // busy before the barrier: offered again once free
                co_return;
            }
            if (T* c = _carController.get()) {
                host::Bounds b;
                bool have = false;
                if (mesh && c->renderer()) {
                    b = c->renderer()->bounds();
                    have = true;
                } else if (c->spriteRenderer()) {
                    b = c->spriteRenderer()->bounds();
                    // Widens the gap to the button: a sprite 4 wide counts as 6, which puts the
                    // button 0.7 * 6 = 4.2 right of the centre, against 2.8 for a mesh of that
                    // width.
                    b.size = b.size * 1.5f;
                    have = true;
                }
                if (have) SetButtonPosition(*button, b);
            }
            co_await host::NextFrame{};
        }
    }

    // The jump zone is entered once: a car that is busy there (stopping for a passenger, say)
    // would stand at the barrier for good with nothing to press. So the offer waits, until the
    // car is free (then it is made again) or the zone is left (`HideJumpButton`).
    void OfferJumpWhenFree() {
        jumpWaiting_ = true;
        // A wait already running picks up the flag set above, so repeated requests don't start a
        // second one.
        if (!jumpWait_.Running()) jumpWait_ = StartRoutine(WaitToOfferJump());
    }
    host::Routine WaitToOfferJump() {
        while (jumpWaiting_) {
            T* c = _carController.get();
            if (!c || !c->inProcess()) {
                jumpWaiting_ = false;
                // The car was found free in this same step, so this goes on to the follower
                // instead of waiting again.
                ShowJumpButton();
                co_return;
            }
            co_await host::NextFrame{};
        }
    }

    void SetButtonPosition(host::RectTransform& button, const host::Bounds& bounds) {
        // The main camera may be missing at creation or replaced later, so it is looked up again
        // when the reference is empty.
        if (!_camera) _camera = host::Camera::main();
        if (!_camera) return;
        host::Vector3 target =
            _camera->WorldToScreenPoint(bounds.center + host::Vector3{1, 0, 0} * (bounds.size.x * 0.7f));
        float dt = host::Time::deltaTime();
        host::Transform& t = button.transform();
        // Moves a share of the remaining way: at 60 frames a second 15/60, a quarter per frame.
        // From 1/15 s per frame the share is clamped to 1, so a slow frame lands on the target
        // without overshooting.
        t.SetPosition(host::Vector3::Lerp(t.position(), target, host::Mathf::Clamp01(dt * 15)));
        // Grows far more slowly than it moves: at 60 frames a second the first step goes from 1 to
        // about 1.008.
        t.SetLocalScale(host::Vector3::Lerp(t.localScale(), {1.5f, 1.5f, 1.5f}, host::Mathf::Clamp01(dt)));
    }

private:
    void RegisterCondition() {
        if (!indefeniteController_) return;
        host::Ref<ControllsBase> self(this);
        // Once the panel is gone the condition answers None instead of touching it. The taker is
        // passed as it is now, so a changed one needs a new registration.
        indefeniteController_->AddCondition(
            [self] { return self ? self->AddingCondition() : RoadItemType::None; }, takeBehaviour);
    }

    host::Ref<host::Transform> car_;
    host::Ref<host::Transform> item_;
    bool gameEnd_ = false;
    bool isActiveControlls_ = false;
    host::Ref<CameraFollowController> cameraFollowController_;
    host::Ref<IndefeniteController> indefeniteController_;
    // Stopped when a call is answered or replaced; the two jump handles below are only asked
    // whether their routine still runs.
    host::RoutineHandle blink_;
    host::RoutineHandle jumpRoutine_;
    host::RoutineHandle jumpWait_;
    bool jumpWaiting_ = false;
};
