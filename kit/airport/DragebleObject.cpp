/*
 * Fits the shared drag engine to the airport pieces: the constructors set its options, small hooks
 * answer its steps, and MoveBack sends a piece home. The return runs as a routine on the host
 * component, and its callback restores the sorting order and flags before telling the owner. The
 * follow helper at the end stands apart from the engine and polls the pointer itself.
 */
#include "kit/airport/DragebleObject.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/airport/AnimationController.h"
#include "kit/drag/DragCoreSteps.h"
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
    // Each call measures from the previous one, even if that one failed. With a limit of 1, going
    // from x = 0 to 3 fails, and then 3 to 3.5 passes.
    float d = Vector3::Distance(lastPosition, position);
    Log::Info(Number(d));
    lastPosition = position;
    return d < distance;
}

// --- construction -------------------------------------------------------------------------

DragebleObject::DragebleObject(Transform& transform, Vector3 startPosition, ConditionTo conditionTo,
                               Places placeObjects, float gridSize, ConditionAction conditionAction,
                               Component* mono)
    : DragebleCore(transform, startPosition, std::move(conditionTo), std::move(placeObjects), gridSize,
                   std::move(conditionAction), mono) {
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
    : DragebleCore(transform, startPosition, std::move(conditionTo), std::move(placeObjects), 3.0f,
                   std::move(conditionAction), mono) {
    // This form never looks for the particle hook, so Burst does nothing even when `mono` could
    // make particles.
    sortPos = 0; // this form leaves the order for its owner to set
    // The lambda holds `this`, so the object must stay where it was built; a copy's lambda would
    // still read the first object's flag.
    drugStartAction = [this] { return isDraging; };
}

DragebleObject::DragebleObject(Transform& transform, Vector3 startPosition)
    : DragebleCore(transform, startPosition) {}

// --- hooks --------------------------------------------------------------------------------

// Of the colliders at the point, the one nearest the viewer (lowest z, the first created on
// a tie) must be the piece's own.
bool DragebleObject::ColliderPressHits(const Vector3& world) const {
    // Any collider counts, not just those of pieces: one at z = -1 blocks a press on a piece at z
    // = 0. With no collider at the point the press is refused.
    Collider* top = nullptr;
    for (Collider* c : Physics::OverlapPointAll(Vector2(world)))
        if (!top || c->transform().position().z < top->transform().position().z) top = c;
    return top && &top->transform() == transform.get();
}

void DragebleObject::AfterColliderPress() {
    if (bounceCan) Bounce(1.1f);
}

// Every drag step: kept at debug level so a long drag does not flood the log.
void DragebleObject::TraceCandidates(std::size_t count) {
    Log::Debug(std::to_string(count));
}

void DragebleObject::TraceTravel() {
    Log::Debug(Number(distance) + ">" + Number(maxDistance));
}

void DragebleObject::OnRefused(Transform& place) {
    if (wrongTurn) wrongTurn(place);
}

void DragebleObject::Burst(Vector3 at) {
    if (particle && particleHost) particle->instantiateParticle(at);
}

// --- return -------------------------------------------------------------------------------

void DragebleObject::MoveBack() {
    Log::Info("MoveBack");
    if (!transform) return;
    // Without a component there is nothing to run a routine on, so the piece jumps home and the
    // action runs before this call returns. Sorting and flags are left untouched.
    if (!mono) {
        transform->SetPosition(startPosition);
        if (moveBackAction) moveBackAction();
        return;
    }
    moveingBack = true;
    if (canShake && shake) canShake = false;
    shake = false;
    // The move lasts several frames and this object may be deleted meanwhile, so the callback goes
    // through a Ref instead of `this`.
    Ref<DragebleObject> self(this);
    // At speed 10, a piece 5 units away needs about half a second. With `rotationSave` set, the
    // callback also waits for the turn to zero.
    moveCoroutines.push_back(Animation::AnimationController().MoveTo(
        *mono, *transform, startPosition, 10,
        [self] {
            if (!self) return;
            // The state is restored first, so the owner's action sees a piece that is no longer
            // returning.
            self->SetSorting(self->sortPos);
            self->canShake = true;
            self->moveingBack = false;
            if (self->moveBackAction) self->moveBackAction();
        },
        false, 0, rotationSave));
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
    // With every pointer position at z = 0, the pointer's travel has no depth and the object keeps
    // its own z.
    pointer.z = 0;
    if (Input::GetMouseButtonDown(0)) {
        offset = transform->position() - pointer;
        pressPoint = pointer;
        startPoint = transform->position();
        camPoint = pointer;
        isDrug = true;
    }
    if (isDrug) {
        // Adds the pointer's travel to the starting place, so the object does not jump under the
        // pointer. Pressed at (1,0) and moved to (3,1), an object at (4,2) heads for (6,3). At
        // speed 5 and 0.02 s a frame it covers a tenth of the gap, and the clamp keeps a long
        // frame from overshooting.
        Vector3 goal = startPoint + (pointer - pressPoint);
        transform->SetPosition(
            Vector3::Lerp(transform->position(), goal, Mathf::Clamp01(speed * Time::deltaTime())));
    }
    if (Input::GetMouseButtonUp(0)) isDrug = false;
}

} // namespace Airplane

// Generates the engine's code here, where DragCoreSteps.h is included and AnimationController is
// complete; the header only declares that class. The arguments must match the DragebleCore alias.
template class DragCore<Airplane::DragebleObject, Airplane::FingerMove, host::SpriteRenderer,
                        Airplane::Animation::AnimationController>;
