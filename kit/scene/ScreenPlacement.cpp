/*
 * Fits objects to their surroundings: one component cancels its parent's scale each frame, the
 * other moves its object to a screen edge when UpdatePisiton is called. The edge picks a pixel,
 * the main camera turns it into a world point, and moveBy decides which coordinates are taken
 * over.
 */
#include "kit/scene/ScreenPlacement.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace host;

void ScaleViewStatic::OnFrame() {
    Transform* parent = transform().parent();
    if (!parent) return;
    const float x = parent->lossyScale().x;
    // A parent x scale of 2 gives a local scale of 0.5 on all axes. At 0.1 or below the last scale
    // stays, which keeps the division away from zero.
    if (x > 0.1f) transform().SetLocalScale(Vector3::one() / x);
}

void ConnectToScreen::UpdatePisiton() {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("ConnectToScreen: no main camera");
        return;
    }
    const float w = float(Screen::width()), h = float(Screen::height());
    Vector3 screen;
    switch (connectTo) {
    case ConnectTo::Left:
        screen = {0, h, 0};
        break;
    case ConnectTo::Right:
        screen = {w, 0, 0};
        break;
    case ConnectTo::Bottom:
        screen = {0, 1, 0};
        break;
    case ConnectTo::Top:
        screen = {0, h, 0};
        break;
    }
    const Vector3 W = cam->ScreenToWorldPoint(screen);
    // With scaling on, a pedding of 2 at a local x scale of 0.5 shifts the object by 1; the x
    // scale serves both axes.
    const float s = peddingByScale ? transform().localScale().x : 1;
    const Vector3 p = transform().position();
    switch (moveBy) {
    case MoveBy::XY:
        transform().SetPosition({W.x + s * pedding.x, W.y + s * pedding.y, 0});
        break;
    // The edge itself plus the scaled offset, as on the x axis (the edge is not scaled).
    case MoveBy::Y:
        transform().SetPosition({p.x, W.y + s * pedding.y, 0});
        break;
    case MoveBy::X:
        transform().SetPosition({W.x + s * pedding.x, p.y, 0});
        break;
    }
}
