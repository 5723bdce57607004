#pragma once
#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include <vector>

#include "driving/modes/CompleteGameMode.h"
#include "driving/progress/ProgressGameEventIteam.h"
#include "platform/core/Ref.h"

// The progress-bar game mode: bonus patterns along a length of 1000 and a gift at the end.
class ProgressbarController : public CompleteGameMode {
public:
    std::vector<ProgressGameEventIteam> gameEventIteams; // authored
    host::Ref<RoadProgress> roadProgress;                // authored
    host::Ref<ScoreController> scoreController;          // authored

    void Initialize(const InitData& initData) override;
    void StartMode() override;
    void MissionStart() override {}
    void MissionComplete() override {}
};
