/*
 * Plays a puzzle in which a car is assembled above the road from parts dragged out of a tray, one
 * at a time. Init gathers the references and must run before StartPuzzle, which shows the finished
 * car briefly if the puzzle was solved earlier, or else lays out the tray once the road exists.
 * OfferPart and ConditionThisAction then take turns, moved on by detalIndex, until the last part
 * is placed. Closing goes through HidePuzzle, which works once, while OnFrame drives the drag
 * engine and frees retired ones.
 */
#include "progression/PuzzleGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driving/road/Road.h"
#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/GameNames.h"

using host::Vector3;

std::string PuzzleGame::SolvedKey() {
    // The solved mark is kept per game, and the game is taken from the active scene, so reading
    // and writing must happen in the same scene to meet the same key.
    return "Puzzle_" + GameNames::GetGame(host::Host::Current().scenes().ActiveNumber());
}

host::Transform* PuzzleGame::Part(int k) const {
    // Null for an index outside the children, which OfferPart takes as having nothing to offer.
    if (!root || k < 0 || k >= root->childCount()) return nullptr;
    return root->GetChild(k);
}

int PuzzleGame::PartCount() const {
    return root ? root->childCount() : 0;
}

namespace {

void FlipChildren(host::Transform& part) {
    // Toggles instead of setting a state, so a second call on the same part undoes the first.
    for (host::Transform* child : part.children())
        child->object().SetActive(!child->object().activeSelf());
}

void SetPicture(host::Transform& part, bool on) {
    if (auto* r = part.object().GetComponent<host::SpriteRenderer>()) r->SetEnabled(on);
}

// The sprite's size in its object's own units.
host::Vector2 DrawingSize(const host::SpriteRenderer& r) {
    return r.sprite ? r.sprite->size : host::Vector2{0, 0};
}

} // namespace

void PuzzleGame::Init() {
    rootRenderer = object().GetComponent<host::SpriteRenderer>();
    root = &transform();
    howToPlay = host::FindComponent<HowToPlayController>(true);
    infinitController = host::FindComponent<IndefeniteController>(true);
    cameraFollowController = host::FindComponent<CameraFollowController>(true);
    if (detalSpawnPlace)
        detalSpawnPlaceRenderer = detalSpawnPlace->object().GetComponent<host::SpriteRenderer>();
}

void PuzzleGame::StartPuzzle() {
    if (startedOnce_) {
        host::Log::Warning("The car puzzle has started already");
        return;
    }
    startedOnce_ = true;
    host::Ref<PuzzleGame> self(this);
    // Only the presence of the key counts, not the value stored under it.
    const bool solved = host::settings().HasKey(SolvedKey());
    if (solved) {
        // This path leaves started false, so OnFrame neither drives a drag nor reads the key that
        // closes the puzzle.
        ShowAssembled();
        WhenRoadStarts([self] {
            if (!self) return;
            self->PlaceOverRoad();
            // With the tray gone, HidePuzzle has nothing to shrink a second later and raises
            // OnPuzzleClosed at once.
            if (self->detalSpawnPlace) host::Destroy(self->detalSpawnPlace->object());
            Animation::AnimationController().WaitFor(
                *self,
                [self] {
                    if (self) self->HidePuzzle();
                },
                1);
        });
        return;
    }
    started = true;
    if (rootRenderer) {
        Vector3 c = rootRenderer->bounds().center;
        transform().SetPosition({c.x, c.y, 0});
    }
    for (int k = 0; k < PartCount(); ++k) {
        host::Transform* part = Part(k);
        SetPicture(*part, false);
        // Part 0 is active with its picture off, as the place its loose copy is dragged to;
        // ConditionThisAction activates the others in their turn.
        part->object().SetActive(k == 0);
    }
    if (howToPlay) howToPlay->HowToPlayInit(this);
    AnalyticsGameEmpty::instant().GamePuzzleStarted();
    WhenRoadStarts([self] {
        if (!self) return;
        // Placed before the tray is laid out, because this also moves the camera controller and
        // the tray is positioned from a corner of the camera's view.
        self->PlaceOverRoad();
        self->LayOutTray();
    });
}

