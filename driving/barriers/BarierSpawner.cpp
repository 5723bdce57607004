/*
 * Places one obstacle at a time on the road and removes it once the car is well past. Run arms the
 * timer, OnFrame decides when to place or remove, and PlaceBarier creates the obstacle and raises
 * the events. A null lastBarierObject means the road is free, while lastBarier outlives the
 * obstacle as the spot the next one is measured against.
 */
#include "driving/barriers/BarierSpawner.h"

#include "driving/effects/SpringboardEffect.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/road/Helper.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/Road.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

using host::Vector3;

void BarierSpawner::Initialize(const InitData& initData) {
    host::Log::Info("Initialize");
    indefeniteController = GameModeApplyer::Cast<IndefeniteController>(initData);
}

void BarierSpawner::Run(float time) {
    spawner.emplace();
    _barierTime = time;
    update = true;
}

void BarierSpawner::OnFrame() {
    if (!update) return;
    // The timer also runs while an obstacle stands, so after a slow pass the next one may come on
    // the frame after the removal.
    _barierTime -= host::Time::deltaTime();
    host::Transform* car = indefeniteController ? indefeniteController->Car() : nullptr;
    if (!lastBarierObject) {
        if (_barierTime >= 0 || !car || bariers.empty()) return;
        if (!(lastBarier.x < car->position().x + 10)) return;
        Road* road = indefeniteController->road();
        Vector3 pos, normal;
        RoadPrefab* piece = nullptr;
        if (!road || !road->GetNearPosition(pos, normal, piece)) return;
        // Squared distance: the new spot must lie more than about 3.16 units from the last
        // obstacle.
        if ((pos - lastBarier).SqrMagnitude() <= 10) return;
        PlaceBarier();
        // Set even if PlaceBarier placed nothing, so a failed try also waits three seconds.
        _barierTime = 3;
    } else if (car && car->position().x > lastBarierObject->position().x + 20) {
        host::Destroy(lastBarierObject->object());
        lastBarierObject = nullptr;
        // Its jump zone goes with it, so zones do not pile up along a long barrier road.
        if (lastHelper_) host::Destroy(*lastHelper_);
        lastHelper_ = nullptr;
    }
}

void BarierSpawner::OnDestroy() {
    if (lastBarierObject) host::Destroy(lastBarierObject->object());
    if (lastHelper_) host::Destroy(*lastHelper_);
    lastBarierObject = nullptr;
    lastHelper_ = nullptr;
}

void BarierSpawner::PlaceBarier() {
    host::Ref<SpawnItem> prefab = bariers[std::size_t(host::Random::Range(0, bariers.size()))];
    if (!prefab || !spawner) return;
    SpawnItem* item =
        spawner
            ->IECreateScoreOpening(*indefeniteController, *prefab, 1, Spawner::SpawnPlacement::RightOnRoad, 0,
                                   false, 4, {}, RoadItemType::barier)
            .First();
    if (!item) return;
    host::Transform& t = item->transform();
    t.SetLocalScale(t.localScale() * 0.8f);
    Vector3 p = t.position();
    Vector3 c = item->SpriteRenderer() ? item->SpriteRenderer()->bounds().center : p;
    // Shifts the item by its pivot-to-sprite-centre offset times its vertical scale: a centre 1
    // above the pivot at scale 0.8 lifts it by 0.8.
    t.SetPosition(p + (c - p) * t.localScale().y);
    lastBarierObject = t;
    lastBarier = t.position();
    barierSpawned.Raise(item);
    if (item->object().GetComponent<SpringboardEffect>() || !jumpHelper) return;
    host::SceneObject& zone =
        host::Instantiate(jumpHelper->object(), lastBarier, host::Quaternion::Identity());
    // Kept before the event and even without a Helper, so the zone is removed along with its
    // obstacle.
    lastHelper_ = zone;
    if (auto* helper = zone.GetComponent<Helper>()) HelperSpawned.Raise(helper);
}
