#pragma once
#include "missions/shared/CallMissionBase.h"

// The train's call mission: a call starts the distance mission, its end starts the train's
// job, and whatever the train reports next ends the level.
class TrainCall : public CallMissionBase {
public:
    void StartMode() override { StartRoutine(TryCall(0)); }
    void MissionStart() override;
    void CallPasanger() {}

protected:
    void CallMission() override;
};
