#pragma once
#include "missions/shared/CallMissionBase.h"

// The fire engine's call mission: a call starts the distance mission, its end sends the
// engine to work, and the reported job either starts another mission or ends the level.
class FireCall : public CallMissionBase {
public:
    RoadItemType continueMission = RoadItemType::None;      // authored
    RoadItemType completeMission = RoadItemType::charecter; // authored

    void StartMode() override { StartRoutine(TryCall(kPollSeconds)); }
    void MissionStart() override;
    void CallPasanger() {}

protected:
    void CallMission() override;
};
