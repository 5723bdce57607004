/*
 * Runs a simple drag for one object at a time, with the mouse or the first touch. Update reads a
 * press, else a release, then moves the object while the drag lasts. Begin, reached from a press
 * or from StartDrug, records the grip and takes the shared slot; OnInputUp and Deactivate give it
 * back. While the slot is held, other helpers refuse to start.
 */
#include "kit/drag/SimpleDrug.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHit.h"
#include "platform/render/Camera.h"
#include "platform/services/System.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct SimpleDrugState {
    SimpleDrug::Slot simpleDrugElement;
};
} // namespace

SimpleDrug::Slot& SimpleDrug::simpleDrugElement() {
    return host::Host::Current().State<SimpleDrugState>().simpleDrugElement;
}

SimpleDrug::SimpleDrug(Transform& transform) : transform(transform) {
    collider = transform.object().GetComponent<Collider>();
    // The press test needs a collider, so an object without one is given a box.
    if (!collider) collider = &PointerHit::AddFittedBox(transform.object());
}

bool SimpleDrug::MouseMode() {
    Platform p = System::Get().platform;
    return !(p == Platform::IPhone || p == Platform::Android);
}

// --- queries ------------------------------------------------------------------------------

bool SimpleDrug::InputDown() {
    if (MouseMode()) return Input::GetMouseButtonDown(0);
    if (Input::touchCount() == 0) return false;
    Touch t = Input::GetTouch(0);
    if (t.phase != TouchPhase::Began) return false;
    fingerID = t.fingerId;
    return true;
}

bool SimpleDrug::InputUp() {
    if (MouseMode()) return Input::GetMouseButtonUp(0);
    if (Input::touchCount() == 0) return false;
    // A touch the system cancels (a call, a system gesture) ends the drag like a lift.
    TouchPhase phase = Input::GetTouch(0).phase;
    if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return false;
    fingerID = -1;
    return true;
}

bool SimpleDrug::InputStay() {
    if (MouseMode()) return Input::GetMouseButton(0);
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved;
}

bool SimpleDrug::IsTouched() {
    if (MouseMode()) return Input::GetMouseButton(0);
    return Input::touchCount() > 0;
}

Vector3 SimpleDrug::GetInputPosition() {
    if (MouseMode()) return GetPoint(Input::mousePosition());
    return GetPoint(Vector3(Input::GetTouch(0).position, 0));
}

Vector3 SimpleDrug::GetPoint(Vector3 position) {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("SimpleDrug: no main camera");
        // A zero point looks like a real position, so the drag steps check for a camera before
        // asking for one.
        return {};
    }
    Vector3 p = cam->ScreenToWorldPoint(Vector3(position.x, position.y, 0));
    p.z = 0;
    return p;
}

// --- frame step ---------------------------------------------------------------------------

void SimpleDrug::Update() {
    if (!active_ || !transform) return;
    // The owner's callbacks run inside these steps and may delete this helper.
    Ref<SimpleDrug> self(this);
    if (InputDown())
        OnInputDown();
    else if (isDruging_ && InputUp())
        OnInputUp();
    // isDruging_ is read again here: a release just handled has cleared it, so the object does not
    // move after its drag ended.
    if (self && isDruging_ && InputStay()) OnInputStay();
}

void SimpleDrug::Begin(const Vector3& point) {
    Vector3 p = transform->position();
    // x and y hold the offset from the pointer, but z holds the object's own depth. An object at
    // (5, 2, -1) touched at (4, 2) gives (1, 0, -1), and a touch moved to (7, 3) puts it at (8, 3,
    // -1).
    delta = Vector3(p.x - point.x, p.y - point.y, p.z);
    isDruging_ = true;
    Ref<SimpleDrug> self(this);
    if (drugStartAction) drugStartAction();
    // The slot is taken after the callback, so a helper deleted by its own callback is never
    // stored.
    if (self) simpleDrugElement().Set(this);
}

void SimpleDrug::StartDrug() {
    if (simpleDrugElement() || !transform || !Camera::main()) return;
    Begin(GetPoint(Input::mousePosition()));
}

void SimpleDrug::Deactivate() {
    // The check below reads the stored holder directly, because the slot reports empty once the
    // piece is gone. A slot held by another helper is left alone.
    active_ = false;
    // A helper switched off mid-drag never sees its release: let the others drag again.
    if (simpleDrugElement().holder_.get() == this) simpleDrugElement().Set(nullptr);
    isDruging_ = false;
}

// --- steps --------------------------------------------------------------------------------

void SimpleDrug::OnInputDown() {
    if (!active_ || !transform) return;
    // The camera is checked before the point is computed; otherwise a collider over the origin
    // could count as pressed.
    if (!IsTouched() || !collider || simpleDrugElement() || !Camera::main()) return;
    Vector3 point = GetInputPosition();
    if (!collider->OverlapPoint(Vector2(point))) return;
    Begin(point);
}

void SimpleDrug::OnInputStay() {
    if (!active_ || !transform || !Camera::main()) return;
    Vector3 point = GetInputPosition();
    if (MouseMode())
        transform->SetPosition(point);
    else
        transform->SetPosition(Vector3(point.x + delta.x, point.y + delta.y, delta.z));
}

void SimpleDrug::OnInputUp() {
    if (!active_) return;
    // Cleared first, so the owner's callback sees the drag as over. The slot is still held during
    // the callback, so a StartDrug called from it does nothing. Code after the callback must not
    // touch members, since the helper may be gone.
    isDruging_ = false;
    if (OnDrugDone) OnDrugDone();
    simpleDrugElement().Set(nullptr);
}
