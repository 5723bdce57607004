#include "driving/progress/ProgressbarController.h"

#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include "platform/core/Log.h"

void ProgressbarController::StartMode() {
    host::Log::Info("StartMode");
    if (!roadProgress) return;
    host::Ref<ScoreController> score = scoreController;
    roadProgress->AddEventCase(
        [score](SpawnItem* item) {
            if (score) score->CreateProgressPatern(item);
        },
        ProgressEventType::RoadBonusPatern);
    roadProgress->AddEventCase(
        [score](SpawnItem* item) {
            if (score) score->GiftPatern(item);
        },
        ProgressEventType::Gift);
    roadProgress->SetRoadEvent(gameEventIteams);
    roadProgress->StartProgress(1000);
    if (scoreController) scoreController->ShowProgressBar();
}
