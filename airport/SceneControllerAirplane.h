#pragma once
#include <memory>
#include <vector>

#include "airport/SceneControllerParty.h"
#include "kit/airport/DragebleObject.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Airplane {

// The cabin service: three seated passengers wish for a drink, then food, then a sleep mask,
// and the player drags each item from the tray to the one who wants it. After the last mask
// the landing party starts.
class SceneControllerAirplane : public host::Component {
public:
    // --- authored -----------------------------------------------------------------------
    // Each with the children "Cloud" (child 0 the picture), "Place" (one drop place per
    // course) and "Remen".
    std::vector<host::Ref<host::Transform>> animals;
    std::vector<host::Sprite> drinks;
    std::vector<host::Sprite> eat;
    std::vector<host::Sprite> sleep; // in passenger order
    std::vector<host::Ref<host::Transform>> animalRemens;
    std::vector<host::Sprite> sleepZ;
    host::Ref<host::Transform> sceneTransform; // holds "Circles" and "Places"
    host::Ref<host::SpriteRenderer> prefab;
    host::Sprite remenSprite;
    host::Ref<host::Transform> padnos;
    host::Ref<HowToPlayController> howToPlayController;
    host::Ref<SceneControllerParty> sceneControllerParty;

    // --- run-time -----------------------------------------------------------------------
    std::vector<std::shared_ptr<DrugObjects>> drugObjects;
    int number = 0;
    int level = 0;
    bool isSleep = false;
    DragebleObject::Places currentPlaces;
    host::Ref<host::Transform> circles;
    host::Ref<host::Transform> pl;
    bool showed = false;
    int remens = 0;
    int click = 0;

    void SetCloud(std::vector<host::Sprite>& sprites);
    bool ConditionThis(host::Transform& place, host::Transform& item);
    void ConditionAction(host::Transform& place, host::Transform& item);
    // The belt course: each passenger's belt is closed in a close-up, then the drinks come.
    // Nothing starts it.
    void SetRemen();
    void GetRementScan();

    void OnStart() override;
    void OnFrame() override;
    void OnAppFocus(bool focus) override;

private:
    host::Routine IERemen(int k, host::Ref<host::Transform> remen);
    void OnRemenPressed(int k);
    void ShowHint();
    void AimHint(host::Transform& item, host::Transform& place);
    void FindTray();
};

} // namespace Airplane
