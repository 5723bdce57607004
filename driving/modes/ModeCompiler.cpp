/*
 * Runs a level in two stages. StartMode begins a bonus run on the coin spawner, and the end of
 * that run calls MissionStart, which registers a handler for the Mission event and starts the road
 * progress. The handler places the puzzle box, whose OnGameDone leads to MissionComplete and so to
 * the finish. If the coin spawner or the road progress is absent, the mode logs it and goes
 * straight to the next stage.
 */
#include "driving/modes/ModeCompiler.h"

#include "driving/coins/CoinSpawner.h"
#include "driving/progress/ProgressGameEventIteam.h"
#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Log.h"
#include "progression/MapPresenter.h"
#if __has_include("progression/PuzzleBox.h")
#include "progression/PuzzleBox.h"
// Defined only when the header exists, so that the handler in MissionStart compiles without the
// PuzzleBox type.
#define VROOM_HAS_PUZZLE_BOX 1
#endif

void ModeCompiler::OnCreate() {
    // The base call comes first because it empties the list of connected parts, to which the
    // copies below may be added.
    CompleteGameMode::OnCreate();
    host::Log::Info("StarCreation");
    if (roadProgress) roadProgress = &InstantiateMode(*roadProgress);
    if (scoreController) scoreController = &InstantiateMode(*scoreController);
    if (coinSpawner) coinSpawner = &InstantiateMode(*coinSpawner);
}

void ModeCompiler::StartMode() {
    if (!coinSpawner) {
        host::Log::Error(object().name + ": no coin spawner");
        MissionStart();
        return;
    }
    coinSpawner->SpawnMultipleBonuses(
        5, 3, [this] { MissionStart(); }, [this] { OnOneSet(); });
}

void ModeCompiler::OnOneSet() {
    // One round with range 3: the two coins come 1.5 to 3 s after the set is reported.
    StartRoutine(IERepeat(
        1, 3,
        [this] {
            if (coinSpawner) coinSpawner->SpawnCoins(2);
        },
        nullptr));
}

void ModeCompiler::MissionStart() {
    host::Log::Info("MissionStart");
    if (!roadProgress) {
        host::Log::Error(object().name +
                         ": no road progress for the puzzle box; the level goes on to its finish");
        MissionComplete();
        return;
    }
    // The handler is registered before SetEvent and StartProgress, so it is in place however early
    // the event comes.
    roadProgress->AddEventCase(
        [this](SpawnItem* item) {
            host::Log::Info("MissionStart PuzzleBox");
            // This runs long after the check above, so the road progress may have been destroyed
            // by now.
            if (!roadProgress) return;
#ifdef VROOM_HAS_PUZZLE_BOX
            PuzzleBox* box = item ? roadProgress->SpawnIteam<PuzzleBox>(*item) : nullptr;
            if (!box) {
                // Without a box nothing would ever complete the mission: go on to the finish.
                host::Log::Error(object().name +
                                 ": no puzzle box could be placed; the level goes on to its finish");
                MissionComplete();
                return;
            }
            box->OnGameDone.Add(*this, [this] { MissionComplete(); });
#else
            if (!item) return;
            roadProgress->SpawnIteam<SpawnItem>(*item);
            host::Log::Error(object().name + ": puzzle boxes are not available in this build");
#endif
        },
        ProgressEventType::Mission);
    roadProgress->SetEvent(ProgressGameEventIteam{nullptr, shapesGame, ProgressEventType::Mission});
    roadProgress->StartProgress(MapPresenter::GetParaboledValue(100));
}

void ModeCompiler::MissionComplete() {
    SpawnFinish(10);
}