void PuzzleGame::WhenRoadStarts(Action action) {
    if (!infinitController) {
        host::Log::Error("The car puzzle has no endless road; it goes on without waiting for it");
        action();
        return;
    }
    // The road is wired after the puzzle starts; should it have begun already, go on now.
    if (infinitController->PieceCount() > 0) {
        action();
        return;
    }
    // The action must run once even if the road start is raised again. The flag is shared so that
    // copies of the handler see the same value.
    auto fired = std::make_shared<bool>(false);
    infinitController->OnRoadStart.Add(*this, [action, fired] {
        if (*fired) return;
        *fired = true;
        action();
    });
}

void PuzzleGame::ShowAssembled() {
    for (int k = 0; k < PartCount(); ++k) {
        host::Transform* part = Part(k);
        SetPicture(*part, true);
        FlipChildren(*part);
    }
}

void PuzzleGame::PlaceOverRoad() {
    Vector3 at = transform().position();
    // Starts as the puzzle's own position, so without a road the puzzle is lifted from where it
    // stands.
    Vector3 roadPoint = at;
    if (infinitController && infinitController->road()) {
        Vector3 normal;
        infinitController->road()->GetNearPosition(at + Vector3{0, 10, 0}, roadPoint, normal);
    } else {
        host::Log::Error("The car puzzle finds no road below it");
    }
    float h = rootRenderer ? rootRenderer->bounds().size.y : 0;
    // Half the height rests a centred picture on the road, and addFactor adds a further share of
    // the height: height 4 with addFactor 0.25 lifts it by 3.
    Vector3 placed = roadPoint + Vector3::up() * (h * (0.5f + addFactor));
    transform().SetPosition(placed);
    if (cameraFollowController) cameraFollowController->transform().SetPosition({placed.x, placed.y, -10});
}

void PuzzleGame::LayOutTray() {
    // The height test also protects the division by size.y further down.
    if (!detalSpawnPlace || !detalSpawnPlaceRenderer || DrawingSize(*detalSpawnPlaceRenderer).y <= 0) {
        host::Log::Error("The car puzzle has no usable tray; its parts are offered unscaled");
        ShowBackdrop();
        OfferPart(detalIndex);
        return;
    }
    float screenW = float(host::Screen::width()), screenH = float(host::Screen::height());
    float wide = screenH > 0 ? std::fabs(screenW / screenH) : 1;
    host::Camera* camera = host::Camera::main();
    float ortho = camera ? camera->orthographicSize : 5.5f;
    host::Vector2 size = DrawingSize(*detalSpawnPlaceRenderer);
    // Sizes the tray by screen shape and camera zoom. On a 2000 by 1000 screen wide is 2; with
    // orthographicSize 5.5 and a sprite 6 high, s is 2 x 1 x 0.5 = 1, and the final scale is 0.65.
    float s = wide * (ortho / 5.5f) * (3 / size.y);
    detalSpawnPlace->SetLocalScale(Vector3{s, s, s} * 0.65f);
    Vector3 corner = camera ? camera->ViewportToWorldPoint({1, 1, 0}) : Vector3{};
    float sx = detalSpawnPlace->localScale().x;
    // Moves in from the view's upper right corner by half the scaled tray plus a margin. With wide
    // 2, a 6 by 6 sprite and scale 0.65, that is 1.95 + 2 = 3.95 to the left and 1.95 + 0.5 = 2.45
    // down.
    Vector3 p{corner.x - size.x * 0.5f * sx - wide, corner.y - size.y * 0.5f * sx - (wide > 0 ? 1 / wide : 1),
              0};
    detalSpawnPlace->SetPosition(p);
    ShowBackdrop();
    // Comes last because OfferPart reads the tray's scale and position to fit the piece into it.
    OfferPart(detalIndex);
}

void PuzzleGame::ShowBackdrop() {
    if (!background) return;
    // Detached so that later moves and scaling of its former parent do not carry the backdrop
    // along.
    background->SetParent(nullptr);
    if (auto* r = background->object().GetComponent<host::SpriteRenderer>()) r->SetEnabled(true);
    background->object().SetActive(true);
}

