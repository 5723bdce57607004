/*
 * Copies the coin spawner template at creation and starts a bonus run on the copy with the mode;
 * the end of the run asks for the finish and raises OnComplete.
 */
#include "driving/modes/CoinCollectingMode.h"

#include "driving/coins/CoinSpawner.h"
#include "platform/core/Log.h"

void CoinCollectingMode::OnCreate() {
    CompleteGameMode::OnCreate();
    if (coinSpawner) coinSpawner = &InstantiateMode(*coinSpawner);
}

void CoinCollectingMode::StartMode() {
    if (!coinSpawner) {
        host::Log::Error(object().name + ": no coin spawner");
        return;
    }
    coinSpawner->SpawnMultipleBonuses(
        5, 3, [this] { MissionComplete(); }, [this] { OnOneSet(); });
}

void CoinCollectingMode::OnOneSet() {
    // A single round with range 3 waits 1.5 to 3 s before the two coins come.
    StartRoutine(IERepeat(
        1, 3,
        [this] {
            if (coinSpawner) coinSpawner->SpawnCoins(2);
        },
        nullptr));
}

void CoinCollectingMode::MissionComplete() {
    SpawnFinish(10);
    OnComplete.Raise();
}
