#include "kit/drag/DrugebleObject.h"

#include <algorithm>
#include <string>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/services/System.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct DrugebleObjectState {
    DrugebleObject::Lock currentDruging;
};
} // namespace

DrugebleObject::Lock& DrugebleObject::currentDruging() {
    return host::Host::Current().State<DrugebleObjectState>().currentDruging;
}

bool FingerMove::ChackValidation(Vector3 position, float distance) {
    float d = Vector3::Distance(lastPosition, position);
    Log::Info(std::to_string(d));
    lastPosition = position;
    return d < distance;
}

DrugebleObject* DrugebleObject::Lock::get() const {
    DrugebleObject* holder = holder_.get();
    if (!holder || !holder->transform) return nullptr;
    return holder;
}

// --- construction -------------------------------------------------------------------------

DrugebleObject::DrugebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, float gridSize, ConditionAction conditionAction,
                               Component* mono)
    : transform(transform), mono(mono), startPosition(startPosition), gridSize(gridSize),
      conditionTo(std::move(conditionTo)), conditionAction(std::move(conditionAction)),
      placeObjects(std::move(placeObjects)) {
    spriteRenderer = transform.object().GetComponent<Renderer>();
    if (spriteRenderer) sortPos = spriteRenderer->sortingOrder;
    InputSet();
    collider = transform.object().GetComponent<Collider>();
    if (!collider) phisicsDetection = false;
    mainCamera = Camera::main();
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
    drugStartAction = [this] {
        Log::Info("Event");
        return isDraging;
    };
    SetCurrentDruging(nullptr);
}

DrugebleObject::DrugebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, Component* mono, ConditionAction conditionAction)
    : DrugebleObject(transform, startPosition, std::move(conditionTo), std::move(placeObjects), 3.0f,
                     std::move(conditionAction), mono) {
    sortPos = 0; // this form leaves the order for its owner to set
}

DrugebleObject::DrugebleObject(Transform& transform, Vector3 startPosition)
    : transform(transform), startPosition(startPosition) {
    startScale = transform.localScale();
    UpdateDrugRetectionInit();
    SetCurrentDruging(nullptr);
}

void DrugebleObject::UpdateDrugRetectionInit() {
    onDrug = true;
    onDrugDetection = true;
    maxDistance = 0;
}

void DrugebleObject::InputSet() {
    Platform p = System::Get().platform;
    mouseInput = !(p == Platform::IPhone || p == Platform::Android);
}

// --- helpers ------------------------------------------------------------------------------

bool DrugebleObject::ToWorld(const Vector3& screen, Vector3& world) const {
    Camera* cam = mainCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    return true;
}

void DrugebleObject::SetSorting(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

FingerMove* DrugebleObject::ForFileTouche(int id) {
    for (auto& f : fingerMoves)
        if (f.fingerId == id) return &f;
    return nullptr;
}

void DrugebleObject::SetValidation() {
    std::vector<int> kept;
    for (int id : validTouches)
        for (const Touch& t : Input::touches())
            if (t.fingerId == id && t.phase == TouchPhase::Moved) {
                kept.push_back(id);
                break;
            }
    validTouches = std::move(kept);
}

// --- frame step ---------------------------------------------------------------------------

void DrugebleObject::Update() {
    // A piece destroyed under a ticking owner: nothing left to move.
    if (!transform) return;
    // Owner callbacks run inside this step and may delete this engine.
    Ref<DrugebleObject> self(this);

    if (bounceCan) {
        bool ease = true;
        Vector3 target = startScale;
        if (isDraging) {
            Transform* place = savedTrue ? savedTrue->Transform() : nullptr;
            target = place ? place->lossyScale() : Vector3::one();
        } else if (!moveCoroutines.empty()) {
            ease = false;
        }
        if (ease)
            transform->SetLocalScale(
                Vector3::Lerp(transform->localScale(), target, Mathf::Clamp01(Time::deltaTime() * 5)));
    }

    if (Input::touchCount() > 0) {
        if (mouseInput)
            MouseInputDown();
        else
            TouchInputDown();
        if (!self) return;
    }

    if (isDraging && transform) {
        if (mouseInput)
            InputStay(Input::mousePosition());
        else
            TouchInputStay();
        if (!self) return;
    }

    if (InputUp() && self && isDraging && active) OnInputUp();
}

void DrugebleObject::TouchInputDown() {
    Ref<DrugebleObject> self(this);
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began || !active) continue;
        InputDown(Vector3(t.position, 0), t.fingerId);
        if (!self) return;
    }
}

