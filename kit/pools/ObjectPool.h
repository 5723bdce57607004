/*
 * Sets up the shared keyed pool for the car wash: the constructor stores the given templates and
 * fixes the flags the base works by. InitPrefabs then makes inactive clones of the registered
 * templates ahead of use, so templates and the clone number must be in place before it runs.
 * Counts come from the base's lists of active clones.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "kit/pools/KeyedPool.h"

// The car wash's pool: like GenericObjectPool without a host or parent of its own; a
// returned clone leaves its parent, and a name registered again replaces its template.
template <class T> class ObjectPool : public detail::KeyedPool<T> {
    using Base = detail::KeyedPool<T>;

public:
    using Base::AddPrefab;
    using typename Base::List;

    explicit ObjectPool(std::vector<std::pair<std::string, host::Ref<T>>> items = {},
                        host::Component* mono = nullptr) {
        for (auto& [name, prefab] : items)
            this->prefabs.Set(name, prefab);
        this->mono_ = mono;
        this->duplicateIsError_ = false;
        this->unparentOnReturn_ = true;
        this->dropDeadOnReturn_ = true;
        this->logDead_ = false;
    }
    ObjectPool(const ObjectPool&) = default;
    ObjectPool& operator=(const ObjectPool&) = default;

    void AddPrefab(const std::string& name, host::SceneObject* prefab) {
        if (!prefab || !prefab->Alive()) return;
        AddPrefab(name, *this->PrefabComponent(*prefab, true));
    }

    void InitPrefabs() {
        for (auto& [name, prefab] : this->prefabs) {
            if (!prefab) continue;
            // Existing clones are not counted first, so a second call makes another full set per
            // template.
            for (int i = 0; i < this->number; ++i)
                this->CreateDeactive(name, *prefab);
        }
    }

    int GetCount(const std::string& name) const {
        // A name with no active list counts as zero.
        const List* active = this->ActiveIteams.Find(name);
        return active ? int(active->size()) : 0;
    }

    void Clear(const std::string&) {}
};
