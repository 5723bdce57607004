/*
 * Declares the mode that links an obstacle spawner to coins and the jump button; RoadSart does
 * nothing until a spawner is set.
 */
#pragma once
#include "driving/barriers/BarierSpawner.h"
#include "driving/coins/CoinSpawner.h"
#include "driving/controls/IControllProvider.h"
#include "driving/road/Helper.h"
#include "driving/scene/IInitable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpawnItem;

// A barrier road: obstacles with jump zones and stars over them.
class BarierRoadMode : public host::Component, public IInitable {
public:
    host::Ref<BarierSpawner> barierSpawner; // authored
    host::Ref<Helper> helper;               // authored: the jump-zone template
    // Filled by Initialize; stays null when the scene's controls do not implement
    // IControllProvider, and jump zones then show no button.
    host::Ref<IControllProvider> controllProvider;
    host::Ref<CoinSpawner> coinSpawner; // authored

    void Initialize(const InitData& initData) override;
    void RoadSart();
    void RoadSart(int) { RoadSart(); }
    BarierSpawner* GetBarierSpawner() const { return barierSpawner.get(); }

private:
    void OnHelperSpawned(Helper* helper);
    void OnBarierSpawned(SpawnItem* item);
    bool subscribed_ = false;
};
