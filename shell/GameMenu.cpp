/*
 * Moves a menu page sideways, with a one-second tween or, where the caller asks for no animation,
 * by setting its position at once. isMoving is the shared lock: a tweened move sets it and clears
 * it on arrival, and a tweened move that finds it set is dropped, not queued.
 */
#include "shell/GameMenu.h"

#include "platform/tween/Tween.h"

using namespace host;

namespace {
constexpr float kPageShift = 100;
constexpr float kSlideSeconds = 1;
} // namespace

void GameMenu::OnCreate() {
    if (gameMenuController) return;
    // The interface does not derive from Component, so the cast crosses over to the component that
    // implements it.
    if (auto* c = object().GetComponentInChildren<IGameMenuController>(true))
        gameMenuController = *dynamic_cast<Component*>(c);
}

IGameMenuController* GameMenu::controller() const {
    return dynamic_cast<IGameMenuController*>(gameMenuController.get());
}

bool GameMenu::isActive() const {
    auto* c = controller();
    return c && c->GetIsActive();
}

void GameMenu::Activate() {
    if (auto* c = controller()) c->SetIsActive(true);
}

void GameMenu::Deactivate() {
    if (auto* c = controller()) c->SetIsActive(false);
}

void GameMenu::MoveTo(float dx) {
    if (isMoving) return;
    isMoving = true;
    Ref<GameMenu> self(*this);
    // The target is relative: from x = 0 a left move ends at -100, and a right move from there
    // ends at 0.
    Tweens::MoveX(transform(), transform().position().x + dx, kSlideSeconds, [self] {
        if (auto* s = self.get()) s->isMoving = false;
    });
}

void GameMenu::MoveToLeft(bool animated) {
    if (animated) {
        MoveTo(-kPageShift);
        return;
    }
    Vector3 p = transform().position();
    transform().SetPosition({p.x - kPageShift, p.y, p.z});
    isMoving = false;
}

void GameMenu::MoveToRight() {
    MoveTo(kPageShift);
}

void GameMenu::MoveToMenuPosition(bool animated) {
    if (isMoving) return;
    isMoving = true;
    // The controller's Activate comes before the move, while SetIsActive(true) waits in arrived
    // until the page is in place.
    if (auto* c = controller()) c->Activate();
    Ref<GameMenu> self(*this);
    auto arrived = [self] {
        auto* s = self.get();
        if (!s) return;
        s->isMoving = false;
        s->Activate();
    };
    if (animated) {
        Tweens::MoveX(transform(), 0, kSlideSeconds, arrived);
        return;
    }
    Vector3 p = transform().position();
    transform().SetPosition({0, p.y, p.z});
    arrived();
}
