/*
 * Turns polled mouse or touch input into a drag: Update takes a press, eases the piece after the
 * pointer and ends the drag on release. InputStay first remembers an accepted place in savedTrue,
 * then on later frames snaps to it once the pointer has travelled enough within range. A piece not
 * snapped goes through OnInputUp, which places it or sends it home. isDraging and active steer the
 * steps: a snap or accepted drop clears active, which blocks further presses. The steps reach the
 * engine's hooks through Me(), and since callbacks may delete the engine, they test a Ref to it
 * before going on.
 */
#pragma once
// The shared drag steps. Included only by the engines' sources, which instantiate the core.
#include <algorithm>
#include <string>

#include "kit/drag/DragCore.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/services/System.h"

#define DRAG_CORE_TEMPLATE template <class Self, class FingerT, class SpriteT, class AnimatorT>
#define DRAG_CORE DragCore<Self, FingerT, SpriteT, AnimatorT>

// --- construction -------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
DRAG_CORE::DragCore(host::Transform& transform, host::Vector3 startPosition, ConditionTo conditionTo,
                    Places placeObjects, float gridSize, ConditionAction conditionAction,
                    host::Component* mono)
    : transform(transform), mono(mono), startPosition(startPosition), gridSize(gridSize),
      conditionTo(std::move(conditionTo)), conditionAction(std::move(conditionAction)),
      placeObjects(std::move(placeObjects)) {
    spriteRenderer = transform.object().template GetComponent<SpriteT>();
    // Read before a drag raises the order, so that SetSorting(sortPos) can put the piece back in
    // its layer afterwards.
    if (spriteRenderer) sortPos = spriteRenderer->sortingOrder;
    InputSet();
    mainCamera = host::Camera::main();
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
    drugStartAction = [this] {
        host::Log::Info("Event");
        return isDraging;
    };
}

