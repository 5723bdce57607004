/*
 * Runs one round of the shapes game from opening to closing. OnStart gives the slots their
 * pictures and lays out the holders; StartGame launches Opening, which grows the panel and the
 * outlines and then calls GeneratePieces. OnFrame updates the pieces, and a piece that lands
 * reaches OnSlotDone, which counts answerCount down until GameEnd. GameEnd and Close both go
 * through ClosePanel to the base class's GameEnd. Callbacks hold a Ref to the game and test it,
 * because tweens can outlast it.
 */
#include "progression/shapes/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "services/AnalyticsGameEmpty.h"

using host::Ref;
using host::SceneObject;
using host::Transform;
using host::Vector3;

namespace {

void PlaySound(int index) {
    if (AudioManager* sound = AudioManager::instance().get()) sound->PlayByIndex(index);
}

// An empty sprite counts as height 0, which the callers treat as a picture they cannot use.
float SpriteHeight(const host::Sprite& sprite) {
    return sprite ? sprite->size.y : 0;
}

// Waits until a tween has ended, or was never started.
// Await it with a named handle: a temporary inside co_await is not safe with GCC 12.
host::WaitUntil Finished(const host::RoutineHandle& tween) {
    // The lambda keeps its own copy of the handle, since the condition is still asked after this
    // function has returned.
    auto ended = [tween] { return !tween.Running(); };
    return host::WaitUntil(ended);
}

} // namespace

// Members not listed here start from their defaults: no pieces, answerCount 0, close false and no
// animationSet. A new authored field must be added to this list or copies will lose it.
Shapes::Shapes(const Shapes& other)
    : SubGame(other), initSprites(other.initSprites), gameIteams(other.gameIteams), prefab(other.prefab),
      spawnPlaces(other.spawnPlaces), panel(other.panel), calculatedPanelScale(other.calculatedPanelScale),
      transforms(other.transforms) {}

// A copied game has an empty animationSet until OnStart or StartGame fills it, so it is made on
// first use.
AnimationSet& Shapes::Tweens() {
    if (!animationSet) animationSet.emplace();
    return *animationSet;
}

void Shapes::CalculatePanelScale() {
    host::Camera* camera = host::Camera::main();
    float height = panel ? SpriteHeight(panel->sprite) * panel->transform().localScale().y : 0;
    if (!camera || height == 0) {
        host::Log::Error("Shapes: no camera or a panel without height; the panel keeps scale 1");
        calculatedPanelScale = Vector3::one();
        return;
    }
    // The panel's height becomes 1.8 times orthographicSize. With size 5, a sprite 4 high and a
    // panel scale of 1.5, height is 6 and the result is 9 / 6 = 1.5. The scale is meant for the
    // game's root, so the panel's own scale is already part of the height.
    calculatedPanelScale = Vector3::one() * (camera->orthographicSize * 1.8f / height);
}

void Shapes::StartGame() {
    animationSet.emplace();
    AnalyticsGameEmpty::instant().PuzzleModeStarted();
    // Measured again so that the scale fits the camera as it is now, not as it was in OnStart.
    CalculatePanelScale();
    StartRoutine(Opening());
    if (host::Camera* camera = host::Camera::main()) {
        // As a child of the camera the game stays in view while the camera moves.
        transform().SetParent(&camera->transform());
        transform().SetLocalPosition({0, 0, 10});
    }
}

host::Routine Shapes::Opening() {
    std::vector<Vector3> scales;
    for (GameIteam& slot : gameIteams) {
        Transform* place = slot.correctPlace.get();
        // A slot without a place still adds an entry, so scales[i] keeps matching gameIteams[i].
        scales.push_back(place ? place->localScale() : Vector3::one());
        if (place) place->SetLocalScale(Vector3::zero());
    }
    PlaySound(2);
    host::RoutineHandle opening =
        Tweens().ScaleMove(transform(), calculatedPanelScale, 0.5f, EaseType::SineOut);
    // The outlines wait for the panel and then pop one after another: with six of them the pieces
    // come after about 0.5 + 6 x 0.1 = 1.1 s.
    co_await Finished(opening);
    for (std::size_t i = 0; i < gameIteams.size(); ++i) {
        // Closed while opening: the pieces must not pop up after the game has ended.
        if (close) co_return;
        if (Transform* place = gameIteams[i].correctPlace.get()) {
            host::RoutineHandle pop = Tweens().ScaleMove(*place, scales[i], 0.1f, EaseType::BounceIn);
            co_await Finished(pop);
        }
    }
    // Close may have been pressed during the last pop, after the check inside the loop.
    if (close) co_return;
    GeneratePieces();
}