void DrugebleObject::MouseInputDown() {
    if (Input::GetMouseButtonDown(0) && active) InputDown(Input::mousePosition(), -1);
}

// --- press --------------------------------------------------------------------------------

void DrugebleObject::InputDown(Vector3 position, int id) {
    onStartPlace = false;
    if (!transform) return;
    Vector3 world;
    if (!ToWorld(position, world)) {
        Log::Warning("DrugebleObject: no main camera, press ignored");
        return;
    }

    auto takeFinger = [&] {
        for (auto& h : moveCoroutines)
            if (h && mono) mono->StopRoutine(h);
        moveCoroutines.clear();
        isDraging = true;
        if (id >= 0) fingerMoves.emplace_back(id);
        dragDelta = transform->position() - world;
        SetSorting(10);
    };

    if (phisicsDetection) {
        if (!collider || currentDruging()) return;
        auto hits = Physics::OverlapPointAll(Vector2(world));
        if (std::find(hits.begin(), hits.end(), collider.get()) == hits.end()) return;
        takeFinger();
        Ref<DrugebleObject> self(this);
        if (drugStartAction) drugStartAction();
        if (!self || !transform) return;
        Vector3 p = transform->position();
        clickStart = Vector2(p.x, p.y);
        clickTime = Time::time();
    } else {
        Log::Info("D");
        Vector3 p = transform->position();
        if (Vector2::Distance(Vector2(p), Vector2(world)) >= detectionsize) return;
        takeFinger();
        if (bounceCan) Bounce();
    }
    SetCurrentDruging(this);
}

void DrugebleObject::Bounce() {
    if (!mono || !transform) return;
    bounceCan = false;
    Ref<DrugebleObject> self(this);
    Ref<Component> host = mono;
    Ref<Transform> piece = transform;
    Animation::AnimationController().ScaleMove(
        *mono, *transform, transform->localScale() * 1.2f, 1, [self, host, piece] {
            if (!self) return;
            if (!host || !piece) {
                self->bounceCan = true;
                return;
            }
            Animation::AnimationController().ScaleMove(*host, *piece, piece->localScale() / 1.2f, 1, [self] {
                if (self) self->bounceCan = true;
            });
        });
}

// --- drag ---------------------------------------------------------------------------------

void DrugebleObject::InputStay(Vector3 position) {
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
    if (!CheckDetection(true).empty()) {
        if (lastVector.SqrMagnitude() < 9.9999994e-11f) lastVector = position;
        distance += Vector3::Distance(lastVector, position);
        lastVector = position;
        if (distance > maxDistance) {
            if (onDrugDetection) isDraging = false;
            active = false;
            SetCurrentDruging(nullptr);
            Place(savedTrue, false);
        }
    } else {
        distance = 0;
    }
}

void DrugebleObject::TouchInputStay() {
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Moved) continue;
        if (!ForFileTouche(t.fingerId)) continue;
        if (active) InputStay(Vector3(t.position, 0));
        return;
    }
}

void DrugebleObject::MouseInputStay() {
    InputStay(Input::mousePosition());
}

// --- places -------------------------------------------------------------------------------

DrugebleObject::Places DrugebleObject::CheckDetection(bool onDrug) {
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
        if (multiSelect) {
            result.push_back(place);
        } else {
            result.clear();
            result.push_back(place);
        }
    }
    return result;
}

