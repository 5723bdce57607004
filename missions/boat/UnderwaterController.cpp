#include "missions/boat/UnderwaterController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"

Aqualang::Aqualang(host::Transform& diver, host::ParticleSystem* bubbles)
    : rigidbody(diver.object().GetComponent<host::Body>()), transform(diver), particleSystem(bubbles) {}

CameraState::CameraState(const host::Transform& camera) : position(camera.position()) {}

void UnderwaterController::SetAqualang(host::ParticleSystem*, host::Transform&, std::function<void()>) {}

void UnderwaterController::CameraSet() {}

void UnderwaterController::Bubbles(bool) {}

void UnderwaterController::BackToBolt() {}

void UnderwaterController::OnPhysicsStep() {}
