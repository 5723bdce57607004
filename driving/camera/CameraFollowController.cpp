/*
 * Eases the camera toward a target point plus a look-ahead, then measures its own speed and
 * derives the zoom from it. SetTarget and the forward-view setters choose the goal; Following does
 * the continuous moving, from the frame or the physics step as phisicsUpdate says. The per-frame
 * event goes out before that frame's move, so listeners see the camera where the previous step
 * left it.
 */
#include "driving/camera/CameraFollowController.h"

#include "kit/utility/TransformUtility.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

using host::Vector3;

void CameraFollowController::SetTarget(host::Transform* target) {
    cameraXSpeed = 0;
    tartget = target;
    if (!target || target->object().name == "ObjectivePoint") return;
    // A point passed directly has returned above and left mainTarget unchanged, so SetNormalTarget
    // can still go back to it.
    mainTarget = target;
    host::SceneObject* point = nullptr;
    if (TransformUtility::TryFind("ObjectivePoint", target, point) && point) tartget = &point->transform();
}

void CameraFollowController::FreezeCamera() {
    updateZoom = false;
    update = false;
}

void CameraFollowController::UnfreezeCamera() {
    host::Log::Info("UnfreezeCamera");
    updateZoom = true;
    update = true;
}

void CameraFollowController::SkipZoom() {
    if (cameraAspect) cameraAspect->zoomFactor = 1;
    updateZoom = false;
}

void CameraFollowController::SetForwordView() {
    forwordVector = Vector3{1, 0, 0} * forwordValue + Vector3{0, -1, 0} * 2;
}

void CameraFollowController::SetLook(Vector3 lookPosition) {
    // Measured from the camera: with it at x 30, a look at 42 gives a look-ahead of 12.
    forwordValue = lookPosition.x - transform().position().x;
    SetForwordView();
}

void CameraFollowController::SetPosition(Vector3 toPosition) {
    transform().SetPosition({toPosition.x, toPosition.y, -10});
}

Vector3 CameraFollowController::CurrentPosition() const {
    Vector3 p = transform().position();
    p.z = 0;
    return p;
}

void CameraFollowController::OnCreate() {
    if (!cameraAspect) cameraAspect = GetComponent<ResponsiveCamera::CameraAspect>();
}

void CameraFollowController::OnStart() {
    SetForwordView();
    SetTarget(tartget.get());
    Following();
}

void CameraFollowController::OnFrame() {
    cameraPositionUpdate.Raise();
    if (update && !phisicsUpdate) Following();
}

void CameraFollowController::OnPhysicsStep() {
    if (update && phisicsUpdate) Following();
}

void CameraFollowController::Following() {
    host::Transform& cam = transform();
    Vector3 before = cam.position();
    float dt = host::Time::deltaTime();
    if (host::Transform* target = tartget.get()) {
        Vector3 goal = target->position() + forwordVector;
        // Two easings in series: this one reaches the goal in a single step once dt is 0.02, while
        // the camera below covers a tenth of its own gap at that dt.
        Vector3 eased = Vector3::Lerp(targetPosition, goal, host::Mathf::Clamp01(dt * 50));
        targetPosition = {eased.x, eased.y, -10};
        position = {targetPosition.x, targetPosition.y, -10};
        // With the default 5, a right vector whose y is 0.5 raises the aim by 2.5.
        Vector3 aim = position + Vector3{0, 1, 0} * (cameraShakeAmount * target->right().y) + shiftDelta;
        cam.SetPosition(Vector3::Lerp(cam.position(), aim, host::Mathf::Clamp01(dt * 5)));
    }
    Vector3 after = cam.position();
    float smooth = host::Time::smoothDeltaTime();
    if (smooth > 0) {
        float xSpeed = (after.x - before.x) / smooth;
        float ySpeed = (after.y - before.y) / smooth;
        maxSpeed = std::max(maxSpeed, xSpeed);
        cameraYSpeed = host::Mathf::Lerp(cameraYSpeed, ySpeed, host::Mathf::Clamp01(dt));
        cameraXSpeed = host::Mathf::Lerp(cameraXSpeed, xSpeed, host::Mathf::Clamp01(dt));
    }
    if (updateZoom && cameraAspect) {
        // Zoom-out is full at half the peak speed: with peak 20 and speed 5, k is 0.5 and the
        // default limits give a wanted factor of 0.8.
        float k =
            maxSpeed > 0 ? host::Mathf::Clamp01(scaleMovingSpeed * cameraXSpeed / (maxSpeed * 0.5f)) : 0;
        float wanted = maxZoomInValue + (maxZoomOutValue - maxZoomInValue) * k;
        cameraAspect->zoomFactor =
            host::Mathf::Lerp(cameraAspect->zoomFactor, wanted, host::Mathf::Clamp01(dt));
    }
}
