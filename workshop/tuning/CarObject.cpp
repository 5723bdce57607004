/*
 * Looks up tuning records by linear scans over sprite names, so two different sprites with the
 * same name count as equal.
 */
#include "workshop/tuning/CarObject.h"

namespace {
// An empty sprite matches nothing, not even another empty one.
bool SameName(const host::Sprite& a, const host::Sprite& b) {
    return a && b && a->name == b->name;
}
} // namespace

CarColor CarObject::GetColor(const host::Sprite& sprite) const {
    for (const CarColor& c : carColors)
        if (SameName(c.colorButtonSprite, sprite)) return c;
    return {};
}

Wheel CarObject::GetWheels(const host::Sprite& sprite) const {
    if (wheelsObject)
        for (const Wheel& w : wheelsObject->wheels)
            if (SameName(w.wheelButtonSprite, sprite)) return w;
    return {};
}

Stiker CarObject::GetStiker(const host::Sprite& sprite) const {
    // Either picture finds the record, so the look-up works both before and after a drop.
    if (stikerObject)
        for (const Stiker& s : stikerObject->stikers)
            if (SameName(s.stikerButton, sprite) || SameName(s.stiker, sprite)) return s;
    return {};
}
