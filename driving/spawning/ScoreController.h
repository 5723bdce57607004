#pragma once
#include "driving/camera/CameraFollowController.h"
#include "driving/controls/IControlls.h"
#include "driving/progress/ProgressbarInterface.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include <optional>

#include "driving/scene/IInitable.h"
#include "driving/spawning/Spawner.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Collectable;
class SpawnItem;

// Turns progress events into item patterns and gifts, and stages the gift presentation
// before handing over to the scene runner.
class ScoreController : public host::Component, public IInitable {
public:
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<CameraFollowController> cameraFollow;
    host::Ref<IControlls> controlls;
    host::Ref<ProgressbarInterface> progress; // authored
    std::optional<Spawner> spawner;           // made when the component starts
    Spawner::SpawnPlacement placement = Spawner::SpawnPlacement::RightOnRoad; // authored
    bool collectedGift = false;
    host::Ref<SceneController> sceneController;
    bool autoRoadConnect = true;
    bool isActive = false;

    void Initialize(const InitData& initData) override;
    void GiftPatern(SpawnItem* spawnItem);
    void CreatePatern(SpawnItem* spawnItem);
    void CreatePatern(SpawnItem* spawnItem, int count, host::Vector3 offset);
    void CreateProgressPatern(SpawnItem* spawnItem);
    void ChangePlacementType(Spawner::SpawnPlacement spawnPlacement) { placement = spawnPlacement; }
    void OnGiftCollect(Collectable* collectable);
    void OnFinalCollect(Collectable* collectable);
    void ShowProgressBar();

    void OnStart() override;
    void OnDestroy() override;

private:
    void HideProgressBar();
    // Stages the show; false when an earlier gift of this controller was already shown.
    bool PresentGift(Collectable* collectable, bool final);
    Spawner& spawnerRef();
};
