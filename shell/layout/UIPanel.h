/*
 * Gives panels one layout hook that runs at start and again on each frame, so an UpdateView must
 * give the same result when repeated. Static helpers measure a rectangle by its world corners, and
 * the scaling helpers build on them through Scale. ScreenBase uses just the hook, to keep its
 * close button in place.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A panel that adapts itself to the screen every frame.
class UIPanel : public host::Component {
public:
    host::Ref<host::Canvas> canvas; // authored

    virtual void UpdateView() = 0;
    // A subclass that overrides OnStart or OnFrame has to call UpdateView itself to keep the
    // refresh.
    void OnStart() override { UpdateView(); }
    void OnFrame() override { UpdateView(); }

    float CanvasScale() const;

protected:
    static host::Vector2 Min(const host::RectTransform& target);
    static host::Vector2 Max(const host::RectTransform& target);
    static host::Vector2 Center(const host::RectTransform& target);
    static host::Vector2 GetSize(const host::RectTransform& target) { return Max(target) - Min(target); }

    void ScaleByScreenSize(float relateve, host::RectTransform& rectTransform, host::Vector2 axes,
                           float factor, bool scale, float minScale, float maxScale, bool real = false);
    void ScaleByRealScreenSize(float relateve, host::RectTransform& rectTransform, host::Vector2 axes,
                               float factor, bool scale, float minScale, float maxScale);

private:
    // With scale false the rectangle's size changes instead of its transform, and world is not
    // consulted.
    void Scale(float relateve, host::RectTransform& rectTransform, host::Vector2 axes, float factor,
               bool scale, float minScale, float maxScale, bool world);
};

// A screen panel whose close button sits at a corner of the safe area.
class ScreenBase : public UIPanel {
public:
    host::Ref<host::RectTransform> closeButton; // authored; may be none
    TextAlignment closeButtonAlignment = TextAlignment::Right;

    void UpdateView() override;
};
