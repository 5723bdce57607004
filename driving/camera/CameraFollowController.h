#pragma once
#include "driving/scene/ISharedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "shell/ResponsiveCamera.h"

// The road game's camera: follows the car's focus point with a look-ahead, widens with
// speed, rises and falls with the car's tilt and takes a landing offset. Sits on the main
// camera.
class CameraFollowController : public host::Component, public ISharedComponent {
public:
    host::Ref<host::Transform> tartget;    // the point followed
    host::Ref<host::Transform> mainTarget; // the car given to SetTarget
    float maxSpeed = 0;
    float cameraYSpeed = 0;
    float cameraXSpeed = 0;
    bool phisicsUpdate = false; // follow in the physics step instead of the frame step
    host::Ref<ResponsiveCamera::CameraAspect> cameraAspect; // its zoomFactor is the speed zoom
    host::Vector3 position;
    host::Vector3 targetPosition;
    host::Vector3 forwordVector;
    float forwordValue = 10;
    host::Event<> cameraPositionUpdate; // raised at the beginning of every frame step
    bool updateZoom = true;
    bool update = true;
    float maxZoomOutValue = 0.6f;
    float maxZoomInValue = 1;
    float cameraShakeAmount = 5;
    float scaleMovingSpeed = 1;
    host::Vector3 shiftDelta; // the landing offset, zero when idle

    bool OnUpdate() const { return update; }
    host::Transform& Transform() const { return transform(); }

    // Follows the target's descendant "ObjectivePoint" when it has one; none stops following.
    void SetTarget(host::Transform* target);
    void SetMainTarget() { tartget = mainTarget; }
    void SetNormalTarget() { SetTarget(mainTarget.get()); }
    void FreezeCamera();
    void UnfreezeCamera();
    void AddZoom() { updateZoom = true; }
    void SkipZoom();
    void SetForwordView();
    void SetForwordToDerectView() { forwordVector = host::Vector3::zero(); }
    void SetLook(host::Vector3 lookPosition);
    void SetForwordVector(host::Vector3 vector) { forwordVector = vector; }
    void SetPosition(host::Vector3 toPosition);
    host::Vector3 CurrentPosition() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void Following();
};
