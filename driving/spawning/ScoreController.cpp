/*
 * Places collectable items on the road and runs what follows when one is collected. Initialize
 * takes the road, camera and scene controller from the shared dictionary and has to come before
 * the pattern calls, which do nothing without a road. GiftPatern attaches a handler that fits the
 * item's class; gifts go through PresentGift, which moves the camera, asks for the gift show and
 * leaves a completion that opens the map. The progress bar follows the showing and hiding of the
 * controls.
 */
#include "driving/spawning/ScoreController.h"

#include <string>

#include "driving/camera/CameraFollowController.h"
#include "driving/controls/IControlls.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/ProgressbarInterface.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/Road.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/Collectable.h"
#include "driving/spawning/SpawnItem.h"
#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "progression/GiftsManager.h"
#include "shell/ResponsiveCamera.h"

using host::Vector3;

namespace {
// Trims the six decimals of to_string: "1.500000" becomes "1.5" and "100.000000" becomes "100".
// The dot stops the trimming, so zeros of the whole part survive.
std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

void ScoreController::OnStart() {
    spawner.emplace();
}

// Creates the spawner on demand, so a pattern may be requested before OnStart has run.
Spawner& ScoreController::spawnerRef() {
    if (!spawner) spawner.emplace();
    return *spawner;
}

void ScoreController::Initialize(const InitData& initData) {
    indefeniteController = GameModeApplyer::Cast<IndefeniteController>(initData);
    cameraFollow = GameModeApplyer::Cast<CameraFollowController>(initData);
    sceneController = GameModeApplyer::Cast<SceneController>(initData);
    // The panel is looked up on the camera's object, so without a camera there is none and the
    // progress bar is not tied to it.
    controlls = cameraFollow ? cameraFollow->object().GetComponent<IControlls>() : nullptr;
    host::Log::Info("Initialize controlls:");
    if (!autoRoadConnect) return;
    Animation::AnimationController toolkit;
    toolkit.WaitFor(
        *this,
        [this] {
            if (!controlls) return;
            controlls->OnControllsShow.Add(*this, [this] { ShowProgressBar(); });
            controlls->OnControllsHide.Add(*this, [this] { HideProgressBar(); });
        },
        1);
}

// Undoes the subscriptions made in Initialize, under the same autoRoadConnect condition.
void ScoreController::OnDestroy() {
    if (!autoRoadConnect || !controlls) return;
    controlls->OnControllsShow.RemoveOwner(*this);
    controlls->OnControllsHide.RemoveOwner(*this);
}

void ScoreController::ShowProgressBar() {
    // The show event alone is not enough: the bar stays as it is while the panel reports its
    // controls inactive.
    if (controlls && !controlls->isActiveControlls()) return;
    host::Log::Info("ShowProgressBar");
    if (isActive && progress) progress->ShowProgressbar(true);
}

void ScoreController::HideProgressBar() {
    if (isActive && progress) progress->HideProgressbar(false);
}

void ScoreController::CreatePatern(SpawnItem* spawnItem) {
    CreatePatern(spawnItem, 1, {});
}

void ScoreController::CreatePatern(SpawnItem* spawnItem, int count, Vector3 offset) {
    if (!spawnItem || !indefeniteController) return;
    // The items need no further set-up here, so the loop only runs through the sequence.
    for (SpawnItem* item : spawnerRef().IECreateScoreOpening(
             *indefeniteController, *spawnItem, count, placement, 2, false, 4, offset, RoadItemType::None))
        (void)item;
}

void ScoreController::CreateProgressPatern(SpawnItem* spawnItem) {
    CreatePatern(spawnItem, 3, {3, 1, 0});
}

void ScoreController::GiftPatern(SpawnItem* spawnItem) {
    host::Log::Info("GiftPatern");
    if (!spawnItem || !indefeniteController) return;
    SpawnItem* item = spawnerRef().CreateGiftScore(*indefeniteController, *spawnItem, placement, 2);
    if (!item) return;
    Collectable* collectable = item->object().GetComponent<Collectable>();
    if (!collectable) return;
    host::Ref<SceneController> runner = sceneController;
    // The three item classes are siblings, so at most one branch applies; an item of another class
    // gets no handler.
    if (dynamic_cast<GiftColletable*>(collectable)) {
        // The game pauses only for a gift that is presented: a gift collected while an
        // earlier one is presented would otherwise leave the game paused for good.
        collectable->onCollect.Add(*this, [this, runner](Collectable* c) {
            if (PresentGift(c, false) && runner) runner->PouseGame();
        });
    } else if (dynamic_cast<FinalCollector*>(collectable)) {
        collectable->onCollect.Add(*this, [this, runner](Collectable* c) {
            if (PresentGift(c, true) && runner) runner->GameEnd();
        });
    } else if (dynamic_cast<FinishMode*>(collectable)) {
        item->transform().SetLocalScale({1, 1, 1});
        // Uses only the captured runner and the item passed in, never this controller, so it is
        // added without an owner.
        collectable->onCollect.Add([runner](Collectable* c) {
            if (runner) {
                runner->OpenMap();
                runner->ShowProgress();
            }
            if (c) c->object().SetActive(false);
        });
    }
}

void ScoreController::OnGiftCollect(Collectable* collectable) {
    PresentGift(collectable, false);
}

void ScoreController::OnFinalCollect(Collectable* collectable) {
    PresentGift(collectable, true);
}

// Shows a gift and returns true if this call took it on. With collectedGift already set, or
// without an item, it returns false and changes nothing, and the handlers from GiftPatern then
// neither pause nor end the game.
bool ScoreController::PresentGift(Collectable* collectable, bool final) {
    if (collectedGift || !collectable) return false;
    collectedGift = true;
    ResponsiveCamera::CameraAspect* aspect = cameraFollow ? cameraFollow->cameraAspect.get() : nullptr;
    if (!aspect) aspect = host::FindComponent<ResponsiveCamera::CameraAspect>();
    if (aspect) aspect->Zoom(1.4f, 0.5f);

    // Starts from the object's position but prefers the centre of the drawn sprite, which can lie
    // away from the pivot.
    Vector3 c = collectable->transform().position();
    if (auto* item = collectable->object().GetComponent<SpawnItem>(); item && item->SpriteRenderer())
        c = item->SpriteRenderer()->bounds().center;
    else if (auto* r = collectable->object().GetComponent<host::SpriteRenderer>())
        c = r->bounds().center;
    float y = c.y;
    if (Road* road = indefeniteController ? indefeniteController->road() : nullptr) {
        Vector3 place;
        Nature* nature = nullptr;
        // A gift place on the road replaces only the height; x and z still come from the item.
        if (road->FindPlaceInRoadPlaces(RoadItemType::gift, nullptr, {}, place, nature)) {
            y = place.y;
            host::Log::Info("GiftPlacement " + Number(y));
        }
    }
    Animation::AnimationController toolkit;
    if (cameraFollow) {
        // Aims the camera two units below the gift: with y at 12 it heads for 10. Zoom updates are
        // switched off along with it.
        toolkit.MoveTo(*this, cameraFollow->transform(), {c.x, y - 2, -10}, 5);
        cameraFollow->updateZoom = false;
    }
    if (aspect) aspect->zoomFactor = 1.1f;

    host::Ref<SceneController> runner = sceneController;
    // Holds the scene controller and the final flag but not this object, so it can still run after
    // this controller is gone. OpenMap comes first because both progress calls work on the map.
    std::function<void()> completion = [runner, final] {
        if (!runner) return;
        runner->OpenMap();
        if (final)
            runner->FinalProfress();
        else
            runner->ShowProgress();
    };
    GiftsManager* presenter =
        GiftsManager::ShowGiftInGame(aspect, {c.x, y, c.z}, "", "Prize", nullptr, completion);
    if (presenter) {
        if (auto* place = presenter->GiftSpawnPlace())
            toolkit.MoveTo(*presenter, *place, place->position() + Vector3{0, -2, 0}, 4);
    } else {
        // Another gift is on show and this one's completion would never run: the level goes on
        // without the show, once the collection's own handlers are through.
        StartRoutine([](std::function<void()> done) -> host::Routine {
            co_await host::NextFrame{};
            done();
        }(completion));
    }
    // True even when no show was started, because the completion still runs and moves the level on
    // after the caller's pause.
    return true;
}
