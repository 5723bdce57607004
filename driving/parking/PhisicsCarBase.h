#pragma once
#include <vector>

#include "driving/car/CarBaseController.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/WheelJoint.h"

// A car whose wheels are turned by wheel-joint motors instead of moving the body.
class PhisicsCarBase : public CarBaseController {
public:
    PhisicsCarBase() = default;
    PhisicsCarBase(const PhisicsCarBase& other)
        : ITriggerCallBack(other), CarBaseController(other), wheelsActiveMonor(other.wheelsActiveMonor),
          particle(other.particle) {}

    std::vector<host::Ref<host::WheelJoint>> wheelColliders; // built at creation
    std::vector<bool> wheelsActiveMonor;                     // authored
    std::vector<host::Ref<host::ParticleSystem>> particle;   // authored, one per wheel; may be empty

    void NormalMove(float speed);
    void Stop();
    void NitroDown();
    void NitroUp();

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    bool prepared_ = false;
};
