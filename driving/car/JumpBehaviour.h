#pragma once
#include <memory>

#include "driving/car/CarConfig.h"
#include "driving/car/CarInterfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/Body.h"

class CarBaseController;
class ClutchBehaviour;
class GroundSonar;

// The curve-driven jump: the body turns kinematic, rides the curves over the road under it
// for two seconds and drops back dynamic. The car counts as busy for the first 80 %.
class JumpBehaviour : public ICarBehaviour, public IProcessBehaviour {
public:
    JumpBehaviour(CarBaseController& car, host::AnimationCurve upCurve, host::AnimationCurve rightCurve);
    ~JumpBehaviour() override;
    JumpBehaviour(const JumpBehaviour&) = delete;
    JumpBehaviour& operator=(const JumpBehaviour&) = delete;

    host::Ref<host::Component> mono;
    host::Ref<host::Transform> _transform;
    std::shared_ptr<ClutchBehaviour> _clutch;
    host::Ref<host::Body> _rigidbody;
    std::shared_ptr<GroundSonar> _groundSonar;
    CarConfig _config;
    host::AnimationCurve upCurve;
    host::AnimationCurve rightCurve;
    bool injumpAniamtion = false;
    host::RoutineHandle jumpCoroutine;

    bool inProcess() const override { return inProcess_; }
    void inProcess(bool v) { inProcess_ = v; }

    void Do();
    void StopJump();

    void OnFrame() override {}
    void OnPhysicsStep() override {}

private:
    host::Routine Jump();
    bool Held() const { return jumpCoroutine.State() != nullptr; }
    bool inProcess_ = false;
};
