/*
 * Places coins near the car as it drives, then asks for the finish and raises OnComplete.
 * NearCoins does this in one routine: it fixes the coin count at the start, then waits before each
 * coin until the car has covered the spacing.
 */
#include "driving/modes/SimpleCoinCollecting.h"

#include <cmath>

#include "driving/coins/CoinSpawner.h"
#include "driving/road/IndefeniteController.h"
#include "platform/core/Log.h"
#include "progression/MapPresenter.h"

int SimpleCoinCollecting::CoinCount() {
    // The fraction is dropped: a map value of 12.9 gives 12 coins.
    return int(std::floor(MapPresenter::GetParaboledValue(30)));
}
float SimpleCoinCollecting::CoinSpacing() {
    return MapPresenter::GetParaboledValue(15);
}

void SimpleCoinCollecting::OnCreate() {
    CompleteGameMode::OnCreate();
    if (coinSpawner) coinSpawner = &InstantiateMode(*coinSpawner);
}

void SimpleCoinCollecting::StartMode() {
    StartRoutine(NearCoins());
}

host::Routine SimpleCoinCollecting::NearCoins() {
    auto carX = [this]() -> float {
        // Without a road or a car the position reads as 0, so NearCoins can keep polling without a
        // null access.
        host::Transform* car = indefeniteController ? indefeniteController->Car() : nullptr;
        return car ? car->position().x : 0;
    };
    int coins = CoinCount();
    float recorded = carX();
    for (int i = 0; i < coins; ++i) {
        float spacing = CoinSpacing();
        while (carX() - recorded < spacing)
            co_await host::NextFrame{};
        // The next stretch starts at the car's real position: with a spacing of 15, a coin placed
        // at 15.4 puts the next at 30.4 or later.
        recorded = carX();
        if (coinSpawner) coinSpawner->SpawnCoinNear(1);
    }
    MissionComplete();
}

void SimpleCoinCollecting::MissionComplete() {
    SpawnFinish(10);
    OnComplete.Raise();
}
