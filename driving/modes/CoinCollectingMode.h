#pragma once
#include "driving/modes/CompleteGameMode.h"

class CoinSpawner;

// Three bonus arcs of coins, and a row of two coins with each set.
class CoinCollectingMode : public CompleteGameMode {
public:
    host::Ref<CoinSpawner> coinSpawner; // a template, replaced by its copy at creation
    host::Event<> OnComplete;

    void OnCreate() override;
    void MissionStart() override {}
    void StartMode() override;
    void MissionComplete() override;
    void Initialize(const InitData& initData) override { CompleteGameMode::Initialize(initData); }

private:
    void OnOneSet();
};
