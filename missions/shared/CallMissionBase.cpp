/*
 * Turns the authored mission and barrier templates into live instances on creation and then drives
 * those instances. TryCall polls the controls provider and hands over to the mode's own
 * CallMission once a call is allowed; StartDistanceMission starts the barrier road and adds the
 * mission, and MissionComplete adds the closing gift mission.
 */
#include "missions/shared/CallMissionBase.h"

#include "driving/controls/IControllProvider.h"
#include "platform/core/Log.h"
#include "progression/MapController.h"

void CallMissionBase::OnCreate() {
    CompleteGameMode::OnCreate();
    // The ref is overwritten with the instance, so later steps act on the live copy and leave the
    // template alone. An unset ref stays unset.
    if (auto* m = mission.get()) mission = &InstantiateMode(*m);
    if (auto* b = barier.get()) barier = &InstantiateMode(*b);
}

host::Routine CallMissionBase::TryCall(float firstWait) {
    if (firstWait > 0) co_await host::WaitSeconds{firstWait};
    while (true) {
        // Without a provider the loop just keeps polling.
        if (controllProvider && controllProvider->CanCall()) {
            CallMission();
            co_return;
        }
        co_await host::WaitSeconds{kPollSeconds};
    }
}

void CallMissionBase::StartDistanceMission(std::function<void(SpawnItem*)> missionEvent) {
    if (auto* b = barier.get()) b->RoadSart();
    if (auto* m = mission.get())
        m->AddMission(std::move(missionEvent), MapController::Mission(), MapController::Car());
    else
        host::Log::Error(object().name + ": no mission part");
}

void CallMissionBase::MissionComplete() {
    if (controllProvider) controllProvider->OnMissionComplete();
    ProgressGameEventIteam gift;
    gift.sceneIteamPrefab = finish;
    gift.type = ProgressEventType::Gift;
    if (auto* m = mission.get()) m->AddFinalMission(gift);
}
