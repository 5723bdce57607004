#pragma once
#include "driving/road/Helper.h"
#include "driving/road/IndefeniteController.h"
#include "driving/spawning/SpawnItem.h"
#include <optional>
#include <vector>

#include "driving/scene/IInitable.h"
#include "driving/spawning/Spawner.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

// Keeps one obstacle at a time on the road ahead of the car, each with a jump zone unless
// it is a springboard.
class BarierSpawner : public host::Component, public IInitable {
public:
    host::Ref<IndefeniteController> indefeniteController;
    std::optional<Spawner> spawner;            // made by Run
    host::Ref<Helper> jumpHelper;              // the jump-zone template
    std::vector<host::Ref<SpawnItem>> bariers; // authored
    host::Ref<host::Transform> lastBarierObject;
    float _barierTime = 0;
    host::Vector3 lastBarier;
    bool update = false;
    host::Event<Helper*> HelperSpawned;
    host::Event<SpawnItem*> barierSpawned;

    void Initialize(const InitData& initData) override;
    void Run(float time);
    void Stop() { update = false; }
    void AddHelper(Helper* helper) { jumpHelper = helper; }

    void OnFrame() override;
    // The obstacle still on the road and its zone go with the spawner: a zone nobody answers
    // would stand the car before its barrier with no jump to offer.
    void OnDestroy() override;

private:
    void PlaceBarier();
    host::Ref<host::SceneObject> lastHelper_; // the jump zone of the obstacle on the road
};
