/*
 * Supplies the sprite engine's hooks for the shared drag steps and its way home. A shared lock
 * lets one collider piece hold the pointer: AfterPress takes it, and a snap or drop frees it.
 * MoveBack scales the piece back and glides it to its start, after a shake if the drop was
 * refused. Its routines sit in moveCoroutines, where the next press stops them and EaseScale sees
 * that the scale is taken.
 */
#include "kit/drag/DrugebleObject.h"

#include <algorithm>
#include <string>

#include "kit/animation/AnimationController.h"
#include "kit/drag/DragCoreSteps.h"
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

// lastPosition moves on even when the check fails, so each call measures from the call before.
// With a limit of 1, going from x 0 to 3 fails, and from 3 to 3.5 passes.
bool FingerMove::ChackValidation(Vector3 position, float distance) {
    float d = Vector3::Distance(lastPosition, position);
    Log::Info(std::to_string(d));
    lastPosition = position;
    return d < distance;
}

// --- construction -------------------------------------------------------------------------

DrugebleObject::DrugebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, float gridSize, ConditionAction conditionAction,
                               Component* mono)
    : DrugebleCore(transform, startPosition, std::move(conditionTo), std::move(placeObjects), gridSize,
                   std::move(conditionAction), mono) {
    collider = transform.object().GetComponent<Collider>();
    // Without a collider the press test falls back to the distance from the piece's centre.
    if (!collider) phisicsDetection = false;
    SetCurrentDruging(nullptr);
}

DrugebleObject::DrugebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, Component* mono, ConditionAction conditionAction)
    : DrugebleObject(transform, startPosition, std::move(conditionTo), std::move(placeObjects), 3.0f,
                     std::move(conditionAction), mono) {
    sortPos = 0; // this form leaves the order for its owner to set
}

DrugebleObject::DrugebleObject(Transform& transform, Vector3 startPosition)
    : DrugebleCore(transform, startPosition) {
    SetCurrentDruging(nullptr);
}

// --- hooks --------------------------------------------------------------------------------

// While dragging the piece grows toward the remembered place's world scale; at rest it eases
// back to its own, unless a snap or return has taken over the scale since the last press.
void DrugebleObject::EaseScale() {
    // Bounce is animating the scale until bounceCan returns; easing now would fight it.
    if (!bounceCan) return;
    Vector3 target = startScale;
    if (isDraging) {
        Transform* place = savedTrue ? savedTrue->Transform() : nullptr;
        target = place ? place->lossyScale() : Vector3::one();
    } else if (!moveCoroutines.empty()) {
        return;
    }
    transform->SetLocalScale(
        Vector3::Lerp(transform->localScale(), target, Mathf::Clamp01(Time::deltaTime() * 5)));
}

// Presses are polled only while the touch list has a touch.
bool DrugebleObject::PollsPresses() const {
    return Input::touchCount() > 0;
}

bool DrugebleObject::ColliderPressHits(const Vector3& world) const {
    // While any piece holds the lock, this press is refused, so overlapping pieces are not picked
    // up together.
    if (!collider || currentDruging()) return false;
    auto hits = Physics::OverlapPointAll(Vector2(world));
    // All colliders under the point are searched, so the piece can be taken even when another lies
    // over it.
    return std::find(hits.begin(), hits.end(), collider.get()) != hits.end();
}

void DrugebleObject::OnDistancePress() {
    Log::Info("D");
}

void DrugebleObject::AfterColliderPress() {
    Vector3 p = transform->position();
    clickStart = Vector2(p.x, p.y);
    clickTime = Time::time();
}

// A release near the last collider press and soon after it is a click.
void DrugebleObject::OnRelease() {
    if (!transform) return;
    Vector3 p = transform->position();
    if (Vector3::Distance(p, Vector3(clickStart, 0)) < 0.2f && Time::time() - clickTime < 0.5f)
        clicked.Raise();
}

// --- return -------------------------------------------------------------------------------

void DrugebleObject::MoveBack() {
    if (!transform) return;
    // Without a component to run routines on, the piece jumps home in one step.
    if (!mono) {
        transform->SetPosition(startPosition);
        if (moveBackAction) moveBackAction();
        return;
    }
    if (AudioManager::instance()) AudioManager::instance()->PlayByIndex(0);
    moveingBack = true;
    // canShake is false from the start of a shake until a glide finishes. A refusal in between
    // drops its shake and glides at once.
    if (!canShake) shake = false;
    Animation::AnimationController().ScaleMove(*mono, *transform, startScale, 1);
    if (canShake && shake) {
        canShake = false;
        Ref<DrugebleObject> self(this);
        // The glide starts from the shake's callback, which holds a Ref because the engine may be
        // deleted while the shake runs.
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

// Static, with Refs held by value, because the routine lives across frames in which the engine or
// the piece may be destroyed.
Routine DrugebleObject::MovingBackIE(Ref<DrugebleObject> self, Ref<Transform> piece, Vector3 target,
                                     float speed) {
    while (piece && Vector3::Distance(piece->position(), target) > 0.1f) {
        float dt = Time::deltaTime();
        // At speed 10 and 60 frames a second each step covers a sixth of the gap: 6 units become
        // 5, then about 4.17. The approach never quite arrives, hence the 0.1 limit in the loop.
        piece->SetPosition(Vector3::Lerp(piece->position(), target, Mathf::Clamp01(speed * dt)));
        piece->SetRotation(Quaternion::Lerp(piece->rotation(), Quaternion::Identity(), speed * 3 * dt));
        co_await NextFrame{};
    }
    if (!self || !piece) co_return;
    // Reached only when the glide runs to its end. A press that stops it midway skips all this, so
    // moveBackAction is not called for that return.
    self->SetSorting(self->sortPos);
    self->canShake = true;
    self->moveingBack = false;
    if (self->moveBackAction) self->moveBackAction();
    // Set after the callback, which therefore still sees onStartPlace as false, and tested because
    // the callback may delete the engine.
    if (self) self->onStartPlace = true;
}

// The step bodies live in a header that other sources do not include, so without this
// instantiation their calls into the core would not link.
template class DragCore<DrugebleObject, FingerMove, Renderer, Animation::AnimationController>;
