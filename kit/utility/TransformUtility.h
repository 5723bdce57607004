#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

// Searches of the scene tree: depth-first, pre-order, the start node itself not tested.
class TransformUtility {
public:
    // `child` is passed down unchanged; callers pass -1.
    static host::SceneObject* Find(const std::string& name, const host::Transform* tr, int child = -1);
    static bool TryFind(const std::string& name, const host::Transform* parent, host::SceneObject*& founded);
    static void FindAll(const std::function<bool(host::Transform&)>& condiditon, const host::Transform* root,
                        std::vector<host::Transform*>& transforms);
    static void FindAll(const std::string& name, const host::Transform* tr,
                        std::vector<host::Transform*>& transforms);
    static void FindAllWithTag(const std::string& tag, const host::Transform* tr,
                               std::vector<host::Transform*>& transforms);
    // Degrees of the direction from `lookAtPosition` to `position`.
    static float LookAt2D(host::Vector3 position, host::Vector3 lookAtPosition);
};
