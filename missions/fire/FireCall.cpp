/*
 * Chains callbacks: the provider's Call leads to MissionStart, AddMission's callback leads to the
 * provider's Mission, and the item type reported there decides whether MissionStart runs again.
 */
#include "missions/fire/FireCall.h"

#include "driving/controls/IControllProvider.h"
#include "platform/core/Log.h"
#include "progression/MapController.h"

void FireCall::CallMission() {
    if (controllProvider) controllProvider->Call([this] { MissionStart(); });
}

void FireCall::MissionStart() {
    if (auto* b = barier.get()) b->RoadSart();
    if (auto* m = mission.get())
        m->AddMission(
            [this](SpawnItem*) {
                host::Log::Info("Mission :");
                if (!controllProvider) return;
                // A type matching neither field changes nothing; with the header's defaults,
                // charecter leads to MissionComplete.
                controllProvider->Mission([this](TakeIteam iteam) {
                    if (iteam.itemType == continueMission)
                        MissionStart();
                    else if (iteam.itemType == completeMission)
                        MissionComplete();
                });
            },
            MapController::Mission(), MapController::Car());
    else
        host::Log::Error(object().name + ": no mission part");
}
