#pragma once
#include "driving/modes/CompleteGameMode.h"
#include "platform/math/Vector3.h"

class CoinSpawner;

// Three bonus arcs of coins, with trailing coins behind the car for a short while.
class BonusModeComplier : public CompleteGameMode {
public:
    host::Ref<CoinSpawner> coinSpawner; // authored
    host::Vector3 lastCoinPosition;

    void MissionStart() override {}
    void StartMode() override;
    void MissionComplete() override;
    void Initialize(const InitData& initData) override { CompleteGameMode::Initialize(initData); }
};
