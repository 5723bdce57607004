/*
 * Carries the flow shared by the game modes. Initialize takes the scene and the road from the
 * shared components, ties StartMode to GameStart and passes the data on to the mode's connected
 * parts. When a concrete mode calls SpawnFinish, a routine on the road waits for the car to cover
 * a distance and places the finish item; collecting it opens the map and shows the progress. The
 * IERepeat and IECall routines give modes timed callbacks.
 */
#include "driving/modes/CompleteGameMode.h"

#include "driving/controls/IControllProvider.h"
#include "driving/controls/IControlls.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/SpawnItem.h"
#include "driving/spawning/Spawner.h"
#include "kit/animation/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "progression/MapPresenter.h"

CompleteGameMode::CompleteGameMode(const CompleteGameMode& other) = default;

void CompleteGameMode::OnCreate() {
    // Must run before a derived OnCreate makes its copies: InstantiateMode adds to this list, and
    // clearing it afterwards would leave those parts out of Initialize.
    connectedModeApplyers.clear();
}

void CompleteGameMode::Initialize(const InitData& initData) {
    host::Log::Info("Initialize");
    sceneController = GameModeApplyer::Cast<SceneController>(initData);
    indefeniteController = GameModeApplyer::Cast<IndefeniteController>(initData);
    // Cast returns null for an empty entry. That is fatal for the scene controller, while an empty
    // road entry passes here and is only reported by SpawnFinish.
    if (!sceneController) throw MissingSharedComponent("the SceneController entry is empty");
    // When Initialize runs again with the same scene controller, the old handler goes first, so
    // that one GameStart does not run StartMode twice.
    if (subscribed_) sceneController->GameStart.Remove(gameStartToken_);
    gameStartToken_ = sceneController->GameStart.Add(*this, [this] { StartMode(); });
    subscribed_ = true;
    controllProvider = nullptr;
    if (IControlls* panel = sceneController->controlls.get()) {
        auto* provider = dynamic_cast<IControllProvider*>(panel);
        if (!provider) throw InvalidCast("the control panel is no IControllProvider");
        controllProvider = provider;
    }
    // The parts get their shared components before the possible late start below, because
    // StartMode may already use them.
    for (auto& applyer : connectedModeApplyers)
        if (applyer) applyer->InitializeSharedComponents(initData);
    // The level's start was already given (a slow load): start now rather than never.
    if (sceneController->gameStarted()) {
        host::Log::Warning(object().name + " loaded after GameStart; starting now");
        StartMode();
    }
}

void CompleteGameMode::OnDestroy() {
    host::Log::Info(object().name + " OnDestroy");
    if (subscribed_ && sceneController) sceneController->GameStart.Remove(gameStartToken_);
    subscribed_ = false;
}

float CompleteGameMode::FinishDistance(float lenght) {
    // The scaling comes before the map's curve: a lenght of 10 asks GetParaboledValue for 7.
    return MapPresenter::GetParaboledValue(lenght * 0.7f);
}

void CompleteGameMode::SpawnFinish(float lenght) {
    // WaitForPath sets this flag and nothing here clears it, so a mode that completes its mission
    // repeatedly does not queue another finish.
    if (spawningFinish) return;
    if (!indefeniteController) {
        host::Log::Error(object().name + ": no road to place the finish on");
        return;
    }
    indefeniteController->StartRoutine(WaitForPath(FinishDistance(lenght)));
}

host::Routine CompleteGameMode::WaitForPath(float distance) {
    // Runs on the road, which outlives the mode: `this` is reached only through `self`.
    host::Ref<CompleteGameMode> self(this);
    // A local reference is needed because the loops below go on after the mode is destroyed, when
    // its members can no longer be read.
    host::Ref<IndefeniteController> road = indefeniteController;
    spawningFinish = true;
    while (road && !road->Car())
        co_await host::NextFrame{};
    if (!road) co_return;
    // The distance counts from the first moment a car exists: from x = 120, a distance of 7 ends
    // the wait at 127.
    float start = road->Car()->position().x;
    // A car or road that disappears ends this wait as well; CreateFinish checks the road again
    // before it places anything.
    while (road && road->Car() && road->Car()->position().x - start < distance)
        co_await host::NextFrame{};
    // A level reset before the finish was placed must not see a finish of the old level.
    if (!self) {
        host::Log::Info("finish of a removed mode dropped");
        co_return;
    }
    self->CreateFinish();
}

void CompleteGameMode::CreateFinish() {
    if (!finish || !indefeniteController) {
        host::Log::Error(object().name + ": no finish item to place");
        return;
    }
    Spawner spawner;
    SpawnItem* item =
        spawner.CreateGiftScore(*indefeniteController, *finish, Spawner::SpawnPlacement::RightOnRoad, 0);
    if (!item) {
        host::Log::Error(object().name + ": the finish could not be placed");
        return;
    }
    host::Transform& t = item->transform();
    t.SetPosition(t.position() + host::Vector3{2, 0, 0});
    t.SetLocalScale({1, 1, 1});
    host::Ref<CompleteGameMode> self(this);
    host::Ref<host::SceneObject> placed(item->object());
    // Collection can come after the mode or the item is gone, so the callback holds Refs and
    // checks each one instead of capturing `this`.
    item->WaitForCollect([self, placed] {
        if (self) self->FinishEvent();
        if (placed) host::Destroy(*placed, 0.1f);
    });
}

void CompleteGameMode::FinishEvent() {
    if (!sceneController) return;
    sceneController->OpenMap();
    sceneController->ShowProgress();
}

host::Routine CompleteGameMode::IERepeat(int count, float timeRange, Action spawn, Action OnDone) {
    while (count > 0) {
        // The wait comes before the call, so with timeRange 3 the first spawn follows after 1.5 to
        // 3 s. A count of 0 or less skips straight to OnDone.
        co_await host::WaitSeconds{host::Random::Range(timeRange * 0.5f, timeRange)};
        --count;
        if (spawn) spawn();
    }
    if (OnDone) OnDone();
}

host::Routine CompleteGameMode::IERepeatWithDaley(int count, float timeRange, Action spawn, Action OnDone) {
    while (count > 0) {
        // The wait is fixed here, unlike in IERepeat: count 3 and timeRange 2 call spawn at about
        // 2, 4 and 6 s.
        co_await host::WaitSeconds{timeRange};
        --count;
        if (spawn) spawn();
    }
    if (OnDone) OnDone();
}

host::Routine CompleteGameMode::IECallWithDelay(float delay, Action action) {
    co_await host::WaitSeconds{delay};
    if (action) action();
}

host::Routine CompleteGameMode::IECallWithRoad(float delay, Action action) {
    co_await host::WaitSeconds{delay};
    if (action) action();
}
