#pragma once
#include "driving/modes/CompleteGameMode.h"

class BarierRoadMode;

// Counts the barriers of the barrier road; the finish follows once enough have come.
class BarierModeCollected : public CompleteGameMode {
public:
    host::Ref<BarierRoadMode> barierRoadMode; // authored
    int count = 0;

    void MissionStart() override {}
    void StartMode() override;
    void MissionComplete() override;
    void Initialize(const InitData& initData) override { CompleteGameMode::Initialize(initData); }

private:
    void OnBarierSpawned();
};