void DrugebleObject::Place(const std::shared_ptr<IPlaceObject>& place, bool atDrop) {
    Transform* to = place ? place->Transform() : nullptr;
    if (!to || !transform) return;
    Transform& piece = *transform;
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
                Animation::AnimationController().ScaleMove(*mono, piece, to->lossyScale(), 5);
            }
            Ref<DrugebleObject> self(this);
            Ref<Transform> placeRef(to);
            Ref<Transform> pieceRef(piece);
            moveCoroutines.push_back(Animation::AnimationController().MoveTo(
                *mono, piece, *to, gridSize * 5 / 3, [self, placeRef, pieceRef] {
                    if (!self || !placeRef || !pieceRef) return;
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
    if (atDrop) {
        piece.SetRotation(to->rotation());
        callAction();
    } else {
        callAction();
        SetSorting(sortPos);
    }
}

// --- drop ---------------------------------------------------------------------------------

void DrugebleObject::OnInputUp() {
    // The owner's callbacks run inside the drop and may delete this engine.
    Ref<DrugebleObject> self(this);
    SetCurrentDruging(nullptr);
    Places candidates = CheckDetection(!isDraging);
    if (candidates.empty()) {
        moveingBack = true;
        MoveBack();
    } else if (!conditionTo) {
        // Nothing can accept the piece: send it home rather than leave it where it fell.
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
                MoveBack();
            }
        }
    }
    if (self) isDraging = false;
}

// --- return -------------------------------------------------------------------------------

void DrugebleObject::MoveBack() {
    if (!transform) return;
    if (!mono) {
        transform->SetPosition(startPosition);
        if (moveBackAction) moveBackAction();
        return;
    }
    if (AudioManager::instance()) AudioManager::instance()->PlayByIndex(0);
    moveingBack = true;
    if (!canShake) shake = false;
    Animation::AnimationController().ScaleMove(*mono, *transform, startScale, 1);
    if (canShake && shake) {
        canShake = false;
        Ref<DrugebleObject> self(this);
        moveCoroutines.push_back(mono->StartRoutine(Animation::AnimationController().IEshakeRot(
            *transform, 10,
            [self] {
                if (self) self->StartGlide();
            },
            0.5f, 2, rotationSave)));
        shake = false;
    } else {
        StartGlide();
    }
}

void DrugebleObject::StartGlide() {
    if (!mono || !transform) return;
    moveCoroutines.push_back(mono->StartRoutine(MovingBack(*transform, startPosition, 10)));
}

Routine DrugebleObject::MovingBack(Transform& piece, Vector3 target, float speed) {
    return MovingBackIE(Ref<DrugebleObject>(this), Ref<Transform>(piece), target, speed);
}

Routine DrugebleObject::MovingBackIE(Ref<DrugebleObject> self, Ref<Transform> piece, Vector3 target,
                                     float speed) {
    while (piece && Vector3::Distance(piece->position(), target) > 0.1f) {
        float dt = Time::deltaTime();
        piece->SetPosition(Vector3::Lerp(piece->position(), target, Mathf::Clamp01(speed * dt)));
        piece->SetRotation(Quaternion::Lerp(piece->rotation(), Quaternion::Identity(), speed * 3 * dt));
        co_await NextFrame{};
    }
    if (!self || !piece) co_return;
    self->SetSorting(self->sortPos);
    self->canShake = true;
    self->moveingBack = false;
    if (self->moveBackAction) self->moveBackAction();
    if (self) self->onStartPlace = true;
}

// --- release ------------------------------------------------------------------------------

bool DrugebleObject::InputUp() {
    if (transform) {
        Vector3 p = transform->position();
        if (Vector3::Distance(p, Vector3(clickStart, 0)) < 0.2f && Time::time() - clickTime < 0.5f)
            clicked.Raise();
    }
    if (mouseInput) return Input::GetMouseButtonUp(0);
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Ended) continue;
        std::erase_if(fingerMoves, [&](const FingerMove& f) { return f.fingerId == t.fingerId; });
        return true;
    }
    return false;
}
