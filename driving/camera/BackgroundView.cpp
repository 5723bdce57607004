/*
 * Slides a row of five tiles along with the camera, less a drift in delta that grows with camera
 * speed. OnEnable builds the row once and subscribes to the camera's per-frame event, which then
 * drives Positioning. OnDisable unsubscribes from the camera that was actually hooked.
 */
#include "driving/camera/BackgroundView.h"

#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"

using host::Vector3;

void BackgroundView::OnEnable() {
    Positioning();
    if (CameraFollowController* follow = FollowController.get()) {
        token_ = follow->cameraPositionUpdate.Add(*this, [this] {
            // The event fires while the camera is frozen too, so its flag is checked here to stop
            // the drift.
            if (FollowController && FollowController->update) Positioning();
        });
        subscribed_ = follow;
    }
    if (!backgrounds.empty() || !backgroundPrefab) return; // the tiles are built once
    backgroundSize = backgroundPrefab->bounds().size;
    float width = backgroundSize.x;
    for (int i = 0; i < 5; ++i) {
        // Tiles overlap by 1%: at width 10 they start at -10, -0.1, 9.8, 19.7 and 29.6 from this
        // object.
        Vector3 at = transform().position() - Vector3{1, 0, 0} * (width * (1 - 0.99f * float(i)));
        host::SceneObject& tile =
            host::Instantiate(backgroundPrefab->object(), at, host::Quaternion::Identity(), &transform());
        tile.transform().SetPosition(at);
        tile.transform().SetRotation(host::Quaternion::Identity());
        if (mirror && i % 2 == 0)
            if (auto* r = tile.GetComponent<host::SpriteRenderer>()) r->flipX = true;
        backgrounds.emplace_back(tile.transform());
    }
}

void BackgroundView::OnDisable() {
    if (CameraFollowController* follow = subscribed_.get()) follow->cameraPositionUpdate.Remove(token_);
    subscribed_ = nullptr;
}

void BackgroundView::Positioning() {
    CameraFollowController* follow = FollowController.get();
    if (!follow) return;
    delta = delta + Vector3{1, 0, 0} * (follow->cameraXSpeed * -0.4f * host::Time::deltaTime());
    Vector3 cam = follow->transform().position();
    cam.z = 0;
    transform().SetPosition(cam + delta);
    float width = backgroundSize.x;
    // The lap is two tile steps, 19.8 at width 10, so the alternating flips line up again.
    if (width > 0 && std::fabs(delta.x) >= 2 * width * 0.99f) delta.x = 0;
}
