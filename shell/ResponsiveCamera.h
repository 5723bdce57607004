/*
 * Declares a component that fits a camera to the screen: OnCreate builds one rule from the
 * settings, and OnStart, OnFrame and ForceUpdate run it through ScaleCameraView. The airport type
 * inherits this unchanged.
 */
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace ResponsiveCamera {

// Sizes an orthographic camera to the screen against a 1920 x 1080 reference, every frame.
class CameraAspect : public host::Component {
public:
    enum class CameraRespons { TargetRatio = 0, ScreenRatio = 1, ScaleBoth = 2 };

    // Copied into the rule by OnCreate, so a later change has no effect. scaleFactor and
    // zoomFactor are read again at each update.
    host::Vector2 targetAspect{1920, 1080};
    host::Vector2 scaleFactor{1, 1};
    CameraRespons cameraRespons = CameraRespons::TargetRatio;
    host::Ref<host::Camera> camera;
    host::Event<> OnCameraScaleUpdate;
    // Silences OnCameraScaleUpdate only; the camera is still resized.
    bool stopUpdate = false;
    float zoomFactor = 1;

    float viewScale() const { return viewScale_; }
    float viewSize() const { return viewSize_; }
    void SetViewSize(float size) { viewSize_ = size; }

    void ForceUpdate() { ScaleCameraView(); }
    void Init();
    static void PlaceScaleRnederer(host::Transform& scaledTranform, const host::SpriteRenderer& scaledObject,
                                   float size);
    void Zoom(float, float) {}
    void UndoZoom() {}

    void OnCreate() override;
    void OnStart() override { ScaleCameraView(); }
    void OnFrame() override { ScaleCameraView(); }

private:
    void ScaleCameraView();
    float ScreenRatio() const;

    // Stays 0 until an update yields a usable size, then holds the last good scale.
    float viewScale_ = 0;
    float viewSize_ = 5;
    std::function<float()> rule_;
};

} // namespace ResponsiveCamera

namespace Airplane {

// The airport scenes' copy of the same camera sizing.
class CameraAspect : public ResponsiveCamera::CameraAspect {};

} // namespace Airplane
