/*
 * Remembers an element's anchored position while its parent keeps its size, and writes that
 * position back on the first late frame after the size changes.
 */
#include "shell/layout/ScreenAnchor.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

using host::RectTransform;

namespace {
host::Vector2 ParentSize(const RectTransform& r) {
    RectTransform* p = r.parentRect();
    // Without a parent rectangle the size stays zero, so no change is seen.
    return p ? p->rect().size() : host::Vector2{};
}
} // namespace

void ScreenAnchor::OnStart() {
    if (auto* r = GetComponent<RectTransform>()) {
        anchored_ = r->anchoredPosition();
        parentSize_ = ParentSize(*r);
    }
}

void ScreenAnchor::OnLateFrame() {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    host::Vector2 size = ParentSize(*r);
    if (size == parentSize_) {
        anchored_ = r->anchoredPosition();
        return;
    }
    parentSize_ = size;
    r->SetAnchoredPosition(anchored_);
}
