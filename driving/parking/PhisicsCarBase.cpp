/*
 * Drives a car by setting motor speeds on its wheel joints, on top of what CarBaseController does
 * in the same callbacks. Creation builds wheelColliders, each frame hands a target speed to the
 * driven joints, and the late frame compares that target with the real joint speed to throw up
 * particles from spinning wheels.
 */
#include "driving/parking/PhisicsCarBase.h"

#include <algorithm>

void PhisicsCarBase::OnCreate() {
    CarBaseController::OnCreate();
    // A copied car starts with prepared_ false and an empty wheelColliders, so it builds its own
    // list here.
    if (prepared_) return;
    prepared_ = true;
    // The wheels drive this car; the clutch must not move the body as well.
    std::erase_if(behaviours, [](const std::shared_ptr<ICarBehaviour>& b) {
        return dynamic_cast<ClutchBehaviour*>(b.get()) != nullptr;
    });
    if (_rigidbody) _rigidbody->SetCenterOfMass({-0.5f, -7});
    wheelColliders.clear();
    for (std::size_t i = 0; i < _phisicsWheels.size(); ++i) {
        host::WheelJoint* joint = _phisicsWheels[i].get();
        if (!joint) continue;
        wheelColliders.emplace_back(joint);
        if (i < wheelsActiveMonor.size()) joint->useMotor = wheelsActiveMonor[i];
        joint->object().SetActive(true);
    }
}

void PhisicsCarBase::OnFrame() {
    CarBaseController::OnFrame();
    float target = 0;
    // With _update set, the target is 0 only while motor() is false and inProcess() is true.
    if (_update && !(!motor() && inProcess())) target = nitro() ? config.nitroSpeed : config.speed;
    NormalMove(target);
}

void PhisicsCarBase::NormalMove(float speed) {
    for (std::size_t i = 0; i < wheelColliders.size(); ++i) {
        host::WheelJoint* joint = wheelColliders[i].get();
        if (!joint) continue;
        if (i < wheelsActiveMonor.size() && !wheelsActiveMonor[i]) continue;
        joint->motor = host::WheelMotor{speed, 1000};
    }
}

void PhisicsCarBase::OnLateFrame() {
    if (particle.empty()) return;
    for (std::size_t i = 0; i < wheelColliders.size(); ++i) {
        host::WheelJoint* joint = wheelColliders[i].get();
        if (!joint || i >= particle.size() || !particle[i]) continue;
        // A target of 10 against a real speed of 6 leads by 4 and emits; 10 against 8 does not.
        if (joint->motor.speed - joint->jointSpeed() > 3) {
            particle[i]->Emit(10);
            if (_durtController) _durtController->getDurt = true;
        }
    }
}

void PhisicsCarBase::Stop() {
    // Motor speeds stay as NormalMove last set them.
    for (auto& joint : wheelColliders)
        if (joint)
            if (host::Body* body = joint->attachedBody()) body->Sleep();
}

void PhisicsCarBase::NitroDown() {
    if (engineControlls) engineControlls->NitroOn();
}

void PhisicsCarBase::NitroUp() {
    if (engineControlls) engineControlls->NitroOff();
}
