#include "kit/airport/DragebleObject.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/airport/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/services/System.h"

using namespace host;

namespace Airplane {

namespace {
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace

bool FingerMove::ChackValidation(Vector3 position, float distance) {
    float d = Vector3::Distance(lastPosition, position);
    Log::Info(Number(d));
    lastPosition = position;
    return d < distance;
}

// --- construction -------------------------------------------------------------------------

DragebleObject::DragebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, float gridSize, ConditionAction conditionAction,
                               Component* mono)
    : transform(transform), mono(mono), startPosition(startPosition), gridSize(gridSize),
      conditionTo(std::move(conditionTo)), conditionAction(std::move(conditionAction)),
      placeObjects(std::move(placeObjects)) {
    spriteRenderer = transform.object().GetComponent<SpriteRenderer>();
    if (spriteRenderer) sortPos = spriteRenderer->sortingOrder;
    InputSet();
    mainCamera = Camera::main();
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
    drugStartAction = [this] {
        Log::Info("Event");
        return isDraging;
    };
    if (mono) {
        // A host without the particle hook makes no particles rather than failing the cast.
        particle = dynamic_cast<IParticle*>(mono);
        if (particle)
            particleHost = mono;
        else
            Log::Warning("DragebleObject: the host makes no particles; placing without them");
    }
}

DragebleObject::DragebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, Component* mono, ConditionAction conditionAction)
    : transform(transform), mono(mono), startPosition(startPosition), conditionTo(std::move(conditionTo)),
      conditionAction(std::move(conditionAction)), placeObjects(std::move(placeObjects)) {
    spriteRenderer = transform.object().GetComponent<SpriteRenderer>();
    InputSet();
    mainCamera = Camera::main();
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
    drugStartAction = [this] { return isDraging; };
}

DragebleObject::DragebleObject(Transform& transform, Vector3 startPosition)
    : transform(transform), startPosition(startPosition) {
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
}

void DragebleObject::UpdateDrugRetectionInit() {
    onDrug = true;
    onDrugDetection = true;
    maxDistance = 0;
}

void DragebleObject::InputSet() {
    Platform p = System::Get().platform;
    mouseInput = !(p == Platform::IPhone || p == Platform::Android);
}

// --- helpers ------------------------------------------------------------------------------

bool DragebleObject::ToWorld(const Vector3& screen, Vector3& world) const {
    Camera* cam = mainCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    return true;
}

void DragebleObject::SetSorting(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

FingerMove* DragebleObject::ForFileTouche(int id) {
    for (auto& f : fingerMoves)
        if (f.fingerId == id) return &f;
    return nullptr;
}

void DragebleObject::SetValidation() {
    std::vector<int> kept;
    for (int id : validTouches)
        for (const Touch& t : Input::touches())
            if (t.fingerId == id && t.phase == TouchPhase::Moved) {
                kept.push_back(id);
                break;
            }
    validTouches = std::move(kept);
}

// Of the colliders at the point, the one nearest the viewer (lowest z, the first created on
// a tie) must be the piece's own.
bool DragebleObject::HitsOwnCollider(const Vector3& world) const {
    Collider* top = nullptr;
    for (Collider* c : Physics::OverlapPointAll(Vector2(world)))
        if (!top || c->transform().position().z < top->transform().position().z) top = c;
    return top && &top->transform() == transform.get();
}

// --- frame step ---------------------------------------------------------------------------

void DragebleObject::Update() {
    if (!transform) return;
    // Owner callbacks run inside this step and may delete this engine.
    Ref<DragebleObject> self(this);

    if (mouseInput)
        MouseInputDown();
    else
        TouchInputDown();
    if (!self) return;

    if (isDraging && transform) {
        if (mouseInput)
            InputStay(Input::mousePosition());
        else
            TouchInputStay();
        if (!self) return;
    }

    if (InputUp() && self && isDraging && active) OnInputUp();
}

void DragebleObject::TouchInputDown() {
    Ref<DragebleObject> self(this);
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began || !active) continue;
        InputDown(Vector3(t.position, 0), t.fingerId);
        if (!self) return;
    }
}

void DragebleObject::MouseInputDown() {
    if (Input::GetMouseButtonDown(0) && active) InputDown(Input::mousePosition(), -1);
}

// --- press --------------------------------------------------------------------------------

