/*
 * Turns the screen's width-to-height ratio into an orthographic camera size. OnCreate picks one of
 * three formulas and stores it as a rule; each later update evaluates the rule, multiplies by the
 * view size and divides by the zoom.
 */
#include "shell/ResponsiveCamera.h"

#include <cmath>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"

namespace ResponsiveCamera {

using host::Screen;

float CameraAspect::ScreenRatio() const {
    return (scaleFactor.x * float(Screen::width())) / (scaleFactor.y * float(Screen::height()));
}

void CameraAspect::OnCreate() {
    if (!camera) camera = host::Camera::main();
    const host::Vector2 t = targetAspect;
    switch (cameraRespons) {
    case CameraRespons::TargetRatio:
        rule_ = [this, t] {
            float r = ScreenRatio();
            // On a 1920 x 1080 screen with default settings r is 1.778, so the scale is (1.778 + 1
            // - 0.5625) / 3.556 = 0.623 and a view size of 5 gives about 3.115.
            return (r + 1 - t.y / t.x) / (2 * r);
        };
        break;
    case CameraRespons::ScreenRatio:
        // Falls as the screen gets wider: a 3:1 screen gives (1 - 3 + 1.778) / 2 = -0.111, which
        // ScaleCameraView rejects.
        rule_ = [this, t] { return (1 - ScreenRatio() + t.x / t.y) / 2; };
        break;
    case CameraRespons::ScaleBoth:
        rule_ = [this, t] { return (ScreenRatio() + t.x / t.y) / 2; };
        break;
    }
    ScaleCameraView();
    host::UiSystem::Get(); // UI input works in every scene with this camera
}

void CameraAspect::Init() {
    camera = object().GetComponent<host::Camera>();
}

void CameraAspect::ScaleCameraView() {
    if (!rule_) return;
    float scale = rule_();
    float size = scale * viewSize_ / zoomFactor;
    // A zero-sized window or an extreme aspect would give a camera that shows nothing or
    // everything upside down: keep the last good size instead.
    if (!std::isfinite(scale) || !std::isfinite(size) || size <= 0) {
        host::Log::Debug("CameraAspect: no usable camera size for this screen");
    } else {
        viewScale_ = scale;
        if (camera) camera->orthographicSize = size;
    }
    if (!stopUpdate) OnCameraScaleUpdate.Raise();
}

void CameraAspect::PlaceScaleRnederer(host::Transform& scaledTranform,
                                      const host::SpriteRenderer& scaledObject, float size) {
    auto* main = host::Camera::main();
    float width = scaledObject.bounds().size.x;
    if (!main || width <= 0 || main->orthographicSize <= 0) return;
    // A size of 10 for a sprite 4 wide under a camera size of 5 gives 2.5 / 5 = 0.5.
    float s = (size / width) / main->orthographicSize;
    scaledTranform.SetLocalScale({s, s, s});
}

} // namespace ResponsiveCamera
