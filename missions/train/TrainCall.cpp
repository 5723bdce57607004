/*
 * Links the mission's steps through callbacks, so each step waits for the one before it. Without a
 * control provider the chain simply stops.
 */
#include "missions/train/TrainCall.h"

#include "driving/controls/IControllProvider.h"
#include "platform/core/Log.h"

void TrainCall::CallMission() {
    if (controllProvider) controllProvider->Call([this] { MissionStart(); });
}

void TrainCall::MissionStart() {
    StartDistanceMission([this](SpawnItem*) {
        if (!controllProvider) return;
        controllProvider->Mission([this](TakeIteam) {
            host::Log::Info("itemType");
            MissionComplete();
        });
    });
}
