/*
 * Runs the boat's side of a dive as a routine spread over many frames, and the return from it.
 * Dive hides the seated figure, waits for the boat, fixes it in place, throws a copied diver clear
 * and hands him to the underwater part with a callback. That callback, or Dive itself when there
 * is no diver or no underwater part, ends in BackFromDive, which restores figure, engine, controls
 * and body.
 */
#include <cmath>

#include "driving/car/CarEngine.h"
#include "driving/car/GroundSonar.h"
#include "driving/controls/IControlls.h"
#include "missions/boat/BoatController.h"
#include "missions/boat/UnderwaterController.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"

namespace {

// Once off the boat and until the underwater part takes him, the diver belongs to the dive:
// a dive cut short (its boat destroyed) takes him along instead of leaving him on the water.
struct DiverGuard {
    host::Ref<host::Transform> diver;
    bool handedOver = false;
    ~DiverGuard() {
        // Runs when the routine's frame is destroyed, at its normal end or midway; once the host
        // is gone nothing can be destroyed through it.
        if (handedOver || !diver || !host::Host::Exists()) return;
        host::Destroy(diver->object());
    }
};

} // namespace

host::Routine BoatController::Dive() {
    isDiving = true;
    if (engineControlls) engineControlls->TurnOff();
    host::Transform* seat = charecterInBoat ? charecterInBoat->parent() : nullptr;
    if (charecterInBoat) charecterInBoat->object().SetActive(false);
    host::Transform* model = charecterWithAcua.get();
    if (!model) {
        // No diver to send: the boat drives on.
        BackFromDive();
        isDiving = false;
        co_return;
    }
    host::SceneObject& copy = host::Instantiate(model->object(), model->position(), model->rotation(), seat);
    diver_ = copy.transform();
    co_await host::WaitSeconds{1};

    // The diver may vanish during a wait, so he is tested again before his next use and his body
    // is looked up afresh.
    if (!diver_) co_return;
    diver_->object().SetActive(true);
    host::Transform* bubbles = diver_->GetChild(0);
    if (bubbles) bubbles->object().SetActive(false);
    host::Body* diverBody = diver_->object().GetComponent<host::Body>();
    if (diverBody) diverBody->SetType(host::BodyType::Kinematic);
    co_await host::NextFrame{};

    // Until the boat has (nearly) stopped: it drops the diver where it stands.
    while (true) {
        host::Body* body = rigidbody();
        const host::Vector2 v = body ? body->velocity() : host::Vector2{};
        const bool grounded = groundSonar && groundSonar->IsGrounded();
        if (std::fabs(v.x) <= 1 || std::fabs(v.y) <= 0.1f || grounded) break;
        co_await host::NextFrame{};
    }
    if (host::Body* body = rigidbody()) body->SetType(host::BodyType::Static);
    if (!diver_) co_return;
    diver_->SetParent(nullptr);
    // Set up right after detaching, before the next wait could cut the routine short.
    DiverGuard guard{diver_};
    co_await host::NextFrame{};

    if (!diver_) co_return;
    diverBody = diver_->object().GetComponent<host::Body>();
    if (diverBody) diverBody->SetType(host::BodyType::Dynamic);
    co_await host::NextPhysicsStep{};
    if (!diver_) co_return;
    // A kinematic body ignores impulses, so the push of 3 upward follows the switch to Dynamic.
    if ((diverBody = diver_->object().GetComponent<host::Body>())) diverBody->AddImpulse({0, 3});
    co_await host::WaitSeconds{2};

    if (!diver_) co_return;
    bubbles = diver_->GetChild(0);
    if (bubbles) bubbles->object().SetActive(true);
    if (controlls) controlls->HideControlls();
    // The callback can run long after this routine has ended, so it holds a Ref and does nothing
    // if the boat is gone.
    host::Ref<BoatController> self(this);
    auto back = [self] {
        if (self) self->BackFromDive();
    };
    if (UnderwaterController* underwater = underwaterController.get()) {
        host::ParticleSystem* emitter =
            bubbles ? bubbles->object().GetComponent<host::ParticleSystem>() : nullptr;
        // From here BackToBolt destroys the diver; without this the guard would take him as the
        // routine returns.
        guard.handedOver = true;
        underwater->SetAqualang(emitter, *diver_, back);
    } else {
        // Nowhere to dive to: the diver climbs back aboard.
        back();
    }
    isDiving = false;
}

void BoatController::BackFromDive() {
    if (controlls) controlls->ShowControlls();
    if (charecterInBoat) charecterInBoat->object().SetActive(true);
    if (engineControlls) {
        engineControlls->NitroOff();
        engineControlls->TurnOn();
    }
    if (host::Body* body = rigidbody()) body->SetType(host::BodyType::Dynamic);
    // BackToBolt destroys him before it calls back, so this is for a dive without an underwater
    // part.
    if (diver_ && !underwaterController) host::Destroy(diver_->object());
    diver_ = nullptr;
}
