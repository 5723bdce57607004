/*
 * Starts two things side by side: a bonus run on the coin spawner, whose end callback asks for the
 * finish, and a repeated check that adds a coin as the car advances.
 */
#include "driving/modes/BonusModeComplier.h"

#include "driving/coins/CoinSpawner.h"
#include "driving/road/IndefeniteController.h"
#include "platform/core/Log.h"

void BonusModeComplier::StartMode() {
    if (!coinSpawner) {
        host::Log::Error(object().name + ": no coin spawner");
        return;
    }
    coinSpawner->SpawnMultipleBonuses(
        5, 3, [this] { MissionComplete(); }, [] {});
    // The 50 waits of 0.05 to 0.1 s each add up to about 2.5 to 5 s of checks.
    StartRoutine(IERepeat(
        50, 0.1f,
        [this] {
            host::Transform* car = indefeniteController ? indefeniteController->Car() : nullptr;
            if (!car || !coinSpawner) return;
            if (car->position().x > lastCoinPosition.x + 3) {
                coinSpawner->SpawnCoins(1);
                lastCoinPosition = car->position();
            }
        },
        nullptr));
}

void BonusModeComplier::MissionComplete() {
    SpawnFinish(10);
}
