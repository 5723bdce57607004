#include "missions/boat/BoatController.h"

#include <algorithm>
#include <cmath>

#include "missions/boat/BoatControlls.h"
#include "missions/boat/UnderwaterController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"

namespace {

// Degrees between `q` and upright; a dot product this close to one counts as upright.
constexpr float kUpright = 0.999999f;

float TiltOf(const host::Quaternion& q, float& dot) {
    dot = std::fabs(host::Quaternion::Dot(q, host::Quaternion::Identity()));
    if (dot > kUpright) return 0;
    return 2 * std::acos(std::min(dot, 1.0f)) * host::Mathf::Rad2Deg;
}

} // namespace

void BoatController::OnCreate() {
    CarBaseController::OnCreate();
    // Well below the hull: the boat floats upright.
    if (host::Body* b = rigidbody()) b->SetCenterOfMass({0, -3});
}

void BoatController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    // Forces move the boat, not the wheels' clutch.
    if (clutch) clutch->Disable();
    ObjectiveConfig(0, 0);
}

void BoatController::InitScene(SceneData& sceneData,
                               const std::vector<host::Ref<host::Transform>>& otherDATA) {
    CarBaseController::InitScene(sceneData, otherDATA);
    if (auto* panel = dynamic_cast<BoatControlls*>(sceneData.controlls.get()))
        underwaterController = panel->underwaterController;
}

void BoatController::OnPhysicsStep() {
    if (!_update) return;
    host::Body* body = rigidbody();
    if (!body) return;
    if (inProcess() || !motor()) {
        body->SetVelocity({0, body->velocity().y});
        return;
    }
    const float dt = host::Time::deltaTime();
    float thrust = force * (nitro() ? 3.0f : 1.0f) + (superNitro() ? 20.0f : 0.0f);
    host::Vector3 push = transform().right() * (3 * thrust * dt);
    body->AddForce({push.x, push.y});

    float dot = 0;
    if (TiltOf(transform().rotation(), dot) > 30) inRotating = true;
    if (!inRotating) return;
    body->SetAngularVelocity(0);
    host::Quaternion upright =
        host::Quaternion::Lerp(transform().rotation(), host::Quaternion::Identity(), 3 * dt);
    // The body takes the angle: the transform is handed to it before the step.
    transform().SetEulerAngles({0, 0, upright.EulerAngles().z});
    if (TiltOf(transform().rotation(), dot) < 10 || dot > kUpright) inRotating = false;
}

void BoatController::OnCollisionEnter(const host::Collision& collision) {
    float speed = collision.relativeVelocity.Magnitude();
    if (speed <= 9 || !waterParticle) return;
    host::SceneObject& splash = host::Instantiate(
        waterParticle->object(), {collision.point.x, collision.point.y, 0}, host::Quaternion::Identity());
    splash.SetActive(true);
    if (auto* particles = splash.GetComponent<host::ParticleSystem>())
        particles->Emit(int(std::floor(speed * 10)));
    host::Destroy(splash, 2);
}

void BoatController::OnCollisionStay(const host::Collision& collision) {
    if (auto* spray = particleSystem.get())
        spray->Emit(int(std::floor(collision.relativeVelocity.Magnitude() + 1)));
}

void BoatController::AquaDrowing() {
    if (inProcess()) return;
    StartRoutine(Dive());
}
