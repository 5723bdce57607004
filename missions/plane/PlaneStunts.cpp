/*
 * Runs the plane's stunts as routines on the plane: a roll, a swing, and a jump in which the pilot
 * falls and the plane comes round to catch him. Each routine sets inJump at its start and clears
 * it at its end, and inProcess() reports that flag so that the plane's own flight can stand aside.
 * The roll and the pilot jump write the transform directly, while the swing steers through the
 * MoveForword callback. The roll and the swing count in physics steps; the pilot jump flies in
 * frame time. What a stunt changes on the camera, animation or nitro is put back when it ends.
 */
#include "missions/plane/PlaneStunts.h"

#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Component.h"
#include "platform/core/Host.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"

namespace {

// A routine resumed after a physics step runs outside it, where the frame time is the
// frame's: the stunts' step routines count in physics steps.
float StepTime() {
    return host::Time::fixedDeltaTime();
}

// Turns the plane about z, body and transform alike.
void Turn(host::Transform& plane, host::Body* body, const host::Quaternion& to) {
    plane.SetRotation(to);
    if (body) body->WakeUp();
}

float ZAngle(const host::Transform& t) {
    return t.rotation().EulerAngles().z;
}

// Places the plane at once: transform and body.
void Place(host::Transform& plane, host::Body* body, host::Vector3 at) {
    plane.SetPosition(at);
    if (body) body->WakeUp();
}

} // namespace

// --- PlaneRoll ----------------------------------------------------------------------------

PlaneRoll::PlaneRoll(host::Component& mono, CameraFollowController* cameraFollowController,
                     host::Transform* objectiveFocusPoint, host::Transform& transform, host::Body* rigidbody,
                     host::ParticleSystem* planePartical)
    : objectiveFocusPoint(objectiveFocusPoint), transform(transform), rigidbody(rigidbody),
      planePartical(planePartical), mono(mono), cameraFollowController(cameraFollowController) {}

namespace {

// A coroutine stores the reference, not the object, so roll must outlive the routine. The plane
// holds the stunt and also runs the routine.
host::Routine RollRoutine(PlaneRoll& roll, host::Ref<host::Transform> plane, std::function<void()> end) {
    roll.inJump = true;
    host::Vector3 saved;
    if (host::Transform* focus = roll.objectiveFocusPoint.get()) {
        // The focus point is moved for the length of the roll, so its place is saved here and
        // restored after the loops.
        saved = focus->localPosition();
        focus->SetLocalPosition({-4, 0, 0});
    }
    if (CameraFollowController* camera = roll.cameraFollowController.get()) {
        camera->SetMainTarget();
        camera->SetForwordVector({0, -3, 0});
    }
    host::Quaternion target = plane->rotation();
    const host::Quaternion noseUp = host::Quaternion::Euler(0, 0, 10);
    const host::Quaternion steep = host::Quaternion::Euler(0, 0, 45);
    // Only a plane that sits at its start angle first lifts its nose further.
    while (plane && host::Quaternion::Angle(plane->rotation(), noseUp) < 0.1f) {
        // Each step goes 0.06 of the way to 45 degrees with 0.02 s steps. From 10 degrees the
        // first step reaches about 12.1, which is already more than 0.1 away from noseUp, so the
        // loop normally runs once.
        target = host::Quaternion::Lerp(target, steep, 3 * StepTime());
        Turn(*plane, roll.rigidbody.get(), target);
        co_await host::NextPhysicsStep{};
    }
    // With 0.02 s steps: 133 steps, about 356 degrees in all.
    for (float angle = 0; plane && angle < 5.3f;) {
        const float dt = StepTime();
        // This is the turn added per step, not the plane's angle: 0.04 degrees, then 0.08, up to
        // 5.32. The roll therefore starts slowly and speeds up.
        angle += 2 * dt;
        Turn(*plane, roll.rigidbody.get(), host::Quaternion::Euler(0, 0, ZAngle(*plane) + angle));
        // The move follows the turn, so it uses the new heading. At 0.4 units a step along the
        // plane's own right axis, the turning heading bends the path into a loop.
        Place(*plane, roll.rigidbody.get(), plane->position() + plane->right() * (20 * dt));
        if (host::ParticleSystem* stars = roll.planePartical.get()) stars->Emit(10);
        co_await host::NextPhysicsStep{};
    }
    // Reached also when the plane is lost in mid-roll, so the focus point and camera are put back
    // either way.
    if (host::Transform* focus = roll.objectiveFocusPoint.get()) focus->SetLocalPosition(saved);
    roll.inJump = false;
    if (CameraFollowController* camera = roll.cameraFollowController.get()) {
        camera->SetForwordView();
        camera->SetNormalTarget();
    }
    // Called last, with inJump already false, but in the same resume: the plane's Reset clears the
    // pedal state before another physics step can ask for a new roll.
    if (end) end();
}

} // namespace

