/*
 * Runs a game mode that fires bonus patterns and gifts along a driven distance. Initialize links
 * the scene's bar to the score controller, and StartMode sets up the events, starts the progress
 * and shows the bar.
 */
#include "driving/progress/ProgressbarController.h"

#include "driving/progress/ProgressbarInterface.h"
#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

void ProgressbarController::Initialize(const InitData& initData) {
    // The bar is a part of the scene, which the mode's template cannot name.
    if (scoreController && !scoreController->progress)
        scoreController->progress = host::FindComponent<ProgressbarInterface>(true);
    CompleteGameMode::Initialize(initData);
}

void ProgressbarController::StartMode() {
    host::Log::Info("StartMode");
    if (!roadProgress) return;
    host::Ref<ScoreController> score = scoreController;
    // Both cases must be registered before SetRoadEvent, which binds each item to its handler and
    // throws for a kind without one.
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
