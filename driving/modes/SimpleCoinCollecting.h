#pragma once
#include "driving/modes/CompleteGameMode.h"

class CoinSpawner;

// Coins near the car, one every stretch of road; the finish follows the last.
class SimpleCoinCollecting : public CompleteGameMode {
public:
    host::Ref<CoinSpawner> coinSpawner; // a template, replaced by its copy at creation
    host::Event<> OnComplete;

    void OnCreate() override;
    void MissionStart() override {}
    void StartMode() override;
    void MissionComplete() override;
    void Initialize(const InitData& initData) override { CompleteGameMode::Initialize(initData); }

    // How many coins a level places, and the road between two of them.
    static int CoinCount();
    static float CoinSpacing();

private:
    host::Routine NearCoins();
};