void DragebleObject::InputDown(Vector3 position, int id) {
    if (!transform) return;
    Vector3 world;
    if (!ToWorld(position, world)) {
        Log::Warning("DragebleObject: no main camera, press ignored");
        return;
    }
    auto takeFinger = [&](int order) {
        for (auto& h : moveCoroutines)
            if (h && mono) mono->StopRoutine(h);
        moveCoroutines.clear();
        isDraging = true;
        if (id >= 0) fingerMoves.emplace_back(id);
        dragDelta = transform->position() - world;
        SetSorting(order);
    };

    if (phisicsDetection) {
        if (!HitsOwnCollider(world)) return;
        takeFinger(sortDrug);
        Ref<DragebleObject> self(this);
        if (drugStartAction) drugStartAction();
        if (!self || !transform) return;
        if (bounceCan) Bounce(1.1f);
    } else {
        Vector3 p = transform->position();
        if (Vector2::Distance(Vector2(p), Vector2(world)) >= detectionsize) return;
        takeFinger(10);
        if (bounceCan) Bounce(1.2f);
    }
}

void DragebleObject::Bounce(float factor) {
    if (!mono || !transform) return;
    bounceCan = false;
    Ref<DragebleObject> self(this);
    Ref<Component> host = mono;
    Ref<Transform> piece = transform;
    Animation::AnimationController().ScaleMove(
        *mono, *transform, transform->localScale() * factor, 1, [self, host, piece, factor] {
            if (!self) return;
            if (!host || !piece) {
                self->bounceCan = true;
                return;
            }
            Animation::AnimationController().ScaleMove(*host, *piece, piece->localScale() / factor, 1,
                                                       [self] {
                                                           if (self) self->bounceCan = true;
                                                       });
        });
}

// --- drag ---------------------------------------------------------------------------------

void DragebleObject::InputStay(Vector3 position) {
    if (!transform) return;
    Vector3 world;
    if (!ToWorld(position, world)) return;
    transform->SetPosition(
        Vector3::Lerp(transform->position(), world + dragDelta, Mathf::Clamp01(Time::deltaTime() * 30)));

    if (!onDrug) return;
    if (!savedTrue) {
        if (!conditionTo) return;
        for (auto& place : placeObjects) {
            Transform* t = place ? place->Transform() : nullptr;
            if (t && conditionTo(*t, *transform)) {
                savedTrue = place;
                break;
            }
        }
        return;
    }
    Places candidates = CheckDetection(true);
    // Every drag step: kept at debug level so a long drag does not flood the log.
    Log::Debug(std::to_string(candidates.size()));
    if (!candidates.empty()) {
        if (lastVector.SqrMagnitude() < 9.9999994e-11f) lastVector = position;
        distance += Vector3::Distance(lastVector, position);
        lastVector = position;
        Log::Debug(Number(distance) + ">" + Number(maxDistance));
        if (distance > maxDistance) {
            if (onDrugDetection) isDraging = false;
            active = false;
            Place(savedTrue, false);
        }
    } else {
        distance = 0;
    }
}

void DragebleObject::TouchInputStay() {
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Moved) continue;
        if (!ForFileTouche(t.fingerId)) continue;
        if (active) InputStay(Vector3(t.position, 0));
        return;
    }
}

void DragebleObject::MouseInputStay() {
    InputStay(Input::mousePosition());
}

// --- places -------------------------------------------------------------------------------

DragebleObject::Places DragebleObject::CheckDetection(bool onDrug) {
    Places result;
    if (!transform) return result;
    const Vector3 piece = transform->position();
    if (onDrug) {
        Transform* t = savedTrue ? savedTrue->Transform() : nullptr;
        if (!t) return result;
        float d = Vector3::Distance(t->position(), piece);
        if (d < (isDraging ? gridSize : onDrugGridSize)) result.push_back(savedTrue);
        return result;
    }
    float bound = gridSize + 1;
    for (auto& place : placeObjects) {
        Transform* t = place ? place->Transform() : nullptr;
        if (!t || t == transform.get()) continue;
        float d = Vector3::Distance(t->position(), piece);
        if (!(d < gridSize && d < bound)) continue;
        if (distanceMin) bound = d;
        if (!multiSelect) result.clear();
        result.push_back(place);
    }
    return result;
}