// The first callback is ignored. If the plane or its component is gone, the second is not called
// either.
void PlaneRoll::Roll(std::function<void()>, std::function<void()> end) {
    host::Component* host = mono.get();
    if (!host || !transform) return;
    host->StartRoutine(RollRoutine(*this, transform, std::move(end)));
}

// --- PlaneRollJump ------------------------------------------------------------------------

PlaneRollJump::PlaneRollJump(std::function<void(host::Vector3)> MovingAction, host::Component& mono)
    : MovingAction(std::move(MovingAction)), mono(mono) {}

namespace {

// About 3.3 s with 0.02 s steps: up 10, down 10 and back, along the flight.
host::Routine SwingRoutine(PlaneRollJump& jump) {
    // Holds off the plane's own step, which would otherwise call MoveForword a second time in each
    // physics step.
    jump.inJump = true;
    float t = 0;
    while (t <= 1) {
        // The cosine shifts the target height by +10 at t = 0, -10 at t = 0.5 and +10 again at t =
        // 1. MoveForword closes just dt of the gap each step, so the plane itself swings less than
        // that. The x part of 1 keeps it flying at its normal speed.
        if (jump.MovingAction)
            jump.MovingAction(host::Vector3::right() +
                              host::Vector3::up() * (10 * std::cos(2 * host::Mathf::PI * t)));
        // 0.006 per 0.02 s step, which makes 167 steps until t passes 1.
        t += 0.3f * StepTime();
        co_await host::NextPhysicsStep{};
    }
    jump.inJump = false;
}

} // namespace

// Each call starts a new swing, so the caller has to make sure that no stunt is running.
void PlaneRollJump::Jump() {
    if (host::Component* host = mono.get()) host->StartRoutine(SwingRoutine(*this));
}

// --- PlaneJump ----------------------------------------------------------------------------

PlaneJump::PlaneJump(host::Component& mono, host::Vector3 startPosition, host::Transform& plane,
                     CameraFollowController* cameraFollowController,
                     std::shared_ptr<CarEngineControll> engineControlls, host::Transform* body,
                     host::Body* rigidbody, std::shared_ptr<CarSkeletonAnimator> skeletonAnimator,
                     CarBaseController& car)
    : plane(plane), cameraFollowController(cameraFollowController),
      engineControlls(std::move(engineControlls)), body(body), rigidbody(rigidbody),
      startPosition(startPosition), mono(mono), skeletonAnimator(std::move(skeletonAnimator)), car(car) {}

void PlaneJump::JumpFromPlane() {
    host::Component* host = mono.get();
    if (!host || !plane) return;
    // The reference is the position the stunts were made with, which is the zero vector:
    // the plane has not been placed yet when its creation step makes them.
    if (startPosition.y - plane->position().y > 5) return;
    // With a reference height of 0, a plane at y = -6 gives 6 and is refused, while one at y = 3
    // gives -3 and may jump.
    host->StartRoutine(IEJump());
}

// Ends a jump from any point in it, so each part is tested before use: the normal end passes
// false, and the plane's destruction passes true.
void PlaneJump::GiveBack(bool planeGone) {
    host::SceneObject* pilot = pilot_.get();
    // The camera is moved off the pilot before he is destroyed, so it isn't left following an
    // object that is going.
    if (CameraFollowController* camera = cameraFollowController.get()) {
        if (!planeGone && plane) {
            camera->SetTarget(plane.get());
            camera->SetForwordView();
        } else if (pilot && camera->mainTarget.get() == &pilot->transform()) {
            camera->SetTarget(nullptr); // it followed the pilot, who goes now
        }
    }
    if (pilot) host::Destroy(*pilot);
    pilot_ = nullptr;
    // This and NitroOff undo what IEJump switched on at its start.
    if (CarBaseController* c = car.get()) c->SetNonStateAnimation(false);
    if (engineControlls) engineControlls->NitroOff();
    inJump = false;
}

