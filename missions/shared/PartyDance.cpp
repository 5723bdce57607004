/*
 * Animates party dancers and switches their shared group on and off. ShowGroup places and reveals
 * the group, the caller then starts one TrMusic per dancer, and HideGroup puts everything away,
 * usually from the end routine handed to TrMusic. TrMusic bounces on physics steps first and then
 * eases back on frames, using BounceStep for the tilt and the particle pops.
 */
#include "missions/shared/PartyDance.h"

#include <cmath>

#include "kit/particles/ISimlator.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace PartyDance {

namespace {

void Pop(const host::Ref<host::Transform>& particle, const host::Transform& at) {
    host::Transform* tpl = particle.get();
    if (!tpl) return;
    host::SceneObject& copy = host::Instantiate(tpl->object(), at.position(), tpl->rotation());
    // The copy lives for 3 seconds, so repeated pops do not pile up in the scene.
    host::Destroy(copy, 3);
}

void BounceStep(host::Transform& target, float t, float dt, const host::Ref<host::Transform>& particle) {
    // The wave crosses zero about every 0.63 s (pi / 5). It stays under 0.1 for about 0.04 s
    // around a crossing, so with 0.02 s steps one low point can pop on two steps or so.
    float wave = std::sin(5 * t);
    if (std::fabs(wave) < 0.1f) Pop(particle, target);
    // The tilt chases a goal between -40 and 40 degrees, covering 3 * dt of the gap per step: 6%
    // at dt = 0.02. The cap at 1 stops a long step from overshooting.
    target.SetRotation(host::Quaternion::Lerp(target.rotation(), host::Quaternion::Euler(0, 0, 40 * wave),
                                              std::min(3 * dt, 1.0f)));
}

} // namespace

host::Routine TrMusic(host::Ref<host::Component> host, host::Ref<host::Transform> target, float bounceTime,
                      host::Ref<host::Transform> partyParticle, host::Ref<host::Body> carBody, bool logRigds,
                      std::function<host::Routine()> end) {
    if (!target) co_return;
    host::Vector3 p0 = target->position();
    float t = 0;
    BounceStep(*target, t, host::Time::fixedDeltaTime(), partyParticle);
    while (true) {
        co_await host::NextPhysicsStep{};
        // The target can be destroyed while the routine is suspended, so it is tested again after
        // every wait.
        if (!target) co_return;
        float dt = host::Time::fixedDeltaTime();
        t += dt;
        host::Vector3 at = target->position();
        // The goal height is built on the starting p0.y, not on the present height, so hops do not
        // add up: it stays between p0.y and p0.y + 2. Sideways the target keeps its present x and
        // z.
        host::Vector3 up{at.x, p0.y + 2 * std::fabs(std::sin(5 * t)), at.z};
        target->SetPosition(host::Vector3::Lerp(at, up, host::Mathf::Clamp01(3 * dt)));
        if (t >= bounceTime) break;
        BounceStep(*target, t, dt, partyParticle);
    }
    if (auto* body = carBody.get()) body->SetType(host::BodyType::Dynamic);
    for (t = 0; t <= 1; t += host::Time::deltaTime()) {
        if (!target) co_return;
        // Blending from the present pose by a growing t compounds, so most of the way is covered
        // early: with 0.1 s frames about 15% of the gap is left after the step at t = 0.5.
        target->SetRotation(host::Quaternion::Lerp(target->rotation(), host::Quaternion::Identity(), t));
        target->SetPosition(host::Vector3::Lerp(target->position(), p0, host::Mathf::Clamp01(t)));
        co_await host::NextFrame{};
    }
    if (logRigds) host::Log::Info("Rigds");
    if (end && host) {
        host::RoutineHandle ending = host->StartRoutine(end());
        if (ending.Running()) co_await host::WaitForRoutine(ending);
    }
}

namespace {
// The group's effect emitters wait inactive until the first party shows them.
void SwitchEffects(host::Transform& group, bool on) {
    for (ISimlator* effect : group.object().GetComponentsInChildren<ISimlator>(true)) {
        // The object is activated before its emitter is started. Switching off stops the emitter
        // but leaves the object active.
        if (on)
            if (auto* c = dynamic_cast<host::Component*>(effect)) c->object().SetActive(true);
        effect->simulate(on);
    }
}
} // namespace

bool ShowGroup(const std::vector<host::Ref<host::Transform>>& charecters, const host::Transform& car,
               Offset offset) {
    // The group is found through the first dancer still alive, so dancers are expected to share
    // one parent. A dancer without a parent is shown where it stands.
    host::Transform* first = nullptr;
    for (auto& c : charecters)
        if ((first = c.get())) break;
    if (!first) return false;
    if (host::Transform* group = first->parent()) {
        group->SetPosition(car.position() + host::Vector3{offset.right, offset.up, 0});
        SwitchEffects(*group, true);
    }
    for (auto& c : charecters)
        if (c) c->object().SetActive(true);
    return true;
}

void HideGroup(const std::vector<host::Ref<host::Transform>>& charecters) {
    for (auto& c : charecters) {
        if (!c) continue;
        c->object().SetActive(false);
        if (host::Transform* group = c->parent()) SwitchEffects(*group, false);
    }
}

} // namespace PartyDance
