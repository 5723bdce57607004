/*
 * Takes over a diver, shows the aquarium and moves the camera there, then steers him in physics
 * steps until BackToBolt undoes it all and calls the stored action. The flags carry the stage:
 * stared turns the simulation on, stoped ends the sinking, and moveing marks a return to the rest
 * point. SetAqualang opens a dive and BackToBolt must close it before the next one, because the
 * camera position and the callback are each kept only once.
 */
#include "missions/boat/UnderwaterController.h"

#include <utility>

#include "driving/camera/CameraFollowController.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "shell/BackButtonController.h"

namespace {

// The app's back button rectangle, when the app has one.
host::RectTransform* AppBackRect() {
    BackButtonController* app = BackButtonController::instance().get();
    return app ? app->rectTransform.get() : nullptr;
}

} // namespace

Aqualang::Aqualang(host::Transform& diver, host::ParticleSystem* bubbles)
    : rigidbody(diver.object().GetComponent<host::Body>()), transform(diver), particleSystem(bubbles) {}

CameraState::CameraState(const host::Transform& camera) : position(camera.position()) {}

void UnderwaterController::SetAqualang(host::ParticleSystem* bubbles, host::Transform& diver,
                                       std::function<void()> backAction) {
    if (host::Transform* scenery = aquarium.get()) scenery->object().SetActive(true);
    bubblesParticle = bubbles;
    aqualang = Aqualang(diver, bubbles);
    if (host::Transform* spawn = spawnPoint.get()) diver.SetPosition(spawn->position()); // the body follows
    if (host::Body* body = aqualang.rigidbody.get()) {
        // Speed left from the jump is dropped, and a fifth of normal gravity makes him sink
        // slowly.
        body->SetVelocity({0, 0});
        body->SetGravityScale(0.2f);
    }
    back = std::move(backAction);

    if (host::RectTransform* app = AppBackRect()) {
        if (host::RectTransform* own = backButton.get()) own->SetSize(app->size());
        BackButtonController::instance()->ShowBackButton(false);
    }
    CameraSet();
    stared = true;
}

void UnderwaterController::CameraSet() {
    host::Camera* camera = host::Camera::main();
    if (!camera) return;
    host::Transform& view = camera->transform();
    // Saved before the view moves. A second call during a dive would store the aquarium view as
    // the place to return to.
    cameraState = CameraState(view);
    if (auto* follower = camera->GetComponent<CameraFollowController>()) follower->SetEnabled(false);
    if (host::Transform* centre = point.get())
        view.SetPosition({centre->position().x, centre->position().y, -10});
    if (host::Transform* controls = ui.get()) controls->object().SetActive(true);
}

void UnderwaterController::Bubbles(bool simulate) {
    // OnPhysicsStep reads the flag twice: for a steady stream of bubbles and for a downward push
    // on the diver.
    bubblesSimulate = simulate;
}

void UnderwaterController::BackToBolt() {
    if (host::Transform* scenery = aquarium.get()) scenery->object().SetActive(false);
    stared = stoped = moveing = false;
    if (host::ParticleSystem* bubbles = bubblesParticle.get()) bubbles->Clear();
    if (host::Transform* controls = ui.get()) controls->object().SetActive(false);
    if (host::Camera* camera = host::Camera::main()) {
        camera->transform().SetPosition(cameraState.position);
        if (auto* follower = camera->GetComponent<CameraFollowController>()) follower->SetEnabled(true);
    }
    // The diver belongs to this part since SetAqualang, and he goes before the callback runs.
    if (host::Transform* diver = aqualang.transform.get()) host::Destroy(diver->object());
    if (BackButtonController* app = BackButtonController::instance().get())
        if (app->rectTransform) app->ShowBackButton(true);
    aqualang = Aqualang();
    bubblesParticle = nullptr;
    // Once per dive: the boat gets its diver back only once.
    if (std::function<void()> action = std::exchange(back, nullptr)) action();
}

void UnderwaterController::OnPhysicsStep() {
    host::RectTransform* app = AppBackRect();
    // Follows the app's button in every physics step, even outside a dive, so a moved layout
    // carries over.
    if (app && backButton) backButton->SetAnchoredPosition(app->anchoredPosition());
    if (!stared) return;

    const float dt = host::Time::deltaTime();
    if (host::ParticleSystem* bubbles = bubblesParticle.get()) {
        if (bubblesSimulate) {
            bubbles->Emit(2);
        } else if ((simulatingTime += dt) > 1) {
            // Without the flag, a puff of 1 to 3 bubbles comes about once a second, as the integer
            // range leaves out its upper end.
            bubbles->Emit(host::Random::Range(1, 4));
            simulatingTime = 0;
        }
    }

    host::Transform* diver = aqualang.transform.get();
    host::Body* body = aqualang.rigidbody.get();
    host::Transform* centre = point.get();
    if (!diver || !centre) return;
    const host::Vector3 at = diver->position();
    const host::Vector3 rest = centre->position();
    if (!stoped) {
        // Sinking ends less than 1 above the rest point: with rest at y = -5 he falls on until he
        // is below -4. Then gravity goes off and drifting starts with the next step.
        if (at.y - rest.y >= 1) return;
        if (body) {
            body->SetGravityScale(0);
            body->SetVelocity({0, 0});
        }
        stoped = true;
        return;
    }

    const host::Vector3 toRest{rest.x - at.x, rest.y - at.y, 0};
    const float distance = toRest.Magnitude();
    // Two limits keep him from jittering at the edge: the return starts beyond 3 and, through
    // moveing, goes on until he is within 0.1.
    if (distance > 3 || moveing) {
        moveing = true;
        // The step is dt long whatever the distance, so he returns at 1 unit per second; his depth
        // z is kept.
        const host::Vector3 next = at + toRest.Normalized() * host::Mathf::Clamp01(dt);
        diver->SetPosition({next.x, next.y, at.z});
        if (body) body->SetVelocity({0, 0});
        if ((rest - next).Magnitude() < 0.1f) moveing = false;
        return;
    }
    // A random push about every 2 seconds. The timer stands still during a return, which leaves
    // this method earlier.
    if (waterSimulatingTime < 0) {
        waterSimulatingTime = 2;
        const int up = host::Random::Range(-5, 5);
        const int right = host::Random::Range(-5, 5);
        // With bubbles on, the vertical force lies between -25 and -16, so he is always pushed
        // down; otherwise it is -5 to 4.
        const float down = bubblesSimulate ? 20.0f : 0.0f;
        if (body) body->AddForce({float(right), float(up) - down});
    } else {
        waterSimulatingTime -= dt;
    }
}
