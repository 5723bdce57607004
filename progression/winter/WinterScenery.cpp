/*
 * Dresses scenery for the season and reacts to the player driving through it. ObjectWinterMode
 * reads WinterManager when it is enabled, so a later change of season shows only at the next
 * enabling. Without a manager it is not winter.
 */
#include "progression/winter/WinterScenery.h"

#include "kit/utility/TransformUtility.h"
#include "platform/core/SceneObject.h"
#include "progression/WinterManager.h"

using namespace host;

void ObjectWinterMode::FindRenderers() {
    if (spriteRenderer) return;
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (!spriteRenderer) renderer = GetComponent<Renderer>();
}

void ObjectWinterMode::OnStart() {
    FindRenderers();
}

void ObjectWinterMode::OnEnable() {
    // The first enabling comes before the start step: nothing may be filled in yet.
    if (!spriteRenderer && !renderer) FindRenderers();
    WinterManager* manager = WinterManager::Instance();
    bool winter = manager && manager->isWinter;
    Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (spriteRenderer) {
        // A missing picture for the season leaves the current one in place.
        Sprite pick = winter ? winterMode : normalMode;
        if (pick) spriteRenderer->sprite = pick;
        return;
    }
    if (renderer) renderer->SetEnabled(!winter);
    if (!first) return;
    first->object().SetActive(winter);
    // The child takes over the sorting order so that it is drawn at the same depth as the renderer
    // it replaces.
    if (winter && renderer)
        if (auto* shown = first->object().GetComponent<Renderer>())
            shown->sortingOrder = renderer->sortingOrder;
}

void Sugrob::OnTriggerEnter(Collider&) {
    // Lumps already destroyed are passed over.
    for (auto& lump : snow)
        if (lump) lump->SetType(BodyType::Dynamic);
}

void WinterModeNature::OnStart() {
    std::vector<Transform*> found;
    TransformUtility::FindAllWithTag("winter", &transform(), found);
    for (auto* t : found)
        t->object().SetActive(true);
}
