#pragma once
#include "driving/modes/CompleteGameMode.h"

class CoinSpawner;
class RoadProgress;
class ScoreController;
class SpawnItem;

// Coin sets, then a puzzle box at the end of a progress bar; its sub-game ends the level.
class ModeCompiler : public CompleteGameMode {
public:
    host::Ref<RoadProgress> roadProgress; // templates, replaced by their copies at creation
    host::Ref<ScoreController> scoreController;
    host::Ref<CoinSpawner> coinSpawner;
    host::Ref<SpawnItem> shapesGame; // authored: the puzzle box item

    void OnCreate() override;
    void MissionStart() override;
    void StartMode() override;
    void MissionComplete() override;
    void Initialize(const InitData& initData) override { CompleteGameMode::Initialize(initData); }

private:
    void OnOneSet();
};
