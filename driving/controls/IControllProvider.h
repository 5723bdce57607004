#pragma once
#include <functional>

#include "driving/taking/TakeIteam.h"

// What a game mode asks of a vehicle's control panel. ControllsBase<T> answers the base
// operations (Jump to Mission); each vehicle panel answers the first five.
class IControllProvider {
public:
    using TriggerCallback = std::function<void(TakeIteam)>;
    using Action = std::function<void()>;

    virtual ~IControllProvider() = default;
    virtual void Signal() = 0;
    virtual void Siren() = 0;
    virtual void Dance() = 0;
    virtual void Tuning() = 0;
    virtual void Wash() = 0;
    virtual void Jump() = 0;
    virtual void ShowJumpButton() = 0;
    virtual void HideJumpButton() = 0;
    // Crossed on purpose: place puts a character to pick up, charecter a drop-off place.
    virtual void PlaceIteam(RoadItemType iteamType) = 0;
    virtual void PlaceIteam(RoadItemType iteamType, TriggerCallback OnTriggerCallback) = 0;
    virtual void Call(Action action) = 0;
    virtual bool CanCall() = 0;
    virtual void OnMissionComplete() = 0;
    virtual void Mission(TriggerCallback OnTriggerCallback) = 0;
};
