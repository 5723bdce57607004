/*
 * Puts one event at a time on a RoadProgress: the mission step, and later the final gift. Each of
 * the two calls registers a handler for its kind, sets the event, switches the bar and then starts
 * the distance run. The handler has to come before the event, because RoadProgress looks it up
 * when the event is set.
 */
#include "driving/progress/Mission.h"

#include "driving/progress/ProgressbarInterface.h"
#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include "platform/core/Host.h"
#include "progression/MapPresenter.h"

void Mission::OnCreate() {
    // The bar is a part of the scene, which the mission's template cannot name.
    if (!progressbarInterface) progressbarInterface = host::FindComponent<ProgressbarInterface>(true);
    if (scoreController && !scoreController->progress) scoreController->progress = progressbarInterface;
    if (progressbarInterface) progressbarInterface->HideProgressbar(true);
    if (scoreController) scoreController->isActive = false;
}

void Mission::AddMission(std::function<void(SpawnItem*)> missionEvent, host::Sprite missionIcon,
                         host::Sprite carIcon) {
    if (!roadProgress) return;
    // The handler captures these refs instead of the mission itself, and checks each again when
    // the event fires.
    host::Ref<ProgressbarInterface> bar = progressbarInterface;
    host::Ref<ScoreController> score = scoreController;
    roadProgress->AddEventCase(
        [missionEvent = std::move(missionEvent), bar, score](SpawnItem* item) {
            if (missionEvent) missionEvent(item);
            if (bar) bar->HideProgressbar(true);
            if (score) score->isActive = false;
        },
        ProgressEventType::Mission);
    // Only the picture is replaced; the authored type must have a registered case, or SetEvent
    // throws.
    gameEventIteam.eventSprite = std::move(missionIcon);
    if (progressbarInterface) progressbarInterface->SetCar(std::move(carIcon));
    roadProgress->SetEvent(gameEventIteam);
    if (scoreController) scoreController->isActive = true;
    if (progressbarInterface) progressbarInterface->ShowProgressbar(true);
    StartMission();
}

void Mission::StartMission() {
    if (roadProgress) roadProgress->StartProgress(MapPresenter::GetParaboledValue(100));
}

void Mission::AddFinalMission(const ProgressGameEventIteam& finalItem) {
    if (!roadProgress) return;
    host::Ref<ScoreController> score = scoreController;
    roadProgress->AddEventCase(
        [score](SpawnItem* item) {
            if (score) score->GiftPatern(item);
        },
        ProgressEventType::Gift);
    roadProgress->SetEvent(finalItem);
    // Passing false moves the bar away at once instead of sliding it; the progress itself still
    // runs towards the gift.
    if (progressbarInterface) progressbarInterface->HideProgressbar(false);
    StartMission();
}
