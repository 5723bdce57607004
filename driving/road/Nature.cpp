/*
 * Shows, hides and sorts the scenery elements of a road piece. The element list falls back to the
 * transform's children and is then kept, so children added later are not picked up by the showing
 * and hiding methods.
 */
#include "driving/road/Nature.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"

std::vector<host::Ref<host::Transform>>& Nature::Elements() {
    if (natureElements.empty())
        for (auto* child : transform().children())
            natureElements.emplace_back(child);
    return natureElements;
}

int Nature::roadNatureElementCount() {
    return host::Mathf::RoundToInt(intensity * float(Elements().size()));
}

int Nature::GetRandomIndex() {
    return host::Random::Range(0, Elements().size());
}

void Nature::SetRandomNature() {
    auto& elements = Elements();
    // An empty list has no valid index to draw.
    if (elements.empty()) return;
    // Intensity 0.5 with 5 elements gives 2.5, rounded to 2 picks.
    int count = roadNatureElementCount();
    for (int i = 0; i < count; ++i)
        if (auto& e = elements[GetRandomIndex()]) e->object().SetActive(true);
}

void Nature::DeactivateNatureOnPosition(host::Vector3 position, float maxDistance) {
    for (auto& e : Elements())
        if (e && std::fabs(e->position().x - position.x) < maxDistance) e->object().SetActive(false);
}

void Nature::UpdateNatureSortingOrders() {
    // Sorts a copy, leaving the scene's child order alone; equal heights keep their order.
    std::vector<host::Transform*> children(transform().children().begin(), transform().children().end());
    std::stable_sort(children.begin(), children.end(), [](host::Transform* a, host::Transform* b) {
        return a->position().y > b->position().y;
    });
    for (std::size_t i = 0; i < children.size(); ++i)
        if (auto* r = children[i]->object().GetComponent<host::SpriteRenderer>()) r->sortingOrder = int(i);
}
