#include "missions/plane/PlaneStunts.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"

PlaneRoll::PlaneRoll(host::Component& mono, CameraFollowController* cameraFollowController,
                     host::Transform* objectiveFocusPoint, host::Transform& transform, host::Body* rigidbody,
                     host::ParticleSystem* planePartical)
    : objectiveFocusPoint(objectiveFocusPoint), transform(transform), rigidbody(rigidbody),
      planePartical(planePartical), mono(mono), cameraFollowController(cameraFollowController) {}

void PlaneRoll::Roll(std::function<void()>, std::function<void()>) {}

PlaneRollJump::PlaneRollJump(std::function<void(host::Vector3)> MovingAction, host::Component& mono)
    : MovingAction(std::move(MovingAction)), mono(mono) {}

void PlaneRollJump::Jump() {}

PlaneJump::PlaneJump(host::Component& mono, host::Vector3 startPosition, host::Transform& plane,
                     CameraFollowController* cameraFollowController,
                     std::shared_ptr<CarEngineControll> engineControlls, host::Transform* body,
                     host::Body* rigidbody, std::shared_ptr<CarSkeletonAnimator> skeletonAnimator,
                     CarBaseController& car)
    : plane(plane), cameraFollowController(cameraFollowController),
      engineControlls(std::move(engineControlls)), body(body), rigidbody(rigidbody),
      startPosition(startPosition), mono(mono), skeletonAnimator(std::move(skeletonAnimator)), car(car) {}

void PlaneJump::JumpFromPlane() {}
