#pragma once
#include <functional>
#include <memory>

#include "driving/car/CarInterfaces.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace host {
class Body;
class Component;
class SceneObject;
class ParticleSystem;
class Transform;
} // namespace host

class CameraFollowController;
class CarBaseController;
class CarEngineControll;
class CarSkeletonAnimator;

// The plane's barrel roll; its routine runs on the plane.
class PlaneRoll : public IProcessBehaviour, public host::Tracked {
public:
    PlaneRoll(host::Component& mono, CameraFollowController* cameraFollowController,
              host::Transform* objectiveFocusPoint, host::Transform& transform, host::Body* rigidbody,
              host::ParticleSystem* planePartical);

    host::Ref<host::Transform> objectiveFocusPoint;
    host::Ref<host::Transform> transform;
    host::Ref<host::Body> rigidbody;
    host::Ref<host::ParticleSystem> planePartical;
    bool inJump = false;
    host::Ref<host::Component> mono;
    host::Ref<CameraFollowController> cameraFollowController;

    bool inProcess() const override { return inJump; }
    void Roll(std::function<void()> start, std::function<void()> end);
};

// The loop jump: a swing up and down along the flight.
class PlaneRollJump : public IProcessBehaviour, public host::Tracked {
public:
    PlaneRollJump(std::function<void(host::Vector3)> MovingAction, host::Component& mono);

    std::function<void(host::Vector3)> MovingAction; // the plane's MoveForword
    host::Ref<host::Component> mono;
    bool inJump = false;

    bool inProcess() const override { return inJump; }
    void Jump();
};

// The pilot jumps out and the plane comes round to catch him.
class PlaneJump : public IProcessBehaviour, public host::Tracked {
public:
    PlaneJump(host::Component& mono, host::Vector3 startPosition, host::Transform& plane,
              CameraFollowController* cameraFollowController,
              std::shared_ptr<CarEngineControll> engineControlls, host::Transform* body,
              host::Body* rigidbody, std::shared_ptr<CarSkeletonAnimator> skeletonAnimator,
              CarBaseController& car);

    host::Ref<host::Transform> plane;
    host::Ref<CameraFollowController> cameraFollowController;
    std::shared_ptr<CarEngineControll> engineControlls;
    host::Ref<host::Transform> body;
    host::Ref<host::Body> rigidbody;
    // The height the jump is measured from: the plane's position when the stunts are made.
    host::Vector3 startPosition;
    host::Ref<host::Component> mono;
    bool inJump = false;
    std::shared_ptr<CarSkeletonAnimator> skeletonAnimator;
    host::Ref<CarBaseController> car;

    bool inProcess() const override { return inJump; }
    void JumpFromPlane();

private:
    friend class PlaneController; // ends a jump whose plane goes
    host::Routine IEJump();
    // The pilot copy gone, the camera back on the plane (none when the plane goes), the
    // state animations back and nitro off.
    void GiveBack(bool planeGone);
    host::Ref<host::SceneObject> pilot_;
};
