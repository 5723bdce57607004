#pragma once
#include <functional>
#include <vector>

#include "driving/modes/GameModeApplyer.h"
#include "driving/scene/IInitable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Host.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class IControllProvider;
class IndefeniteController;
class SceneController;
class SpawnItem;

// The base of every game mode: starts on the scene runner's GameStart, lets the concrete mode
// place its items and ends the level with a finish item once the goal is met.
class CompleteGameMode : public host::Component, public IInitable {
public:
    using Action = std::function<void()>;

    CompleteGameMode() = default;
    // Out of line: the referenced types are complete only there.
    CompleteGameMode(const CompleteGameMode& other);

    host::Ref<IControllProvider> controllProvider;
    std::vector<host::Ref<GameModeApplyer>> connectedModeApplyers;
    host::Ref<SceneController> sceneController;
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<SpawnItem> finish; // authored: the finish item template
    bool spawningFinish = false;

    virtual void MissionStart() = 0;
    virtual void StartMode() = 0;
    virtual void MissionComplete() = 0;
    void OnCreate() override;
    void Initialize(const InitData& initData) override;
    void OnDestroy() override;

    // The distance the car drives before the finish of SpawnFinish(lenght) is placed.
    static float FinishDistance(float lenght);

    host::Routine IERepeat(int count, float timeRange, Action spawn, Action OnDone);
    host::Routine IERepeatWithDaley(int count, float timeRange, Action spawn, Action OnDone);
    host::Routine IECallWithDelay(float delay, Action action);
    host::Routine IECallWithRoad(float delay, Action action);

protected:
    // Places the finish once the car has driven FinishDistance(lenght); once per mode.
    void SpawnFinish(float lenght);
    void FinishEvent();

    // A copy of `prefab` under the mode; a copy with a GameModeApplyer joins the mode's parts.
    template <class M> M& InstantiateMode(const M& prefab) {
        M& copy = host::Instantiate(prefab, &transform());
        if (auto* applyer = copy.object().template GetComponent<GameModeApplyer>())
            connectedModeApplyers.emplace_back(applyer);
        return copy;
    }

private:
    host::Routine WaitForPath(float distance);
    void CreateFinish();

    host::Event<>::Token gameStartToken_ = 0;
    bool subscribed_ = false;
};