host::Routine PlaneJump::IEJump() {
    // Set before the first wait, so a second press in the same frame finds the jump already
    // running.
    inJump = true;
    co_await host::NextFrame{};
    if (!plane) co_return;
    // Without a pilot to copy, the plane still flies to the right edge; the catching steps are
    // then skipped and GiveBack ends the jump there.
    host::SceneObject* pilotTemplate = TransformUtility::Find("CharecterPrefab", plane.get());
    if (CarBaseController* c = car.get()) c->SetNonStateAnimation(true);
    if (skeletonAnimator) skeletonAnimator->PlayAnimation("only plane", true);
    if (pilotTemplate) {
        host::SceneObject& pilot = host::Instantiate(
            *pilotTemplate, plane->position() + host::Vector3{0, 3, 0}, host::Quaternion::Identity());
        // The copy needs a body to fall; one that came with the template is reused.
        auto& fall = pilot.GetComponent<host::Body>() ? *pilot.GetComponent<host::Body>()
                                                      : pilot.AddComponent<host::Body>();
        fall.SetGravityScale(0.3f);
        pilot.SetActive(true);
        pilot.transform().SetLocalScale(plane->localScale() * 0.8f);
        // Kept in a member, not just in the routine, so GiveBack can remove the pilot if the plane
        // is destroyed in mid-jump.
        pilot_ = pilot;
        if (CameraFollowController* camera = cameraFollowController.get()) {
            camera->SetTarget(&pilot.transform());
            camera->SetForwordVector({0, -3, 0});
        }
    }
    if (engineControlls) engineControlls->NitroOn();
    host::Camera* view = host::Camera::main();
    // Taken once, before the plane leaves, so the finish doesn't shift as the camera follows the
    // pilot. With no camera it is the plane's own x and the flight out is skipped.
    const float rightEdge = view ? view->ViewportToWorldPoint({1, 0, 0}).x : plane->position().x;

    // Out of view to the right, then back in from the left under the pilot.
    while (plane && plane->position().x < rightEdge) {
        // 30 units a second in frame time, matching the wait for the next frame: about 0.5 units
        // at 60 frames a second.
        Place(*plane, rigidbody.get(),
              plane->position() + host::Vector3::right() * (30 * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
    if (!plane) co_return;
    // Fetched again, because the pilot may have gone during the waits.
    host::SceneObject* pilot = pilot_.get();
    if (pilot) {
        // Without gravity he stops speeding up but keeps the velocity he already has.
        if (auto* fall = pilot->GetComponent<host::Body>()) fall->SetGravityScale(0);
        host::Vector3 left = view ? view->ScreenToWorldPoint({0, 0, 0}) : plane->position();
        // The plane re-enters at the left edge, 5 below the pilot, to come in under him.
        Place(*plane, rigidbody.get(), {left.x, pilot->transform().position().y - 5, 0});
        // Else the trails would draw the jump back across the whole view.
        for (auto* t : plane->object().GetComponentsInChildren<host::TrailRenderer>())
            t->Clear();
        co_await host::NextPhysicsStep{};
    }
    // The gap is signed, so a step that carries the plane past the pilot ends the loop as well.
    while (plane && pilot_ && pilot_->transform().position().x - plane->position().x > 0.1f) {
        Place(*plane, rigidbody.get(),
              plane->position() + host::Vector3::right() * (30 * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
    if (host::SceneObject* p = pilot_.get()) {
        // From here the loop below moves him by hand, and a kinematic body doesn't answer to
        // gravity or forces.
        if (auto* fall = p->GetComponent<host::Body>()) fall->SetType(host::BodyType::Kinematic);
        auto seat = [this]() -> host::Transform* { return body ? body.get() : plane.get(); };
        while (pilot_ && seat() &&
               host::Vector3::Distance(pilot_->transform().position(), seat()->position()) > 1) {
            host::Transform& t = pilot_->transform();
            // At 60 frames a second each frame covers two thirds of the gap: 5 becomes about 1.7,
            // then 0.6, and the loop stops. The clamp keeps frames longer than 0.025 s from
            // overshooting the seat.
            t.SetPosition(host::Vector3::Lerp(t.position(), seat()->position(),
                                              host::Mathf::Clamp01(40 * host::Time::deltaTime())));
            co_await host::NextFrame{};
        }
    }
    // Removes the pilot's copy and clears inJump, which lets the plane fly itself again.
    GiveBack(false);
}
