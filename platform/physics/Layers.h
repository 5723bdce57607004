#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

// Named layers of scene objects (SceneObject::layer). Ray casts and overlap queries filter
// by a mask of layers: bit n stands for layer n. Whether two colliders meet at all follows
// the collision matrix of their objects' layers; queries look past it.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kAll = ~0;

    // The layer's number, or -1 for a name nobody defined.
    static int NameToLayer(std::string_view name);
    // The layer's name, or an empty text for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);

    // The mask of the named layers; an unknown name adds nothing and is logged.
    static int Mask(std::string_view name);
    static int Mask(std::initializer_list<std::string_view> names);
    static constexpr int MaskOf(int layer) { return layer >= 0 && layer < kCount ? int(1u << layer) : 0; }

    // Whether colliders on these layers touch (solid contacts and triggers alike). A layer
    // out of range is treated as layer 0.
    static bool Collide(int a, int b);
    // The layers a collider on `layer` touches.
    static int CollisionMask(int layer);
};

} // namespace host