void DragebleObject::Place(const std::shared_ptr<IPlaceObject>& place, bool atDrop) {
    Transform* to = place ? place->Transform() : nullptr;
    if (!to || !transform) return;
    Transform& piece = *transform;
    Ref<Component> particleAlive = particleHost;
    auto burst = [this, particleAlive](Vector3 at) {
        if (particle && particleAlive) particle->instantiateParticle(at);
    };
    auto callAction = [this, &piece, to] {
        if (conditionAction) conditionAction(*to, piece);
    };

    if (!mono) {
        piece.SetPosition(to->position());
        piece.SetRotation(to->rotation());
        callAction();
        return;
    }
    if (animated) {
        if (moveTo) {
            if (scaleMove) {
                Log::Info("aa");
                Animation::AnimationController().ScaleMove(*mono, piece, to->localScale(), 5);
            }
            Ref<DragebleObject> self(this);
            Ref<Transform> placeRef(to);
            Ref<Transform> pieceRef(piece);
            moveCoroutines.push_back(Animation::AnimationController().MoveTo(
                *mono, piece, *to, gridSize * 5 / 3, [self, placeRef, pieceRef, burst] {
                    if (!self || !placeRef || !pieceRef) return;
                    burst(placeRef->position());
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
    Ref<DragebleObject> self(this);
    burst(to->position());
    if (!self) return;
    if (atDrop) {
        piece.SetRotation(to->rotation());
        callAction();
    } else {
        callAction();
        if (self) SetSorting(sortPos);
    }
}

// --- drop ---------------------------------------------------------------------------------

void DragebleObject::OnInputUp() {
    Ref<DragebleObject> self(this);
    Places candidates = CheckDetection(!isDraging);
    if (candidates.empty() || !conditionTo) {
        // Nothing can take the piece: send it home rather than leave it where it fell.
        moveingBack = true;
        MoveBack();
    } else {
        for (std::size_t i = 0; i < candidates.size() && self; ++i) {
            const bool last = i + 1 == candidates.size();
            Transform* to = candidates[i] ? candidates[i]->Transform() : nullptr;
            if (!to) {
                if (last) {
                    moveingBack = true;
                    MoveBack();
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
            if (last && self) {
                shake = true;
                moveingBack = true;
                if (wrongTurn) wrongTurn(*to);
                if (self) MoveBack();
            }
        }
    }
    if (self) isDraging = false;
}

// --- return -------------------------------------------------------------------------------

void DragebleObject::MoveBack() {
    Log::Info("MoveBack");
    if (!transform) return;
    if (!mono) {
        transform->SetPosition(startPosition);
        if (moveBackAction) moveBackAction();
        return;
    }
    moveingBack = true;
    if (canShake && shake) canShake = false;
    shake = false;
    Ref<DragebleObject> self(this);
    moveCoroutines.push_back(Animation::AnimationController().MoveTo(
        *mono, *transform, startPosition, 10,
        [self] {
            if (!self) return;
            self->SetSorting(self->sortPos);
            self->canShake = true;
            self->moveingBack = false;
            if (self->moveBackAction) self->moveBackAction();
        },
        false, 0, rotationSave));
}

// --- release ------------------------------------------------------------------------------

bool DragebleObject::InputUp() {
    if (mouseInput) return Input::GetMouseButtonUp(0);
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Ended) continue;
        std::erase_if(fingerMoves, [&](const FingerMove& f) { return f.fingerId == t.fingerId; });
        return true;
    }
    return false;
}

// --- the small follow helper --------------------------------------------------------------

void DrugObject::Update() {
    if (active) OnClick();
}

void DrugObject::OnClick() {
    if (!transform) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 pointer = cam->ScreenToWorldPoint(Input::mousePosition());
    pointer.z = 0;
    if (Input::GetMouseButtonDown(0)) {
        offset = transform->position() - pointer;
        pressPoint = pointer;
        startPoint = transform->position();
        camPoint = pointer;
        isDrug = true;
    }
    if (isDrug) {
        Vector3 goal = startPoint + (pointer - pressPoint);
        transform->SetPosition(
            Vector3::Lerp(transform->position(), goal, Mathf::Clamp01(speed * Time::deltaTime())));
    }
    if (Input::GetMouseButtonUp(0)) isDrug = false;
}

} // namespace Airplane
