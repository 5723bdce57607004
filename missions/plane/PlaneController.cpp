/*
 * Flies the plane along x near its start height, one small move per physics step, and starts its
 * stunts. AddBehaviours makes the stunt objects, InitScene passes the camera to those that use it,
 * and OnStart records the height, rotation and trail widths that later steps build on.
 * OnPhysicsStep calls MoveForword while no stunt runs; the swing calls the same MoveForword from
 * its own routine, whereas the roll and the pilot jump place the plane themselves. Holding the
 * dead pedal raises the flight height and, after about two seconds, starts a roll that ends in
 * Reset.
 */
#include "missions/plane/PlaneController.h"

#include <algorithm>
#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "missions/plane/PlaneControlls.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/TrailRenderer.h"

void PlaneController::ConfigSettings() {
    config = CarConfig(10, 8);
}

void PlaneController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    ObjectiveConfig(0, 0);
    // The purge comes after both calls above, so an entry made by either one is gone.
    std::erase_if(behaviours, [](const std::shared_ptr<ICarBehaviour>& b) {
        return dynamic_cast<ObjectiveFocuseBehavior*>(b.get()) != nullptr;
    });
    // startPosition is still the zero vector here: the jump's reference height stays 0.
    planeJump =
        std::make_shared<::PlaneJump>(*this, startPosition, transform(), cameraFollowController.get(),
                                      engineControlls, body(), rigidbody.get(), _skeletonAnimator, *this);
    planeRoll = std::make_shared<::PlaneRoll>(*this, cameraFollowController.get(), objectiveFocusPoint.get(),
                                              transform(), rigidbody.get(), planePartical.get());
    // The swing moves the plane through MoveForword, so speed, tilt and height easing work as in
    // level flight. The lambda holds a bare this, so it must not be called once the plane is gone.
    planeRollJump = std::make_shared<PlaneRollJump>([this](host::Vector3 d) { MoveForword(d); }, *this);
    AddProcessBehavour(planeJump);
    AddProcessBehavour(planeRoll);
    AddProcessBehavour(planeRollJump);
}

void PlaneController::OnStart() {
    ForceAwake();
    startPosition = transform().position();
    transform().SetRotation(host::Quaternion::Euler(0, 0, startAngle));
    if (propeler) propelerStartRoatation = propeler->localRotation();
    if (host::TrailRenderer* t = trail.get()) {
        // OnFrame overwrites the live widths with scaled ones, so the authored values have to be
        // kept first.
        trailStart_ = t->startWidth;
        trailEnd_ = t->endWidth;
    }
    tipWidths_.clear();
    for (auto& t : propelerTrail)
        tipWidths_.push_back(t ? t->startWidth : 1);
    std::erase(behaviours, std::static_pointer_cast<ICarBehaviour>(clutch));
    // Null when the controls are of another type; OnPhysicsStep then skips its swap test.
    planeControlls = dynamic_cast<PlaneControlls*>(controlls.get());
}

void PlaneController::InitScene(SceneData& sceneData,
                                const std::vector<host::Ref<host::Transform>>& otherDATA) {
    CarBaseController::InitScene(sceneData, otherDATA);
    cameraFollowController = sceneData.CameraFollower;
    // The stunts were made in the creation step, before the scene handed over its camera.
    if (planeRoll && !planeRoll->cameraFollowController)
        planeRoll->cameraFollowController = cameraFollowController;
    if (planeJump && !planeJump->cameraFollowController)
        planeJump->cameraFollowController = cameraFollowController;
}

void PlaneController::OnFrame() {
    CarBaseController::OnFrame();
    const float s = m_speed();
    const float dt = host::Time::deltaTime();
    if (host::TrailRenderer* t = trail.get()) {
        // Speed 12 gives the authored width and speed 6 half of it; a plane at rest draws no
        // trail.
        t->startWidth = s / 12 * trailStart_;
        t->endWidth = s / 12 * trailEnd_;
        t->time = s / 10;
    }
    if (host::Transform* p = propeler.get()) {
        host::Quaternion now = p->localRotation();
        // With the default axes and speed 10 the aim is 50 degrees ahead, and a 0.02 s frame
        // covers half the way to it.
        host::Quaternion turned = now * host::Quaternion::Euler(propelerAxes * s);
        p->SetLocalRotation(host::Quaternion::Lerp(now, turned, 25 * dt));
    }
    for (std::size_t i = 0; i < propelerTrail.size(); ++i)
        if (host::TrailRenderer* t = propelerTrail[i].get())
            t->startWidth = nitro() ? s / 10 * (i < tipWidths_.size() ? tipWidths_[i] : 1) : 0;
}

