/*
 * Starts the barrier road with the mode and counts the barriers its spawner reports; once the
 * count passes the map's value, the finish is requested.
 */
#include "driving/modes/BarierModeCollected.h"

#include "driving/barriers/BarierRoadMode.h"
#include "driving/barriers/BarierSpawner.h"
#include "driving/road/Helper.h" // before the spawner, which hands out Helper refs inline
#include "platform/core/Log.h"
#include "progression/MapPresenter.h"

void BarierModeCollected::StartMode() {
    if (!barierRoadMode) {
        host::Log::Error(object().name + ": no barrier road");
        return;
    }
    barierRoadMode->RoadSart();
    if (BarierSpawner* spawner = barierRoadMode->GetBarierSpawner())
        spawner->barierSpawned.Add(*this, [this](SpawnItem*) { OnBarierSpawned(); });
}

void BarierModeCollected::OnBarierSpawned() {
    ++count;
    // Later barriers pass this test too and call MissionComplete again; SpawnFinish ignores them
    // once spawningFinish is set.
    if (MapPresenter::GetParaboledValue(10) < float(count)) MissionComplete();
}

void BarierModeCollected::MissionComplete() {
    SpawnFinish(10);
}
