#pragma once
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace host {

// The layout of a UI element inside its parent's rectangle. The element's pivot sits at its
// transform's local position, so moving the transform and setting the anchored position are
// one and the same.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // Relative to the anchors' reference point in the parent's rectangle.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // The element's rectangle in its own local space (pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSize(Vector2 size); // for anchors that meet in a point: the size delta
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // True when a point in world space (screen pixels under an overlay canvas) is inside.
    bool Contains(Vector2 world) const;

    RectTransform* parentRect() const;

private:
    Vector2 ParentReference() const; // where the anchored position is measured from
};

} // namespace host
