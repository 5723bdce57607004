#include "platform/physics/Layers.h"

#include <array>
#include <cstdint>

#include "platform/core/Log.h"

namespace host {

namespace {

struct Named {
    int number;
    std::string_view name;
    bool collides; // false: passes through every collider, its own layer included
};

// Every layer the game names, in number order. "Road" carries every surface a car drives
// on; an object moved to "IgnoreAllPhisics" (a caught runaway, a passenger being seated)
// stays where code puts it, untouched by bodies and triggers.
constexpr std::array<Named, 8> kLayers{{
    {0, "Default", true},
    {4, "Water", true},
    {5, "UI", true},
    {8, "Road", true},
    {9, "Car", true},
    {10, "Items", true},
    {11, "Stiker", true},
    {12, "IgnoreAllPhisics", false},
}};

// Row n: the layers layer n touches. Unnamed layers touch everything that collides.
constexpr std::array<std::uint32_t, Layers::kCount> kMatrix = [] {
    std::uint32_t solid = ~0u;
    for (const Named& l : kLayers)
        if (!l.collides) solid &= ~(1u << l.number);
    std::array<std::uint32_t, Layers::kCount> m{};
    for (int i = 0; i < Layers::kCount; ++i)
        m[std::size_t(i)] = solid & (1u << i) ? solid : 0u;
    return m;
}();

constexpr int Clamp(int layer) {
    return layer >= 0 && layer < Layers::kCount ? layer : 0;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const Named& l : kLayers)
        if (l.name == name) return l.number;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (const Named& l : kLayers)
        if (l.number == layer) return std::string(l.name);
    return {};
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

bool Layers::Collide(int a, int b) {
    return (kMatrix[std::size_t(Clamp(a))] >> Clamp(b)) & 1u;
}

int Layers::CollisionMask(int layer) {
    return int(kMatrix[std::size_t(Clamp(layer))]);
}

} // namespace host
