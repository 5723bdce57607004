#pragma once
#include "missions/shared/CallMissionBase.h"

namespace Taxi {

// The taxi's call mission: a call brings a passenger, the distance mission's end asks for
// the destination, and the delivery leads to the level's final gift.
class TaxiCall : public CallMissionBase {
public:
    void StartMode() override;
    void MissionStart() override;
    void CallPasanger();

protected:
    void CallMission() override;

private:
    host::Routine PlaceWhenFree();
};

} // namespace Taxi
