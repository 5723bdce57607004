/*
 * Recolours the car body with a short reveal. A tap reaches Selector, which turns the tapped menu
 * sprite into a colour record and starts a routine. The routine lays the old picture over the
 * body, changes the body through CarDesign, shrinks the mask pieces and destroys both helpers. It
 * shares ownership of the design, and tests its scene refs again after each wait.
 */
#include "workshop/tuning/ColorChange.h"

#include <memory>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"

using host::Ref;
using host::Transform;
using host::Vector3;

ColorChange::ColorChange(host::Transform* maskPrefab, host::Transform* lock,
                         std::vector<host::Sprite> colorItems, host::Transform& menuParent,
                         SceneButton& button, host::Component& owner)
    : TuningTab(std::move(colorItems), lock, menuParent, button, owner), colorChangeMaskPrefab(maskPrefab) {
    tunningButton = TunningButton::color;
    // Called here because MenuName would not yet resolve to this class inside the base
    // constructor.
    CreateMenu();
}

namespace {
// Shows the new colour on the body under a masked copy of the old one, whose mask pieces
// shrink away.
host::Routine ChangeColor(std::shared_ptr<CarDesign> design, Ref<Transform> maskPrefab,
                          Ref<host::Component> mono, host::Sprite colour) {
    host::SpriteRenderer* body = design->body.get();
    if (!body) co_return;
    host::SceneObject& fake = host::SceneObject::Create("FakeBody");
    auto& old = fake.AddComponent<host::SpriteRenderer>();
    // The old look must be copied before SetCurrentState replaces the sprite on this same
    // renderer.
    old.sprite = body->sprite;
    old.sortingLayerName = body->sortingLayerName;
    old.sortingOrder = body->sortingOrder + 1;
    old.maskInteraction = host::SpriteMaskInteraction::VisibleInsideMask;
    fake.transform().SetPosition(body->transform().position());
    // The copy is created without a parent, so the body's world scale becomes its local scale.
    fake.transform().SetLocalScale(body->transform().lossyScale());
    Ref<Transform> fakeBody(fake.transform());

    // Handing the current wheels back keeps them as they are; only the body changes.
    design->SetCurrentState(design->currentState.wheels, std::move(colour));

    Ref<Transform> mask;
    std::vector<host::RoutineHandle> shrinking;
    if (Transform* prefab = maskPrefab.get(); prefab && mono) {
        host::SceneObject& copy =
            host::Instantiate(prefab->object(), fakeBody->position(), host::Quaternion::Identity());
        copy.SetActive(true); // the template is kept inactive
        mask = copy.transform();
        Animation::AnimationController animation;
        const std::vector<Transform*> pieces = copy.transform().children();
        for (Transform* piece : pieces)
            shrinking.push_back(animation.ScaleMove(*mono, *piece, Vector3::zero(), 1));
    }

    // The old picture goes after this wait whether or not a mask was made.
    co_await host::WaitSeconds{0.1f};
    if (Transform* t = fakeBody.get()) host::Destroy(t->object());

    // A shrunk mask still costs a coverage test on every pixel it spans, and every tap makes
    // one: drop it once its pieces are gone.
    for (auto& piece : shrinking)
        while (piece.Running())
            co_await host::NextFrame{};
    if (Transform* t = mask.get()) host::Destroy(t->object());
}
} // namespace

void ColorChange::Selector(int index) {
    if (index < 0 || std::size_t(index) >= sprites.size() || !carDesign || !mono) return;
    CarColor colour = carObject ? carObject->GetColor(sprites[std::size_t(index)]) : CarColor{};
    mono->StartRoutine(ChangeColor(carDesign, colorChangeMaskPrefab, mono, colour.carColorSprite));
}

void ColorChange::CreateMenu() {
    // Six buttons to a row, the middle ones lifted by up to 1 above the ends.
    CreateMenu(3, 3.5f, 1, 6, -0.5f, 1);
}