void PuzzleGame::OfferPart(int k) {
    host::Transform* part = Part(k);
    if (!part) {
        // Nothing to offer: close, so the car is not kept waiting for ever.
        host::Log::Error("The car puzzle has nothing to offer at index " + std::to_string(k) + "; it closes");
        HidePuzzle();
        return;
    }
    auto* partRenderer = part->object().GetComponent<host::SpriteRenderer>();
    // The loose piece is a new object with the part's sprite and colour; the part itself stays in
    // the car as the drop place.
    host::SceneObject& detal = host::SceneObject::Create("CarDetal");
    auto& box = detal.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    auto& r = detal.AddComponent<host::SpriteRenderer>();
    if (partRenderer) {
        r.sprite = partRenderer->sprite;
        r.color = partRenderer->color;
    }
    host::Vector2 wh = DrawingSize(r);
    // The collider is a square of the longer side, so a thin piece is as easy to grab as a wide
    // one: a 4 by 1 sprite gets a 4 by 4 box.
    float side = std::max(wh.x, wh.y);
    box.size = {side, side};
    r.sortingLayerName = "puzzle";
    // Fits the longer side to the tray's width, of which the scale below uses 0.8. A tray 6 wide
    // at scale 0.65 measures 3.9; a piece with side 2 gets f 1.95 and scale 1.56, so it shows 3.12
    // wide. Without a tray f stays 1.
    float f = 1;
    if (detalSpawnPlace && detalSpawnPlaceRenderer && side > 0)
        f = (DrawingSize(*detalSpawnPlaceRenderer).x * detalSpawnPlace->localScale().x) / side;
    detal.transform().SetLocalScale({f * 0.8f * (inverse ? -1.0f : 1.0f), f * 0.8f, f * 0.8f});
    Vector3 target = detalSpawnPlace ? detalSpawnPlace->position() : transform().position();
    // Aligns the middle of the drawing, not the pivot, with the target. The scale must be set
    // already, as the bounds depend on it.
    detal.transform().SetPosition(detal.transform().position() + (target - r.bounds().center));

    DrugebleObject::Places places;
    // The part itself is the first drop place; its children named "Point" become further ones.
    places.push_back(std::make_shared<PlaceObject>(*part));
    for (host::Transform* child : part->children())
        if (child->object().name == "Point") places.push_back(std::make_shared<PlaceObject>(*child));

    host::Ref<PuzzleGame> self(this);
    drugObject = std::make_shared<DrugObject>(
        detal.transform(), detal.transform().position(),
        [self](host::Transform& place, host::Transform& dragged) {
            return self ? self->ConditionThis(place, dragged) : false;
        },
        places, this,
        [self](host::Transform& place, host::Transform& dragged) {
            if (self) self->ConditionThisAction(place, dragged);
        });
    drugObject->gridSize = 4;
    drugObject->scaleMove = true;
    // Remembered so that HidePuzzle can destroy a piece that was never placed.
    offered_ = &detal;
    if (howToPlay) {
        howToPlay->target1 = &detal.transform();
        howToPlay->target2 = part;
    }
}

bool PuzzleGame::ConditionThis(host::Transform&, host::Transform&) {
    // Adds no condition of its own: each place and piece the engine asks about is accepted.
    return true;
}

