#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"

namespace host {
class Collider;
}

// One random point of a collider's bounds, kept when it lies inside the collider; otherwise
// `fallback` (a single try, so a thin or round shape gives the fallback more often).
host::Vector3 RandomPointInCollider(const host::Collider* collider, host::Vector3 fallback);

// Raises the sorting order of a whole sub-tree: depth k below the start rises by
// sort + (2k - 1) x delta.
class FunctionsApp {
public:
    static void SpriterSortUp(host::Transform& mainTransform, int sort, int delta, bool start);
};

class StaticFunctions {
public:
    static std::vector<host::Transform*> GetAllChilds(const host::Transform& parent);
    static void DestroyAllChilds(const host::Transform& parent); // at the end of the frame
};

class RandomExtensions {
public:
    template <class T> static void Shuffle(host::Rng& rng, std::vector<T>& list) {
        int n = int(list.size());
        while (n > 1) {
            int k = rng.Next(n);
            --n;
            std::swap(list[n], list[k]);
        }
    }
};

class RandomArray {
public:
    // `count` distinct integers of [start, end) in random order; always at least one.
    static std::vector<int> RandomRange(int start, int end, int count);
    static std::vector<int>& GetRandIntRange(int start, int end, int count, std::vector<int>& list);
};

class MathfExtantions {
public:
    template <class M> static float NumberNormalize(const M&, float number, float normalizeDestanation) {
        return normalizeDestanation / number;
    }
};

// Runs its action on every perUpdate-th call after the first perUpdate calls.
class CustomRefresher {
public:
    int perUpdate = 0;
    std::function<void()> action;
    int currentFreame = 0;

    CustomRefresher(int perUpdate, std::function<void()> action)
        : perUpdate(perUpdate), action(std::move(action)) {}
    void Update() {
        if (currentFreame >= perUpdate) {
            if (action) action();
            currentFreame = 0;
        }
        ++currentFreame;
    }
};
