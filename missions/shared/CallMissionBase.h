#pragma once
#include "driving/barriers/BarierRoadMode.h"
#include "driving/modes/CompleteGameMode.h"
#include "driving/progress/Mission.h"
#include "driving/progress/ProgressGameEventIteam.h"
#include "driving/taking/TakeIteam.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// What the three call missions share: their two parts, the poll for a free car and the
// final mission. Each mode answers its own steps.
class CallMissionBase : public CompleteGameMode {
public:
    static constexpr float kPollSeconds = 3;

    host::Ref<::Mission> mission;     // authored template; its instance once created
    host::Ref<BarierRoadMode> barier; // authored template; its instance once created

    void OnCreate() override;
    // Shows the Action button again and starts the final mission with the level's gift.
    void MissionComplete() override;

protected:
    // Tests at once (after `firstWait` seconds of game time), then every 3 s, until the car
    // is free; then offers the call once.
    host::Routine TryCall(float firstWait);
    virtual void CallMission() = 0;
    // The barrier road and the distance mission with `missionEvent` at its end.
    void StartDistanceMission(std::function<void(SpawnItem*)> missionEvent);
};
