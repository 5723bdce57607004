/*
 * Holds small scene and random-number helpers that keep no state between calls: they change or
 * read the transforms, lists and colliders handed to them.
 */
#include "kit/utility/Helpers.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

using namespace host;

// With sort 10 and delta 1 the start rises by 10, its children by 11 and its grandchildren,
// reached with sort 12, by 13. The orders are added to, so a second call raises them again.
void FunctionsApp::SpriterSortUp(Transform& mainTransform, int sort, int delta, bool start) {
    if (start)
        if (auto* r = mainTransform.object().GetComponent<Renderer>()) r->sortingOrder += sort;
    for (auto* child : mainTransform.children()) {
        if (auto* r = child->object().GetComponent<Renderer>()) r->sortingOrder += sort + delta;
        if (child->childCount() > 0) SpriterSortUp(*child, sort + 2 * delta, delta, false);
    }
}

std::vector<Transform*> StaticFunctions::GetAllChilds(const Transform& parent) {
    return parent.children();
}

void StaticFunctions::DestroyAllChilds(const Transform& parent) {
    for (auto* c : parent.children())
        Destroy(c->object());
}

std::vector<int> RandomArray::RandomRange(int start, int end, int count) {
    std::vector<int> list;
    return GetRandIntRange(start, end, count, list);
}

// Numbers already in the list count as taken, and new ones are appended.
std::vector<int>& RandomArray::GetRandIntRange(int start, int end, int count, std::vector<int>& list) {
    // More distinct numbers than the range holds would never end.
    int available = std::max(0, end - start);
    if (count > available) {
        Log::Warning("GetRandIntRange: " + std::to_string(count) + " distinct numbers asked of a range of " +
                     std::to_string(available));
        count = available;
    }
    if (available == 0) return list;
    // The body runs before the test, so a count of 0 still yields one number. On a duplicate,
    // continue jumps to the test with count unchanged, and another number is drawn.
    do {
        int n = Random::Range(start, end);
        if (std::find(list.begin(), list.end(), n) != list.end()) continue;
        list.push_back(n);
        --count;
    } while (count > 0);
    return list;
}

#include "kit/utility/TableSprite.h"

void PathCreator::CreatePath() {
    Vector3 p = transform().position();
    // Replaces an earlier path, if there is one, with a fresh one around this object.
    path.emplace(Vector2{p.x, p.y});
}

Vector3 RandomPointInCollider(const Collider* collider, Vector3 fallback) {
    if (!collider) return fallback;
    Bounds b = collider->bounds();
    float x = Random::Range(b.min().x, b.max().x);
    float y = Random::Range(b.min().y, b.max().y);
    // The bounds are a box and may reach past the shape, hence the second test. A hit has z = 0,
    // while the fallback keeps its own z.
    if (collider->OverlapPoint({x, y})) return {x, y, 0};
    return fallback;
}
