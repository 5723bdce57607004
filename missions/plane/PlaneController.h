#pragma once
#include <memory>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "missions/plane/PlaneStunts.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

class PlaneControlls;

// A plane flying over the road at its start height, with its roll, loop jump and pilot jump.
class PlaneController : public CarBaseController {
public:
    PlaneController() = default;
    // A copy takes the authored fields; the stunts are made anew by AddBehaviours.
    PlaneController(const PlaneController& other)
        : ITriggerCallBack(other), CarBaseController(other), rigidbody(other.rigidbody),
          propaler(other.propaler), startAngle(other.startAngle), trail(other.trail),
          planePartical(other.planePartical), propeler(other.propeler), propelerTrail(other.propelerTrail),
          propelerAxes(other.propelerAxes) {}

    // Shadows the base's rigidbody() on purpose: the plane's own authored body.
    host::Ref<host::Body> rigidbody;
    float onGoingUpTime = 0;
    host::Vector3 startPosition;
    float up = 0;
    host::Vector3 position;
    host::Ref<host::Transform> propaler;
    float startAngle = 10;
    float deadTime = 0;
    bool upMove = false;
    host::Ref<host::TrailRenderer> trail;
    host::Ref<host::ParticleSystem> planePartical;
    host::Ref<host::Transform> propeler;
    std::vector<host::Ref<host::TrailRenderer>> propelerTrail;
    host::Ref<CameraFollowController> cameraFollowController;
    host::Vector3 propelerAxes{5, 0, 0};
    host::Quaternion propelerStartRoatation;
    // The operations PlaneRoll() and the panel's PlaneJump() hide these type names.
    std::shared_ptr<::PlaneJump> planeJump;
    std::shared_ptr<::PlaneRoll> planeRoll;
    std::shared_ptr<PlaneRollJump> planeRollJump;
    host::Ref<PlaneControlls> planeControlls;

    void ConfigSettings() override;
    void AddBehaviours() override;
    void OnStart() override;
    void InitScene(SceneData& sceneData, const std::vector<host::Ref<host::Transform>>& otherDATA) override;
    void OnFrame() override;       // the base's first
    void OnPhysicsStep() override; // replaces the base's

    void MoveForword(host::Vector3 direction);
    void JumpFromPlane();
    void PlaneRoll();
    void Reset();
    void JumpRoll();
    void DeadPetl(bool dead);
    void ResetPropeler();
    host::Vector3 GetForword() const;

private:
    void OnDestroy() override; // ends a pilot jump in flight
    // The trails' authored widths are their shape; the speed scales them (s / 12, s / 10).
    float trailStart_ = 1, trailEnd_ = 0;
    std::vector<float> tipWidths_;
};

// The panel completes the plane's Ref to it (the two headers include each other).
#include "missions/plane/PlaneControlls.h"