void Shapes::OnStart() {
    animationSet.emplace();
    initSprites = MapController::InitSprites();
    if (initSprites) {
        const auto& sprites = initSprites->GetSprites();
        const auto& shadows = initSprites->GetShadows();
        // The shortest list decides, so no index runs past an end: 5 sprites, 6 shadows and 6
        // slots fill 5 slots, and the last slot keeps its authored pictures.
        std::size_t n = std::min({sprites.size(), shadows.size(), gameIteams.size()});
        if (sprites.size() != shadows.size() || sprites.size() > gameIteams.size())
            host::Log::Warning("Shapes: the shape set has " + std::to_string(sprites.size()) +
                               " sprites and " + std::to_string(shadows.size()) + " shadows for " +
                               std::to_string(gameIteams.size()) + " slots; using " + std::to_string(n));
        for (std::size_t i = 0; i < n; ++i) {
            gameIteams[i].sprite = sprites[i];
            gameIteams[i].shadow = shadows[i];
        }
    }
    CalculatePanelScale();
    // Two rows of three holders, each row an arc. In the first row the x values are -2, 0 and 2,
    // the y values 0.65, 1.65 and 0.65, and the turns 45, 0 and -45 degrees. The second row lies
    // 2.2 lower and uses transforms 3 to 5.
    for (int r = 0; r < 2; ++r) {
        for (int a = 0; a < 3; ++a) {
            std::size_t index = std::size_t(r * 3 + a);
            Transform* holder = index < transforms.size() ? transforms[index].get() : nullptr;
            if (!holder) continue;
            holder->SetLocalRotation(host::Quaternion::Euler(0, 0, 45.0f - 45.0f * float(a)));
            holder->SetLocalPosition(
                {2.0f * float(a) - 2,
                 std::sin(float(a) * 90 * host::Mathf::Deg2Rad) - 2.2f * float(r) + 0.65f, 0});
        }
    }
}

void Shapes::GeneratePieces() {
    answerCount = 0;
    correctPlaces.clear();
    std::size_t n = std::min(spawnPlaces.size(), gameIteams.size());
    if (spawnPlaces.size() != gameIteams.size())
        host::Log::Warning("Shapes: " + std::to_string(spawnPlaces.size()) + " waiting places for " +
                           std::to_string(gameIteams.size()) + " slots; using " + std::to_string(n));
    Ref<Shapes> self(this);
    for (std::size_t k = 0; k < n; ++k) {
        Transform* place = spawnPlaces[k].get();
        GameIteam& slot = gameIteams[k];
        Transform* shadowPlace = slot.correctPlace.get();
        float L = transform().lossyScale().x;
        float pieceHeight = SpriteHeight(slot.sprite);
        float shadowHeight = SpriteHeight(slot.shadow);
        // The heights and L end up in divisors below, so a zero must not get through. A skipped
        // slot is not counted in answerCount, and the round can still be finished.
        if (!place || !shadowPlace || !prefab || pieceHeight == 0 || shadowHeight == 0 || L == 0) {
            host::Log::Error("Shapes: slot " + std::to_string(k) +
                             " lacks a place, a picture or a size; skipped");
            continue;
        }
        const SceneObject& source = prefab->object();
        SceneObject& piece = host::Instantiate(source, place->position(), shadowPlace->rotation());
        if (auto* picture = piece.GetComponent<host::SpriteRenderer>()) picture->sprite = slot.sprite;
        if (auto* outline = shadowPlace->object().GetComponent<host::SpriteRenderer>())
            outline->sprite = slot.shadow;

        // With a piece 1.9 high, a shadow 2 high and L 0.5, r is 1.9 / 0.95 = 2. The outline then
        // grows by 1.5 x 2 = 3, and the target below gets scale 1 / (2 x 0.5 / 1.5) = 1.5.
        float r = pieceHeight / (0.95f * shadowHeight * L);
        // Multiplies the scale the outline has now, so Opening must have restored it first: a zero
        // scale would stay zero. Running this twice would enlarge the outline twice.
        shadowPlace->SetLocalScale(shadowPlace->localScale() * (1.5f * r));
        shadowPlace->object().SetActive(true);

        Ref<Transform> shadow(shadowPlace);
        auto item = std::make_shared<PuzzleIteam>(
            piece.transform(),
            [self, k] {
                if (self) self->OnSlotDone(k);
            },
            [] { PlaySound(2); });

        // The piece flies to this separate object, which shares the outline's position and
        // rotation but has a scale of its own.
        SceneObject& target = SceneObject::Create("CorrectPlace");
        target.transform().SetPosition(shadowPlace->position());
        target.transform().SetRotation(shadowPlace->rotation());
        target.transform().SetLocalScale(Vector3::one() / (r * L / 1.5f));
        correctPlaces.emplace_back(target);
        item->correctPlace = target.transform();
        item->stayPlace = *place;

        // Starts from scale zero so that Show has something to grow. stayPlace is set before,
        // because Show takes the final size from it. answerCount is the place in the queue: the
        // third piece made waits 0.2 s, and skipped slots leave no gap.
        item->Hide(false);
        item->Show(true, answerCount);
        // OnFrame updates only the pieces in this list.
        puzzleIteams.push_back(item);
        answerCount += 1;
    }
    if (answerCount == 0) {
        // Nothing to drag would leave the road game stopped for good.
        host::Log::Error("Shapes: no piece could be made; the game ends");
        GameEnd();
    }
}

