#include "kit/scene/SpriteMaskRangeFixer.h"

#include "platform/core/Host.h"
#include "platform/render/SortingLayers.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct SpriteMaskRangeFixerState {
    int index = 0;
};
} // namespace

int& SpriteMaskRangeFixer::index() {
    return host::Host::Current().State<SpriteMaskRangeFixerState>().index;
}

void SpriteMaskRangeFixer::OnStart() {
    index() += 2;
    // An unknown name falls back to the default layer, as the layer lookup does.
    const std::string layer =
        host::SortingLayers::Names()[std::size_t(host::SortingLayers::IndexOf(sortingLayerName))];
    for (auto& r : renderers) {
        if (!r) continue;
        r->sortingOrder = index();
        r->sortingLayerName = layer;
    }
    for (auto& m : masks) {
        if (!m) continue;
        m->isCustomRangeActive = true;
        m->backSortingLayerName = layer;
        m->frontSortingLayerName = layer;
        m->backSortingOrder = index() - 1;
        m->frontSortingOrder = index();
    }
    if (index() >= 1000) index() = 0;
}
