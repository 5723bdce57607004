/*
 * Starts the obstacle spawner when the road starts and answers its two events: an obstacle gets
 * coins, and a jump zone shows the jump button on entry and hides it on exit. Initialize must run
 * before zones spawn, because each zone's handlers keep the provider held at that moment. A
 * repeated RoadSart restarts the spawner without hooking its events again.
 */
#include "driving/barriers/BarierRoadMode.h"

#include "driving/barriers/BarierSpawner.h"
#include "driving/coins/CoinSpawner.h"
#include "driving/controls/IControllProvider.h"
#include "driving/controls/IControlls.h"
#include "driving/effects/SpringboardEffect.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/road/Helper.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/math/Random.h"

void BarierRoadMode::Initialize(const InitData& initData) {
    SceneController* runner = GameModeApplyer::Cast<SceneController>(initData);
    IControlls* panel = runner ? runner->controlls.get() : nullptr;
    controllProvider = dynamic_cast<IControllProvider*>(panel);
}

void BarierRoadMode::RoadSart() {
    if (!barierSpawner) return;
    // The template goes in before Run, since the spawner makes no zone without it.
    barierSpawner->AddHelper(helper.get());
    barierSpawner->Run(5);
    // Once: a second start must not double the coins and the button toggles.
    if (subscribed_) return;
    subscribed_ = true;
    barierSpawner->HelperSpawned.Add(*this, [this](Helper* h) { OnHelperSpawned(h); });
    barierSpawner->barierSpawned.Add(*this, [this](SpawnItem* item) { OnBarierSpawned(item); });
}

void BarierRoadMode::OnHelperSpawned(Helper* zone) {
    if (!zone) return;
    host::Ref<IControllProvider> provider = controllProvider;
    zone->Enter.Add(*this, [provider] {
        if (provider) provider->ShowJumpButton();
    });
    zone->Exit.Add(*this, [provider] {
        if (provider) provider->HideJumpButton();
    });
}

void BarierRoadMode::OnBarierSpawned(SpawnItem* item) {
    if (!item || !coinSpawner) return;
    if (auto* board = item->object().GetComponent<SpringboardEffect>()) {
        // A springboard's coins follow the points it supplies; other obstacles get theirs above
        // their own position.
        coinSpawner->SpawnCoinsByPoints(board->GetPoints(10));
    } else {
        coinSpawner->SpawnCoinsAbove(item->transform().position(), host::Random::Range(1, 5));
    }
}
