/*
 * Interrupts the road game to play the sub-game of a puzzle box. Collecting the box shrinks it,
 * stops the road and slides the camera aside; at the end of the slide a copy of the sub-game opens
 * in front of the camera. The copy's OnDone leads to OnGameEnd, which resumes the road. Both
 * callbacks hold the box by Ref and resume the road themselves if the box is gone.
 */
#include "progression/PuzzleBox.h"

#include <cstddef>

#include "driving/scene/SceneController.h"
#include "kit/sound/AudioManager.h"
#include "kit/tweens/AnimationSet.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

using host::Ref;
using host::Vector3;

namespace {

void PlaySound(int index) {
    if (AudioManager* sound = AudioManager::instance().get()) sound->PlayByIndex(index);
}

void ResumeRoadGame() {
    SceneController* runner = host::FindComponent<SceneController>();
    if (!runner) {
        host::Log::Error("PuzzleBox: no scene runner to resume");
        return;
    }
    runner->ResumeGame();
    runner->ShowControlls();
}

// The copy of `original` at `position`, and its component at the same place as `component`.
SubGame& Copy(const SubGame& component, const Vector3& position) {
    const host::SceneObject& source = component.object();
    std::size_t index = 0;
    // Needs no end test, because a component is in the list of its own object.
    while (source.components()[index].get() != &component)
        ++index;
    host::SceneObject& copy = host::Instantiate(source, position, source.transform().localRotation());
    // Relies on the copy listing its components in the same order as the source; the cast itself
    // checks nothing.
    return static_cast<SubGame&>(*copy.components()[index]);
}

} // namespace

void SubGame::GameEnd() {
    if (!OnDone.Empty()) OnDone.Raise();
}

void PuzzleBox::Collect(Collector* collector) {
    if (isCollected) return;
    CollectableWithAnimator::Collect(collector);
    SetGame(game.get());
    PlaySound(6);
}

void PuzzleBox::Hide() {
    // Switched off first, since a running animator could overwrite the scale that the tween is
    // shrinking.
    if (animator) animator->SetEnabled(false);
    AnimationSet().ScaleMove(transform(), Vector3::zero(), 0.1f, EaseType::SineOut);
}

void PuzzleBox::SetGame(SubGame* subGame) {
    Hide();
    Ref<PuzzleBox> self(this);
    Ref<SubGame> gameTemplate(subGame);
    host::Camera* camera = host::Camera::main();
    if (camera) {
        host::Transform& view = camera->transform();
        // Stored before the slide; OpenGame falls back on it if there is no main camera by then.
        position = view.position();
        AnimationSet().MoveTo(view, position + view.right() * 20, 1, EaseType::CircOut, [self, gameTemplate] {
            if (self) {
                self->OpenGame(gameTemplate);
            } else {
                // The box went while the camera slid: nobody would resume the road game.
                host::Log::Error("PuzzleBox: the box is gone before its game opened");
                ResumeRoadGame();
            }
        });
    }
    // Has to precede the OpenGame call below: that call can end at once and resume the road, and a
    // stop coming after it would leave the road standing.
    if (SceneController* runner = host::FindComponent<SceneController>()) {
        runner->StopGame();
        runner->HideControlls();
    } else {
        host::Log::Error("PuzzleBox: no scene runner to stop");
    }
    if (!camera) {
        host::Log::Error("PuzzleBox: no main camera; the game opens where the box is");
        position = transform().position();
        OpenGame(gameTemplate);
    }
}

void PuzzleBox::OpenGame(Ref<SubGame> subGame) {
    if (!subGame) {
        // Nothing to play: end now rather than leave the road game stopped.
        host::Log::Error("PuzzleBox: " + object().name + " has no game to open");
        OnGameEnd();
        return;
    }
    Vector3 at = position;
    if (host::Camera* camera = host::Camera::main()) at = camera->transform().position();
    // Takes the camera's x and y but z 0, so the game does not open at the camera's own depth.
    SubGame& opened = Copy(*subGame, {at.x, at.y, 0});
    Ref<PuzzleBox> self(this);
    // Not owned by the box: a box gone before the end must still give the road game back.
    opened.OnDone.Add([self] {
        if (self) {
            self->OnGameEnd();
        } else {
            host::Log::Error("PuzzleBox: the box is gone; resuming the road game");
            ResumeRoadGame();
        }
    });
    // Started after the handler is added, so a sub-game that ends inside StartGame is still heard.
    opened.StartGame();
}

void PuzzleBox::OnGameEnd() {
    // A repeated end is ignored, so the road is resumed and OnGameDone raised for the first one
    // only.
    if (IsGameEnd) return;
    PlaySound(3);
    ResumeRoadGame();
    IsGameEnd = true;
    OnGameDone.Raise();
}