void PuzzleGame::ConditionThisAction(host::Transform&, host::Transform& dragged) {
    host::Transform* P = Part(detalIndex);
    // A drop that arrives while the puzzle is closing is ignored, so it cannot place a part or
    // finish the puzzle again.
    if (!P || closing_) return;
    // The engine that calls us stays alive until our next frame.
    if (drugObject) retired_.push_back(drugObject);
    // HidePuzzle may destroy this piece before the method ends, so it is held by Ref and tested
    // again before use.
    host::Ref<host::SceneObject> draggedObject(dragged.object());
    if (drugPobjectParticle) {
        host::SceneObject& effect = host::Instantiate(drugPobjectParticle->object(), dragged.position(),
                                                      drugPobjectParticle->rotation());
        host::Destroy(effect, 3);
        FlipChildren(*P);
    }
    SetPicture(*P, true);
    // Reported counting from 1: detalIndex 0 is part 1.
    AnalyticsGameEmpty::instant().CarPartMoved(detalIndex + 1);
    if (detalIndex >= PartCount() - 1) {
        P->object().SetActive(true);
        // Raised ahead of HidePuzzle, so listeners hear that the puzzle is done before they hear
        // it closed, even without a tray, when closing is immediate.
        OnPuzzleDone.Raise();
        host::settings().SetInt(SolvedKey(), 1);
        HidePuzzle();
    } else {
        detalIndex += 1;
        if (host::Transform* next = Part(detalIndex)) next->object().SetActive(true);
        // Replaces drugObject and offered_, so HidePuzzle no longer knows the piece just placed
        // and it has to be destroyed at the end of this method.
        OfferPart(detalIndex);
        if (draggedObject) draggedObject->SetActive(false);
    }
    if (AudioManager::instance()) AudioManager::instance()->PlayByIndex(2);
    if (draggedObject) host::Destroy(*draggedObject);
}

void PuzzleGame::HidePuzzle() {
    // A second close (the test key, a skip during the shrink, the solved path's timer) must
    // not hand the car over twice.
    if (closing_) return;
    closing_ = true;
    if (offered_ && offered_.get() != nullptr) host::Destroy(*offered_);
    offered_ = nullptr;
    // Retired, not freed, because this can run inside a callback of that same engine.
    if (drugObject) retired_.push_back(drugObject);
    drugObject.reset();
    host::Ref<PuzzleGame> self(this);
    auto closed = [self] {
        if (self) self->OnPuzzleClosed.Raise();
    };
    // Without a tray there is no shrink to wait for, so the close is announced at once instead of
    // after one second.
    if (!detalSpawnPlace) {
        closed();
        return;
    }
    Animation::AnimationController().ScaleMove(*this, *detalSpawnPlace, Vector3::zero(), 1, closed);
}

void PuzzleGame::SkipScene() {
    HidePuzzle();
}

void PuzzleGame::CreateCar() {
    if (!howToPlay) return;
    // OfferPart pointed these at the loose piece and its part; clearing them keeps the hint from
    // referring to either any longer.
    howToPlay->target1 = nullptr;
    howToPlay->target2 = nullptr;
}

void PuzzleGame::PossitionObjectInPuzzleCenter(host::Transform& placeable, host::Renderer& placeableRenderer,
                                               Action OnDone) {
    host::Bounds puzzleCar =
        puzzleCarRenderer ? puzzleCarRenderer->bounds() : host::Bounds{transform().position(), {}};
    host::Bounds carBounds = placeableRenderer.bounds();
    // Shifts by the distance between the two centres, so a pivot away from the middle of the
    // picture does not matter.
    placeable.SetPosition(placeable.position() + (puzzleCar.center - carBounds.center));
    host::Log::Info("PossitionObjectInPuzzleCenter");
    // It is the puzzle that is scaled to the car's width, not the reverse: a car 3 wide and a
    // picture 6 wide give 0.5.
    float ratio = 1;
    if (puzzleCar.size.x > 0)
        ratio = carBounds.size.x / puzzleCar.size.x;
    else
        host::Log::Error("The car puzzle's picture has no width; the puzzle keeps its scale");
    host::Ref<PuzzleGame> self(this);
    Animation::AnimationController().ScaleMove(*this, transform(), transform().localScale() * ratio, 1,
                                               [self, OnDone] {
                                                   // Runs before the puzzle is switched off, and also
                                                   // when the puzzle is already gone.
                                                   if (OnDone) OnDone();
                                                   if (self) self->object().SetActive(false);
                                               });
    if (detalSpawnPlace)
        Animation::AnimationController().ScaleMove(*this, *detalSpawnPlace, Vector3::zero(), 1);
}

void PuzzleGame::OnFrame() {
    // Engines retired during earlier callbacks are released here, before this frame's Update can
    // call back again.
    retired_.clear();
    if (!started) return;
    // The local pointer keeps the engine alive during Update, whose callbacks may replace or reset
    // drugObject.
    if (auto engine = drugObject) engine->Update();
    if (host::Input::GetKeyDown("R")) HidePuzzle();
}
