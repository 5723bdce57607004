#pragma once
#include <string>
#include <utility>
#include <vector>

#include "kit/pools/KeyedPool.h"

// Pool of inactive clones keyed by template name: `number` clones per template up front,
// 3 more whenever a name runs dry. Returns happen at once or after a real-time delay.
template <class T> class GenericObjectPool : public detail::KeyedPool<T> {
    using Base = detail::KeyedPool<T>;

public:
    using Base::AddPrefab;
    using Base::CreateDeactive;
    using Base::Deactivate;
    using Base::Destroy;
    using typename Base::List;

    host::Ref<host::Transform> parent;

    explicit GenericObjectPool(std::vector<std::pair<std::string, host::Ref<T>>> items = {},
                               host::Component* mono = nullptr, host::Transform* parent = nullptr)
        : parent(parent) {
        for (auto& [name, prefab] : items)
            this->prefabs.Set(name, prefab);
        this->mono_ = mono;
        if (!this->mono_ && host::Host::Exists())
            this->mono_ = &host::SceneObject::Create("PoolMono").AddComponent<EmptyMono>();
    }
    GenericObjectPool(const GenericObjectPool&) = default;
    GenericObjectPool& operator=(const GenericObjectPool&) = default;

    // A template object that no longer exists is ignored; a name registered twice is an error.
    void AddPrefab(const std::string& name, host::SceneObject* prefab) {
        if (!prefab || !prefab->Alive()) return;
        AddPrefab(name, *this->PrefabComponent(*prefab, false));
    }

    void InitPrefabs() {
        for (auto& [name, prefab] : this->prefabs) {
            if (!prefab) continue;
            for (int i = 0; i < this->number; ++i) {
                T& clone = CreateDeactive(name, *prefab);
                if (parent) clone.transform().SetParent(parent.get(), true);
            }
        }
    }

    List* GetAllActive(const std::string& prefabName) { return this->ActiveIteams.Find(prefabName); }

    List GetAllActive() {
        List out;
        for (auto& [name, list] : this->ActiveIteams)
            out.insert(out.end(), list.begin(), list.end());
        return out;
    }

    // Every handed-out clone comes back 1 s later, filed under "" (the lists are dropped now).
    void ResetAll(const std::string&) {
        List all = GetAllActive();
        this->ActiveIteams.clear();
        for (auto& item : all)
            Destroy(item, 1);
    }

    void RemoveAll() {
        for (auto* lists : {&this->DeactiveIteams, &this->ActiveIteams}) {
            for (auto& [name, list] : *lists)
                for (auto& item : list)
                    if (item) host::Destroy(item->object());
            lists->clear();
        }
    }
};
