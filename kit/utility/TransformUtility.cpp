/*
 * Walks the scene tree by recursion, either to the first object of a given name or through the
 * whole sub-tree to gather matches. The name and tag searches are conditions handed to the general
 * FindAll. LookAt2D stands apart and only does arithmetic.
 */
#include "kit/utility/TransformUtility.h"

#include <cmath>

using namespace host;

SceneObject* TransformUtility::Find(const std::string& name, const Transform* tr, int child) {
    if (!tr) return nullptr;
    for (auto* c : tr->children()) {
        // A child that is no longer alive hides its whole sub-tree from the search.
        if (!c->Alive()) continue;
        if (c->object().name == name) return &c->object();
        if (auto* found = Find(name, c, child)) return found;
    }
    return nullptr;
}

bool TransformUtility::TryFind(const std::string& name, const Transform* parent, SceneObject*& founded) {
    // A failed search overwrites the caller's pointer with null.
    founded = Find(name, parent, -1);
    return founded != nullptr;
}

void TransformUtility::FindAll(const std::function<bool(Transform&)>& condiditon, const Transform* root,
                               std::vector<Transform*>& transforms) {
    if (!root) return;
    for (auto* c : root->children()) {
        if (!c->Alive()) continue;
        // Matches are appended, so earlier entries stay; the walk goes on below a match.
        if (condiditon && condiditon(*c)) transforms.push_back(c);
        FindAll(condiditon, c, transforms);
    }
}

void TransformUtility::FindAll(const std::string& name, const Transform* tr,
                               std::vector<Transform*>& transforms) {
    FindAll([&](Transform& t) { return t.object().name == name; }, tr, transforms);
}

void TransformUtility::FindAllWithTag(const std::string& tag, const Transform* tr,
                                      std::vector<Transform*>& transforms) {
    FindAll([&](Transform& t) { return t.object().tag == tag; }, tr, transforms);
}

float TransformUtility::LookAt2D(Vector3 position, Vector3 lookAtPosition) {
    Vector3 d = position - lookAtPosition;
    float length = d.Magnitude();
    // Position (1, 1) seen from (0, 0) gives 45. Points that nearly coincide have no direction and
    // give 0.
    if (length > 0.00001f) return std::atan2(d.y / length, d.x / length) * 57.29578f;
    return 0;
}
