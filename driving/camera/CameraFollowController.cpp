#include "driving/camera/CameraFollowController.h"

#include "kit/utility/TransformUtility.h"
#include "platform/core/SceneObject.h"

void CameraFollowController::SetTarget(host::Transform* target) {
    cameraXSpeed = 0;
    tartget = target;
    if (!target || target->object().name == "ObjectivePoint") return;
    mainTarget = target;
    host::SceneObject* point = nullptr;
    if (TransformUtility::TryFind("ObjectivePoint", target, point) && point) tartget = &point->transform();
}