// This form leaves mono, the places and the callbacks unset. ToWorld then looks up the main camera
// at each call, SetSorting does nothing, and a drop goes straight to MoveBack because conditionTo
// is empty.
DRAG_CORE_TEMPLATE
DRAG_CORE::DragCore(host::Transform& transform, host::Vector3 startPosition)
    : transform(transform), startPosition(startPosition) {
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::UpdateDrugRetectionInit() {
    onDrug = true;
    onDrugDetection = true;
    // With a limit of 0, the first sample near the remembered place adds no travel, and the next
    // pointer movement there is enough to snap.
    maxDistance = 0;
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::InputSet() {
    host::Platform p = host::System::Get().platform;
    mouseInput = !(p == host::Platform::IPhone || p == host::Platform::Android);
}

// --- helpers ------------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
bool DRAG_CORE::ToWorld(const host::Vector3& screen, host::Vector3& world) const {
    // The camera kept at construction may be gone, so the current main camera stands in. With
    // neither, `world` is left untouched and callers must give up the step.
    host::Camera* cam = mainCamera.get();
    if (!cam) cam = host::Camera::main();
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(host::Vector3(screen.x, screen.y, 0));
    return true;
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::SetSorting(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

// The result points into fingerMoves, so it must not be kept across a press or release, which add
// and erase entries.
DRAG_CORE_TEMPLATE
FingerT* DRAG_CORE::ForFileTouche(int id) {
    for (auto& f : fingerMoves)
        if (f.fingerId == id) return &f;
    return nullptr;
}

// Keeps only the ids whose touch moved this frame. With ids 1 and 2 held and only touch 1 in the
// Moved phase, the list becomes just 1.
DRAG_CORE_TEMPLATE
void DRAG_CORE::SetValidation() {
    std::vector<int> kept;
    for (int id : validTouches)
        for (const host::Touch& t : host::Input::touches())
            if (t.fingerId == id && t.phase == host::TouchPhase::Moved) {
                kept.push_back(id);
                break;
            }
    validTouches = std::move(kept);
}

// --- frame step ---------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
void DRAG_CORE::Update() {
    // A piece destroyed under a ticking owner: nothing left to move.
    if (!transform) return;
    // Owner callbacks run inside this step and may delete this engine.
    host::Ref<Self> self(&Me());

    Me().EaseScale();

    if (Me().PollsPresses()) {
        if (mouseInput)
            MouseInputDown();
        else
            TouchInputDown();
        if (!self) return;
    }

    // A press taken just above already counts here, so the piece can start to follow in the same
    // frame. The transform is tested again because a press callback may have destroyed the piece.
    if (isDraging && transform) {
        if (mouseInput)
            InputStay(host::Input::mousePosition());
        else
            TouchInputStay();
        if (!self) return;
    }

    // InputUp stands first so that it runs on frames without a drag too and drops lifted fingers
    // from fingerMoves. After a snap, active is false, so the release does not place the piece a
    // second time.
    if (InputUp() && self && isDraging && active) OnInputUp();
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::TouchInputDown() {
    host::Ref<Self> self(&Me());
    for (const host::Touch& t : host::Input::touches()) {
        if (t.phase != host::TouchPhase::Began || !active) continue;
        InputDown(host::Vector3(t.position, 0), t.fingerId);
        if (!self) return;
    }
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::MouseInputDown() {
    // The id -1 stands for the mouse: TakeFinger records a finger only for ids from 0 up.
    if (host::Input::GetMouseButtonDown(0) && active) InputDown(host::Input::mousePosition(), -1);
}

// --- press --------------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
void DRAG_CORE::TakeFinger(const host::Vector3& world, int id, int order) {
    // A glide or placement move still running would pull the piece away from the pointer, so it is
    // stopped before the drag begins.
    for (auto& h : moveCoroutines)
        if (h && mono) mono->StopRoutine(h);
    moveCoroutines.clear();
    isDraging = true;
    if (id >= 0) fingerMoves.emplace_back(id);
    // Keeps the grip point: a piece at x 5 pressed at x 4.5 gives 0.5, so a pointer at x 7 aims
    // the piece at 7.5.
    dragDelta = transform->position() - world;
    SetSorting(order);
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::InputDown(host::Vector3 position, int id) {
    Me().OnPressBegin();
    if (!transform) return;
    host::Vector3 world;
    if (!ToWorld(position, world)) {
        host::Log::Warning(std::string(Self::kLogName) + ": no main camera, press ignored");
        return;
    }

    // A press is tested either against the collider or by distance. Only the collider way runs
    // drugStartAction, and only the distance way bounces the piece.
    if (phisicsDetection) {
        if (!Me().ColliderPressHits(world)) return;
        TakeFinger(world, id, Me().ColliderDragOrder());
        host::Ref<Self> self(&Me());
        if (drugStartAction) drugStartAction();
        if (!self || !transform) return;
        Me().AfterColliderPress();
    } else {
        Me().OnDistancePress();
        host::Vector3 p = transform->position();
        // Measured in x and y only, so the piece's depth does not matter. A press at exactly
        // detectionsize misses.
        if (host::Vector2::Distance(host::Vector2(p), host::Vector2(world)) >= detectionsize) return;
        TakeFinger(world, id, 10);
        if (bounceCan) Bounce(1.2f);
    }
    // Reached only when the press took the piece, since a miss returns earlier. DrugebleObject
    // takes the pointer lock here.
    Me().AfterPress();
}

// Scales up and then divides by the same factor: a scale of 2 goes to 2.4 and back to 2. bounceCan
// stays false throughout, so a second press does not stack another bounce and
// DrugebleObject::EaseScale leaves the scale alone.
DRAG_CORE_TEMPLATE
void DRAG_CORE::Bounce(float factor) {
    if (!mono || !transform) return;
    bounceCan = false;
    host::Ref<Self> self(&Me());
    host::Ref<host::Component> host = mono;
    host::Ref<host::Transform> piece = transform;
    AnimatorT().ScaleMove(*mono, *transform, transform->localScale() * factor, 1,
                          [self, host, piece, factor] {
                              if (!self) return;
                              if (!host || !piece) {
                                  self->bounceCan = true;
                                  return;
                              }
                              AnimatorT().ScaleMove(*host, *piece, piece->localScale() / factor, 1, [self] {
                                  if (self) self->bounceCan = true;
                              });
                          });
}

// --- drag ---------------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
void DRAG_CORE::InputStay(host::Vector3 position) {
    if (!transform) return;
    host::Vector3 world;
    if (!ToWorld(position, world)) return;
    // The share of the gap covered grows with frame time: at 60 frames a second it is 0.5, and
    // from 1/30 s up it is clamped to 1, which puts the piece right on its target.
    transform->SetPosition(host::Vector3::Lerp(transform->position(), world + dragDelta,
                                               host::Mathf::Clamp01(host::Time::deltaTime() * 30)));

    if (!onDrug) return;
    // The first place in list order that the owner accepts is remembered, wherever the piece is.
    // The range test starts on the next frame.
    if (!savedTrue) {
        if (!conditionTo) return;
        for (auto& place : placeObjects) {
            host::Transform* t = place ? place->Transform() : nullptr;
            if (t && conditionTo(*t, *transform)) {
                savedTrue = place;
                break;
            }
        }
        return;
    }
    Places candidates = CheckDetection(true);
    Me().TraceCandidates(candidates.size());
    if (!candidates.empty()) {
        // A near-zero lastVector means no earlier sample, so measuring starts at the current
        // pointer position and the first step adds 0.
        if (lastVector.SqrMagnitude() < 9.9999994e-11f) lastVector = position;
        distance += host::Vector3::Distance(lastVector, position);
        lastVector = position;
        Me().TraceTravel();
        if (distance > maxDistance) {
            // Both flags change before Place, because its callback may delete the engine.
            if (onDrugDetection) isDraging = false;
            active = false;
            Me().OnSnap();
            Place(savedTrue, false);
        }
    } else {
        // Leaving the range clears the travel, so it has to build up again on the next approach.
        distance = 0;
    }
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::TouchInputStay() {
    for (const host::Touch& t : host::Input::touches()) {
        if (t.phase != host::TouchPhase::Moved) continue;
        if (!ForFileTouche(t.fingerId)) continue;
        if (active) InputStay(host::Vector3(t.position, 0));
        // One recorded finger moves the piece per frame; going on would let a second finger pull
        // it elsewhere.
        return;
    }
}

DRAG_CORE_TEMPLATE
void DRAG_CORE::MouseInputStay() {
    InputStay(host::Input::mousePosition());
}

// --- places -------------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
typename DRAG_CORE::Places DRAG_CORE::CheckDetection(bool onDrug) {
    Places result;
    if (!transform) return result;
    const host::Vector3 piece = transform->position();
    // With `onDrug` set, only the remembered place is tested, against gridSize during a drag and
    // onDrugGridSize otherwise. Without it, the whole list is searched.
    if (onDrug) {
        host::Transform* t = savedTrue ? savedTrue->Transform() : nullptr;
        if (!t) return result;
        float d = host::Vector3::Distance(t->position(), piece);
        if (d < (isDraging ? gridSize : onDrugGridSize)) result.push_back(savedTrue);
        return result;
    }
    // The bound starts beyond gridSize, so it cuts nothing until distanceMin lowers it. With
    // gridSize 3 and places at 2.5, 1 and 2 in that order, distanceMin takes 2.5, then 1, and
    // rejects 2. Without multiSelect only the one at 1 remains; without distanceMin as well, the
    // last in range, at 2, would win.
    float bound = gridSize + 1;
    for (auto& place : placeObjects) {
        host::Transform* t = place ? place->Transform() : nullptr;
        // The piece may itself be listed as a place and must not be dropped on itself.
        if (!t || t == transform.get()) continue;
        float d = host::Vector3::Distance(t->position(), piece);
        if (!(d < gridSize && d < bound)) continue;
        if (distanceMin) bound = d;
        if (!multiSelect) result.clear();
        result.push_back(place);
    }
    return result;
}

// The engine's `Burst` comes just before the placement callback, except where the piece is
// not moved by the engine (`noPlasing`) or only the callback runs (`moveTo` false).
DRAG_CORE_TEMPLATE
void DRAG_CORE::Place(const std::shared_ptr<IPlaceObject>& place, bool atDrop) {
    host::Transform* to = place ? place->Transform() : nullptr;
    if (!to || !transform) return;
    host::Transform& piece = *transform;
    // Captures plain references, so it may only be called before Place returns. The animated move
    // ends later and uses Refs instead.
    auto callAction = [this, &piece, to] {
        if (conditionAction) conditionAction(*to, piece);
    };

    if (!mono) {
        piece.SetPosition(to->position());
        piece.SetRotation(to->rotation());
        callAction();
        return;
    }
    host::Ref<Self> self(&Me());
    if (animated) {
        if (moveTo) {
            if (scaleMove) {
                host::Log::Info("aa");
                AnimatorT().ScaleMove(*mono, piece, Me().PlaceScale(*to), 5);
            }
            host::Ref<host::Transform> placeRef(to);
            host::Ref<host::Transform> pieceRef(piece);
            // The handle is kept so that the next press can stop the move. Its speed follows the
            // range: gridSize 3 gives 5.
            moveCoroutines.push_back(
                AnimatorT().MoveTo(*mono, piece, *to, gridSize * 5 / 3, [self, placeRef, pieceRef] {
                    if (!self || !placeRef || !pieceRef) return;
                    self->Burst(placeRef->position());
                    if (!self) return;
                    if (self->conditionAction) self->conditionAction(*placeRef, *pieceRef);
                    if (self) self->SetSorting(self->sortPos);
                }));
        } else {
            if (atDrop) piece.SetPosition(to->position());
            callAction();
        }
        return;
    }
    if (noPlasing) return;
    piece.SetPosition(to->position());
    Me().Burst(to->position());
    if (!self) return;
    // A drop also turns the piece to the place's rotation and keeps the raised order; a snap keeps
    // the rotation and restores the order.
    if (atDrop) {
        piece.SetRotation(to->rotation());
        callAction();
    } else {
        callAction();
        if (self) SetSorting(sortPos);
    }
}

// --- drop ---------------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
void DRAG_CORE::OnInputUp() {
    // The owner's callbacks run inside the drop and may delete this engine.
    host::Ref<Self> self(&Me());
    Me().OnDrop();
    // isDraging is still true when Update calls this, so the whole list is searched, not just the
    // remembered place. That is why the flag is cleared only at the end.
    Places candidates = CheckDetection(!isDraging);
    if (candidates.empty() || !conditionTo) {
        // Nothing can take the piece: send it home rather than leave it where it fell.
        moveingBack = true;
        Me().MoveBack();
    } else {
        for (std::size_t i = 0; i < candidates.size() && self; ++i) {
            const bool last = i + 1 == candidates.size();
            host::Transform* to = candidates[i] ? candidates[i]->Transform() : nullptr;
            if (!to) {
                // A callback for an earlier candidate may have destroyed this one. If it was the
                // last, the piece still has to go home, without a shake.
                if (last) {
                    moveingBack = true;
                    Me().MoveBack();
                }
                continue;
            }
            if (!transform) break;
            if (conditionTo(*to, *transform)) {
                active = false;
                Place(candidates[i], true);
                if (self) isDraging = false;
                return;
            }
            // Refusal counts only once the last candidate has said no. `shake` must be set before
            // MoveBack, which reads it to choose between shaking first and gliding at once.
            if (last && self) {
                shake = true;
                moveingBack = true;
                Me().OnRefused(*to);
                if (self) Me().MoveBack();
            }
        }
    }
    if (self) isDraging = false;
}

// --- release ------------------------------------------------------------------------------

DRAG_CORE_TEMPLATE
bool DRAG_CORE::InputUp() {
    Me().OnRelease();
    if (mouseInput) return host::Input::GetMouseButtonUp(0);
    for (const host::Touch& t : host::Input::touches()) {
        if (t.phase != host::TouchPhase::Ended) continue;
        if (!Me().ReleasesAnyFinger() && !ForFileTouche(t.fingerId)) continue;
        // The system may reuse the id for a later touch, which must not be taken for the finger
        // that drove this drag.
        std::erase_if(fingerMoves, [&](const FingerT& f) { return f.fingerId == t.fingerId; });
        return true;
    }
    return false;
}

#undef DRAG_CORE
#undef DRAG_CORE_TEMPLATE
