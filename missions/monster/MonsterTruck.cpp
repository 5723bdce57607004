/*
 * Drives the wheels each frame and the driver's animations each physics step. The driver goes from
 * Idle to Jumping when the ground ray finds nothing, and back to Idle when the landing animation
 * ends. Jumpling, Landing and SmileToCamera are handlers for the skeleton's animationEnded event,
 * and their tokens record which are still waiting. inNotSkippingAnimation holds back the whole
 * driver step while the smile plays.
 */
#include "missions/monster/MonsterTruck.h"

#include "kit/skeleton/ExtandSkeleton.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kGroundRay = 1.3f;
constexpr float kNitroImpulse = 100;
} // namespace

// ITriggerCallBack is a virtual base, so this class must pass it other itself or it would be
// default constructed. State, idle timers and tokens are left at their defaults: a copy starts
// Idle and holds no subscription of the original.
MonsterTruck::MonsterTruck(const MonsterTruck& other)
    : ITriggerCallBack(other), PhisicsCarBase(other), currnetColor(other.currnetColor),
      bodyColors(other.bodyColors), setSprite(other.setSprite), charecter(other.charecter),
      rayPoint(other.rayPoint) {}

void MonsterTruck::OnCreate() {
    PhisicsCarBase::OnCreate();
    if (host::Transform* found = transform().FindChild("Body")) _body = found;
    SetBodyColor();
    // Wheel motor speeds in degrees per second, set after the parts were built on the stock ones.
    config = CarConfig(200, 500);
    if (auto* found = TransformUtility::Find("Light", &transform())) light = &found->transform();
}

void MonsterTruck::AddBehaviours() {
    PhisicsCarBase::AddBehaviours();
    ObjectiveConfig(0, 0);
}

void MonsterTruck::OnFrame() {
    float target = 0;
    // The target is 0 when _update is off, or when the truck is busy with its motor off; a busy
    // truck with its motor on still drives. NormalMove gets the 0 too, so an earlier speed does
    // not linger.
    if (_update && !(!motor() && inProcess())) target = nitro() ? config.nitroSpeed : config.speed;
    NormalMove(target);
}

void MonsterTruck::OnPhysicsStep() {
    host::Skeleton* driver = charecter.get();
    if (inNotSkippingAnimation || !driver || !motor()) return;
    host::Transform& origin = rayPoint ? *rayPoint : transform();
    // The ray follows the truck's own down direction, so a truck lying on its roof casts it at the
    // sky and counts as airborne.
    bool ground = bool(host::Physics::Raycast(origin.position().xy(), (-transform().up()).xy(), kGroundRay));
    if (ground) {
        if (state == MonsterCharecterState::Jumping) {
            // Asked every step on the ground: the same name plays on, and one handler waits.
            ExtandSkeleton::PlayAnimation(driver, "landing _01", driver->loop);
            if (!landing_)
                landing_ = driver->animationEnded.Add(
                    *this, [this](host::Skeleton&, const std::string&) { Landing(); });
        } else if (state == MonsterCharecterState::Idle) {
            ExtandSkeleton::PlayAnimation(driver, nitro() ? "Idle 2" : "Idle 1", true);
        }
    } else if (state == MonsterCharecterState::Idle) {
        state = MonsterCharecterState::Jumping;
        driver->loop = false;
        ExtandSkeleton::PlayAnimation(driver, "jumping_01", false);
        if (!jumpling_)
            jumpling_ = driver->animationEnded.Add(
                *this, [this](host::Skeleton&, const std::string&) { Jumpling(); });
    }
    idleTime += host::Time::deltaTime();
    // loop is cleared at take-off, which keeps the smile from cutting into a jump. idleCount
    // starts at 0, so the first smile comes as soon as the driver loops.
    if (driver->loop && idleTime > idleCount) {
        inNotSkippingAnimation = true;
        driver->loop = false;
        ExtandSkeleton::PlayAnimation(driver, "Idle 4", false);
        if (!smile_)
            smile_ = driver->animationEnded.Add(
                *this, [this](host::Skeleton&, const std::string&) { SmileToCamera(); });
        idleTime = 0;
    }
}

void MonsterTruck::SetBodyColor() {
    if (!setSprite || !fakeBody) return;
    if (currnetColor < 0 || currnetColor >= int(bodyColors.size())) return;
    fakeBody->sprite = bodyColors[currnetColor];
}

// With three colours the index runs 0, 1, 2, 0. With no colours it returns to 0 and SetBodyColor's
// range check leaves the sprite alone.
void MonsterTruck::ChangeBodyColor() {
    ++currnetColor;
    if (currnetColor >= int(bodyColors.size())) currnetColor = 0;
    SetBodyColor();
}

void MonsterTruck::NitroMove() {
    host::Body* body = rigidbody();
    if (!body) return;
    // Spin is cleared first, so the push along the truck's own right axis does not start with
    // leftover rotation.
    body->SetAngularVelocity(0);
    body->AddForce(transform().right().xy() * kNitroImpulse, host::ForceMode::Impulse);
}

// The event fires for whichever animation ends, so the handler must remove itself; clearing the
// token lets the next jump subscribe again.
void MonsterTruck::Jumpling() {
    if (host::Skeleton* driver = charecter.get()) {
        if (jumpling_) driver->animationEnded.Remove(*jumpling_);
        driver->loop = false;
    }
    jumpling_.reset();
}

void MonsterTruck::Landing() {
    state = MonsterCharecterState::Idle;
    if (host::Skeleton* driver = charecter.get()) {
        if (landing_) driver->animationEnded.Remove(*landing_);
        driver->loop = false;
    }
    landing_.reset();
}

void MonsterTruck::SmileToCamera() {
    state = MonsterCharecterState::Idle;
    if (host::Skeleton* driver = charecter.get()) {
        if (smile_) driver->animationEnded.Remove(*smile_);
        driver->loop = true;
        ExtandSkeleton::PlayAnimation(driver, "Idle 1", true);
    }
    smile_.reset();
    idleTime = 0;
    inNotSkippingAnimation = false;
    // Draws a new wait, between 30 and 100 seconds, before the next smile.
    idleCount = float(host::Random::Range(30, 100));
}
