#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace host {

// An orthographic 2D camera looking down -z at the world. `orthographicSize` is half the
// visible height in world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;
    Rect viewport{0, 0, 1, 1}; // fraction of the screen

    // The first enabled, active camera tagged "MainCamera".
    static Camera* main();

    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;

    // Screen pixels (origin bottom left) to world; z of the result is the camera's z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
};

} // namespace host