void PlaneController::OnPhysicsStep() {
    // Replaces the base's step: no ground probe and no parts' physics steps for a plane.
    if (inProcess() || !_update) return;
    MoveForword(host::Vector3::right());
    // The plane has already moved by now, so a swap or a released pedal holds back just the roll
    // timer, not the flight.
    if (!upMove || (planeControlls && planeControlls->inProcess)) return;
    if (deadTime > 2 && !inProcess())
        PlaneRoll();
    else if (deadTime <= 2)
        deadTime += host::Time::fixedDeltaTime();
}

void PlaneController::MoveForword(host::Vector3 direction) {
    // Once a physics step: from the plane's own step or from the swing's step routine,
    // which runs after the step, where deltaTime() would be the frame's.
    const float dt = host::Time::fixedDeltaTime();
    const float k = host::Mathf::Clamp01(dt);
    const float s = m_speed();
    const host::Vector3 p = transform().position();
    // The target lies one second of flight ahead and each step covers dt of the way: speed 10 with
    // a 0.02 s step moves 0.2 units.
    const float targetX = p.x + direction.x * (s + (superNitro() ? 4 * config.nitroSpeed : 0));
    // Height is eased, not set: each step closes dt of the gap. At speed 10 the held pedal lifts
    // the target by 4.5, and direction.y shifts it for the swing.
    const float targetY = direction.y + startPosition.y + up + (upMove ? s * 0.45f : 0);
    position = {p.x + (targetX - p.x) * k, p.y + (targetY - p.y) * k, p.z + (0 - p.z) * k};
    if (host::Body* b = rigidbody.get())
        b->MovePosition({position.x, position.y});
    else
        transform().SetPosition(position);

    host::Vector3 step = position - p;
    // A step this short has no usable direction, so the angle falls back to 0. Under nitro the
    // nose follows the path exactly; otherwise startAngle is added.
    float angle = step.Magnitude() < 0.00001f ? 0 : std::atan2(step.y, step.x) * host::Mathf::Rad2Deg;
    host::Quaternion target = host::Quaternion::Euler(0, 0, angle + (nitro() ? 0 : startAngle));
    transform().SetRotation(host::Quaternion::Lerp(transform().rotation(), target, 0.8f * dt));

    if (onGoingUpTime <= 0) {
        // A new height offset is drawn after a random wait of up to a second, which makes the
        // plane bob, less so under nitro.
        up = host::Random::Range(-1.0f, 1.0f) * (nitro() ? 0.3f : 0.8f);
        onGoingUpTime = host::Random::Range(0.0f, 1.0f);
    }
    onGoingUpTime -= dt;
}

void PlaneController::JumpFromPlane() {
    if (!inProcess() && planeJump) planeJump->JumpFromPlane();
}

void PlaneController::PlaneRoll() {
    // The roll ends many steps later, when the plane may be gone; the Ref turns the callback into
    // a no-op then.
    host::Ref<PlaneController> self(this);
    if (planeRoll)
        planeRoll->Roll(nullptr, [self] {
            if (self) self->Reset();
        });
}

// Without this the next physics step would find deadTime still above 2 and start another roll. The
// pedal has to be pressed again to climb.
void PlaneController::Reset() {
    upMove = false;
    deadTime = 0;
}

void PlaneController::JumpRoll() {
    if (planeRollJump) planeRollJump->Jump();
}

void PlaneController::DeadPetl(bool dead) {
    MotorTurn(dead);
    upMove = dead;
}

void PlaneController::ResetPropeler() {
    // Built from the stored rotation, not the current one, so repeated calls don't add up.
    if (host::Transform* p = propaler.get())
        p->SetLocalRotation(propelerStartRoatation * host::Quaternion::Euler(50, 0, 0));
}

host::Vector3 PlaneController::GetForword() const {
    IndefeniteController* road = indefeniteController.get();
    return road ? road->GetForwordVector() : host::Vector3::right();
}

// GiveBack gets true because the camera must not be pointed back at a plane that is going.
void PlaneController::OnDestroy() {
    // A pilot in the air would be left falling for good.
    if (planeJump && planeJump->inJump) planeJump->GiveBack(true);
    CarBaseController::OnDestroy();
}
