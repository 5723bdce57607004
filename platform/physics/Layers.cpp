#include "platform/physics/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace host {

namespace {
// The built-in names; "Road" carries every surface a car drives on.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Road";
        n[9] = "Car";
        n[10] = "Items";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Warning("layers: no layer " + std::to_string(layer) + " for \"" + name + "\"");
        return;
    }
    Names()[layer] = std::move(name);
}

int Layers::Mask(std::string_view name) {
    int layer = NameToLayer(name);
    if (layer < 0) {
        Log::Warning("layers: unknown layer \"" + std::string(name) + "\"");
        return 0;
    }
    return MaskOf(layer);
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        mask |= Mask(n);
    return mask;
}

} // namespace host
