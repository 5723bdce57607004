/*
 * Finds the main camera and converts points between world space, viewport fractions and screen
 * pixels for an orthographic view. The screen conversions only handle the pixel rectangle and pass
 * through the viewport ones, which apply the camera's pose and size. Screen's size is read on each
 * call, so results follow a resize.
 */
#include "platform/render/Camera.h"

#include "platform/core/Host.h"
#include "platform/render/Screen.h"

namespace host {

// Null if no enabled camera is found on a tagged object; disabled ones are skipped.
Camera* Camera::main() {
    Camera* found = nullptr;
    Host::Current().ForEachObject(
        [&](SceneObject& o) {
            if (o.tag != "MainCamera") return false;
            for (auto* c : o.GetComponents<Camera>())
                if (c->enabled()) {
                    found = c;
                    return true;
                }
            return false;
        },
        false);
    return found;
}

float Camera::pixelWidth() const {
    return float(Screen::width()) * viewport.width;
}
float Camera::pixelHeight() const {
    return float(Screen::height()) * viewport.height;
}

float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Orthographic: the view is centred on the camera, turned with it.
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    // With size 5 and aspect 2, v = (1, 0) gives local (10, -5); z stays an unscaled depth.
    Vector3 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    // The inverse order matters: remove the position first, then the rotation.
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    // A zero extent would divide by zero, so that axis reports the centre.
    return {halfW != 0 ? local.x / (2 * halfW) + 0.5f : 0.5f,
            halfH != 0 ? local.y / (2 * halfH) + 0.5f : 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float w = pixelWidth(), h = pixelHeight();
    float x0 = viewport.x * float(Screen::width()), y0 = viewport.y * float(Screen::height());
    // On an 800-wide screen with viewport x and width 0.5, pixel 600 becomes (600 - 400) / 400 =
    // 0.5.
    Vector3 v{w > 0 ? (screen.x - x0) / w : 0.5f, h > 0 ? (screen.y - y0) / h : 0.5f, screen.z};
    return ViewportToWorldPoint(v);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    float x0 = viewport.x * float(Screen::width()), y0 = viewport.y * float(Screen::height());
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

} // namespace host
