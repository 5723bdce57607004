/*
 * Keeps scenery at an offset from the camera, stepped by the follow camera's per-frame event.
 * OnStart splits two kinds: backgrounds creep after the camera while their offset is rescaled
 * every step, and items are limited to two, detached, randomised and held at a fixed offset. The
 * limit is shared through host-wide state, so an item's fate depends on how many started before
 * it.
 */
#include "driving/camera/PerspectiveMove.h"

#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"

using host::Vector3;

namespace {
// Lives as long as the host. `counted` holds the items that count was given to: once none
// of them is alive any more (their scene has gone), the count starts again, so every road
// scene keeps its own first two items.
struct PerspectiveMoveState {
    int count = 0;
    std::vector<host::Ref<PerspectiveMove>> counted;
};
PerspectiveMoveState& Kept() {
    return host::Host::Current().State<PerspectiveMoveState>();
}
void ForgetGoneScenes() {
    auto& counted = Kept().counted;
    std::erase_if(counted, [](const host::Ref<PerspectiveMove>& r) { return !r; });
    // One survivor is enough to keep the count, so items starting in the same scene are counted
    // together.
    if (counted.empty()) PerspectiveMove::count() = 0;
}
} // namespace

int& PerspectiveMove::count() {
    return Kept().count;
}

void PerspectiveMove::OnStart() {
    if (host::Camera* cam = host::Camera::main())
        cameraFollowController = cam->GetComponent<CameraFollowController>();
    startZ = transform().position().z;
    if (!background) {
        ForgetGoneScenes();
        if (count() < 3) {
            // Steps of two against a limit of 3 admit two items: counts 0 and 2 pass, 4 does not.
            count() += 2;
            Kept().counted.emplace_back(this);
            transform().SetParent(nullptr);
            float s = host::Random::Range(0.4f, 0.9f);
            transform().SetLocalScale({s, s, s});
            if (transform().childCount() > 0 && host::Random::Range(0, 2) == 0)
                transform().GetChild(0)->object().SetActive(false);
        } else {
            host::Destroy(object());
            // Leaves before the subscription below, which an item being destroyed must not take.
            return;
        }
    }
    host::Camera* cam = host::Camera::main();
    Vector3 c = cam ? cam->transform().position() : Vector3::zero();
    Vector3 own = transform().position();
    // The z part stays 0, so startZ alone sets a background's depth.
    delta = {own.x - c.x, own.y - c.y, 0};
    if (CameraFollowController* follow = cameraFollowController.get()) {
        if (background)
            token_ = follow->cameraPositionUpdate.Add(*this, [this] { BackgroundStep(); });
        else
            token_ = follow->cameraPositionUpdate.Add(*this, [this] { ItemStep(); });
    }
}

void PerspectiveMove::OnDestroy() {
    if (CameraFollowController* follow = cameraFollowController.get())
        follow->cameraPositionUpdate.Remove(token_);
}

void PerspectiveMove::ItemStep() {
    CameraFollowController* follow = cameraFollowController.get();
    if (!follow) return;
    Vector3 c = follow->transform().position();
    Vector3 goal{c.x + delta.x, c.y + delta.y, 0};
    // The cap of 50 units a second turns a sudden camera jump into a glide: 100 units take two
    // seconds.
    transform().SetPosition(Vector3::MoveTowards(transform().position(), goal, 50 * host::Time::deltaTime()));
}

void PerspectiveMove::BackgroundStep() {
    host::Camera* cam = host::Camera::main();
    if (!cam) return;
    Vector3 c = cam->transform().position();
    Vector3 goal{c.x + delta.x, c.y + delta.y, startZ + delta.z};
    transform().SetPosition(Vector3::MoveTowards(transform().position(), goal, host::Time::deltaTime()));
    // Compounds with each event: after n steps the offset is the starting one times factor to the
    // power n.
    delta = delta * factor;
}
