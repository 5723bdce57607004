/*
 * Finds the colliders under a world point and orders them as they are drawn. Physics supplies the
 * hits, RankOf gives each a sort key, and Above compares the keys so the topmost comes first.
 * Topmost takes the front of that full ranking, so both queries agree. AddFittedBox stands apart
 * and gives an object a box to be hit by.
 */
#include "platform/input/PointerHit.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace host {

namespace {

struct Rank {
    int layer = 0;
    int order = 0;
    float z = 0;
    std::size_t created = 0; // position in the overlap answer, which is in creation order
};

Rank RankOf(Collider& c, std::size_t created) {
    Rank r;
    r.created = created;
    Renderer* renderer = c.object().GetComponentInParent<Renderer>();
    if (renderer) {
        r.layer = SortingLayers::IndexOf(renderer->sortingLayerName);
        r.order = renderer->sortingOrder;
        // The z comes from the renderer's object, which may be an ancestor, so a collider offset
        // in z still ranks with its picture.
        r.z = renderer->transform().position().z;
    } else {
        r.layer = SortingLayers::IndexOf("Default");
        r.z = c.transform().position().z;
    }
    return r;
}

// True when `a` is drawn over `b`.
bool Above(const Rank& a, const Rank& b) {
    // A later key counts only when the earlier ones tie: layer 1 with order 0 beats layer 0 with
    // order 9.
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    // Each hit has its own index, so equal keys still get a fixed order although std::sort is not
    // stable.
    return a.created > b.created;
}

} // namespace

std::vector<Collider*> PointerHit::AllTopmostFirst(Vector2 worldPoint, int layerMask, bool hitTriggers) {
    std::vector<Collider*> hits = Physics::OverlapPointAll(worldPoint, layerMask, hitTriggers);
    std::vector<std::pair<Rank, Collider*>> ranked;
    ranked.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        ranked.emplace_back(RankOf(*hits[i], i), hits[i]);
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return Above(a.first, b.first); });
    std::vector<Collider*> out;
    out.reserve(ranked.size());
    for (auto& r : ranked)
        out.push_back(r.second);
    return out;
}

Collider* PointerHit::Topmost(Vector2 worldPoint, int layerMask, bool hitTriggers) {
    auto all = AllTopmostFirst(worldPoint, layerMask, hitTriggers);
    return all.empty() ? nullptr : all.front();
}

BoxCollider& PointerHit::AddFittedBox(SceneObject& object) {
    auto& box = object.AddComponent<BoxCollider>();
    if (auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->sprite)
        box.size = sprite->sprite->size;
    return box;
}

} // namespace host