void Shapes::OnSlotDone(std::size_t slot) {
    Ref<Shapes> self(this);
    // Runs after the outline has shrunk, so the round does not end while the last outline is still
    // visible.
    auto counted = [self] {
        if (!self) return;
        self->answerCount -= 1;
        if (self->answerCount <= 0) self->GameEnd();
    };
    Transform* shadow = slot < gameIteams.size() ? gameIteams[slot].correctPlace.get() : nullptr;
    if (shadow) Animation::AnimationController().ScaleMove(*this, *shadow, Vector3::zero(), 0.3f, counted);
    PlaySound(1);
    // With no outline there is no tween to wait for; the slot is counted at once, or answerCount
    // would never reach zero.
    if (!shadow) counted();
}

void Shapes::OnFrame() {
    // Loops over a copy, so a callback run from Update may change puzzleIteams without upsetting
    // the loop.
    auto pieces = puzzleIteams;
    for (auto& piece : pieces)
        if (piece && piece->active()) piece->Update();
}

void Shapes::GameEnd() {
    AnalyticsGameEmpty::instant().PuzzleModeEnded();
    Ref<Shapes> self(this);
    ClosePanel([self] {
        // The base version is named in full; a plain GameEnd() would call this override again and
        // never finish.
        if (self) self->SubGame::GameEnd();
    });
}

void Shapes::Close() {
    if (close) return;
    // Besides blocking a second press, the flag makes Opening stop before it creates pieces.
    close = true;
    AnalyticsGameEmpty::instant().PuzzleModeClosed();
    Ref<Shapes> self(this);
    ClosePanel([self] {
        if (self) self->SubGame::GameEnd();
    });
}

// The pieces shrink during the first second. After it the panel and the root start to shrink, and
// OnDone runs at that same moment, not at the end of their tweens. OnDone also runs if the game is
// gone, so it must test its own Ref.
void Shapes::ClosePanel(std::function<void()> OnDone) {
    for (auto& piece : puzzleIteams)
        if (piece) piece->Hide(true);
    Ref<Shapes> self(this);
    // A fresh tween object: its host is made again should the scene's one be gone.
    AnimationSet().WaitFor(1, [self, OnDone] {
        if (self) {
            AnimationSet tweens;
            if (self->panel)
                tweens.ScaleMove(self->panel->transform(), Vector3::zero(), 1, EaseType::BounceIn);
            tweens.ScaleMove(self->transform(), Vector3::zero(), 1, EaseType::Linear);
        }
        if (OnDone) OnDone();
    });
}
