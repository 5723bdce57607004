/*
 * Declares the X-ray station's component: authored templates and sprites, a bag picture and end
 * callback set from outside, and the run-time state of the belt. That state is public, and the
 * scripted player steers by it. It reads level as the count of finds, takes the front of
 * drugObjects as the sample on offer, and drags it to an entry of scanerIteams whose object has
 * the same name. It does nothing while updateSkip is set or drugObjects is empty.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "kit/airport/DragebleObject.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Airplane {

struct GameTable {
    std::vector<host::Sprite> sprite;
    std::vector<host::Sprite> Hidensprite;
    host::Sprite Objsprite;
};

// The bag X-ray: the head sweeps the suitcase, then the player matches three samples to
// their silhouettes on a looping belt.
class SceneControllerScaner : public host::Component {
public:
    // --- authored -----------------------------------------------------------------------
    host::Ref<host::Transform> isCorrentPrefab;
    host::Ref<host::Transform> isWrongPrefab;
    host::Ref<host::Transform> scaner;
    host::Ref<host::Transform> squereScaner;
    host::Ref<host::Transform> chemadan;
    host::Ref<host::Transform> places;
    host::Ref<host::Transform> placesTrans;
    host::Ref<host::SpriteRenderer> prefab;
    std::vector<GameTable> gameTables;
    host::Ref<host::Transform> hideIteamPrefab;
    std::vector<host::Sprite> scunIteams;
    host::Ref<HowToPlayController> howToPlayController;

    // --- set by the conductor -----------------------------------------------------------
    host::Sprite bagSprite;
    // Empty until assigned, and calling an empty std::function throws, so it must be set or tested
    // first.
    std::function<void()> endAction;

    // --- run-time -----------------------------------------------------------------------
    int level = 0;
    std::vector<std::shared_ptr<DrugObjects>> drugObjects;
    std::vector<host::Sprite> hidenIteamsSprite;
    std::vector<host::Sprite> scanCorrentIteams;
    // The scripted player skips null entries and those without a child. With a sample starting at
    // x 83, a silhouette at 84.5 is near enough to drag to; one at 85 is not.
    std::vector<host::Ref<host::Transform>> scanerIteams;
    host::Ref<host::Transform> lastItem;
    bool updateSkip = false;
    float speed = 3.2f;

    // The strip of world x the sample is kept in while a hint hand is attached.
    float stripMinX = 77;
    // The defaults give a strip 12 units wide, centred on x 83.
    float stripMaxX = 89;

    void StartScun();
    bool ConditionThis(host::Transform& place, host::Transform& piece);
    void ConditionAction(host::Transform& silhouette, host::Transform& sample);
    void DeleteAll(bool all);

    void OnFrame() override;
    void OnAppFocus(bool focus) override;

private:
    host::Routine Scan();
    host::Routine SceneStart();
    void OpenBelt();
    void BuildBelt();
    void CreateSample();
    void BeltStep(host::Transform& item);
    void SilhouetteCheck(host::Transform& silhouette);
    void Mark(const host::Ref<host::Transform>& prefab, host::Vector3 at);
    host::Vector3 Origin() const;
    host::Transform* Find(const std::string& name) const;
};

} // namespace Airplane
