#pragma once
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/animation/AnimationController.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

// A caller's mistake with a pool (a name registered twice, a template without the pooled
// component). Callers catch it and log, so the app keeps running.
class PoolError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A map that keeps its keys in insertion order, so "every name in map order" is stable.
template <class V> class PoolMap {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(const std::string& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const std::string& key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    V& operator[](const std::string& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void Set(const std::string& key, V value) { (*this)[key] = std::move(value); }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

namespace detail {

// What both keyed pools share: per template name a list of inactive clones ready for use
// and a list of the clones handed out. A clone is in at most one inactive list at a time,
// so no two users are ever handed the same object.
template <class T> class KeyedPool {
public:
    using List = std::vector<host::Ref<T>>;

    PoolMap<host::Ref<T>> prefabs;
    PoolMap<List> ActiveIteams;
    PoolMap<List> DeactiveIteams;
    int number = 8;

    host::Component* mono() const { return mono_.get(); }
    void mono(host::Component* host) { mono_ = host; }

    void AddPrefab(const std::string& name, T& prefab) {
        if (prefabs.Contains(name) && duplicateIsError_)
            throw PoolError("AddPrefab: \"" + name + "\" is already registered");
        prefabs.Set(name, host::Ref<T>(prefab));
    }

    // Clones the template into the name's inactive list.
    T& CreateDeactive(const std::string& name, T& prefab) {
        T& clone = host::Instantiate(prefab);
        DeactiveIteams[name].push_back(host::Ref<T>(clone));
        clone.object().SetActive(false);
        return clone;
    }

    // `count` more clones of the name's template; the last, or none without a template.
    T* CreateDeactive(const std::string& name, int count) {
        host::Ref<T>* prefab = prefabs.Find(name);
        if (!prefab || !*prefab) {
            host::Log::Error("pool: no template named \"" + name + "\"");
            return nullptr;
        }
        T* last = nullptr;
        for (int i = 0; i < count; ++i)
            last = &CreateDeactive(name, **prefab);
        return last;
    }

    T* GetDeactive(const std::string& name) {
        List& inactive = DeactiveIteams[name];
        DropDead(name, inactive);
        if (List* active = ActiveIteams.Find(name))
            std::erase_if(*active, [](const host::Ref<T>& r) { return !r; });
        if (inactive.empty()) CreateDeactive(name, 3);
        return Activeate(name);
    }

    T* Activeate(const std::string& name) {
        List* inactive = DeactiveIteams.Find(name);
        if (!inactive) return nullptr;
        // Clones that went with their scene are dropped here, never handed out.
        DropDead(name, *inactive);
        if (inactive->empty()) return nullptr;
        host::Ref<T> item = inactive->front();
        inactive->erase(inactive->begin());
        ActiveIteams[name].push_back(item);
        item->object().SetActive(true);
        return item.get();
    }

    T* Create(const std::string& name, const host::Vector3& position, const host::Quaternion& rotation,
              host::Transform* parent = nullptr) {
        T* item = GetDeactive(name);
        if (!item) return nullptr;
        item->transform().SetPosition(position);
        item->transform().SetRotation(rotation);
        item->transform().SetParent(parent, true);
        return item;
    }

    T* Deactivate(const std::string& name, host::Ref<T> item) {
        if (!item) return nullptr;
        if (List* active = ActiveIteams.Find(name))
            std::erase_if(*active,
                          [&](const host::Ref<T>& r) { return (dropDeadOnReturn_ && !r) || Same(r, item); });
        if (unparentOnReturn_) item->transform().SetParent(nullptr, true);
        File(name, item);
        return item.get();
    }

    T* Deactivate(host::Ref<T> item) {
        if (!item) return nullptr;
        std::string where;
        for (auto& [name, list] : ActiveIteams) {
            auto it =
                std::find_if(list.begin(), list.end(), [&](const host::Ref<T>& r) { return Same(r, item); });
            if (it != list.end()) {
                list.erase(it);
                where = name;
                break;
            }
        }
        File(where, item);
        return item.get();
    }

    void Destroy(const std::string& name, host::Ref<T> item, float time) {
        if (time == 0 || !mono_) {
            Deactivate(name, item);
            return;
        }
        std::weak_ptr<char> life = life_;
        Animation::AnimationController().WaitFor(
            *mono_,
            [this, life, name, item] {
                if (!life.expired()) Deactivate(name, item);
            },
            time);
    }

    void Destroy(host::Ref<T> item, float time) {
        if (time == 0 || !mono_) {
            Deactivate(item);
            return;
        }
        std::weak_ptr<char> life = life_;
        Animation::AnimationController().WaitFor(
            *mono_,
            [this, life, item] {
                if (!life.expired()) Deactivate(item);
            },
            time);
    }

protected:
    KeyedPool() = default;
    // A copy is a fresh pool with the same templates and host: the clones stay with the
    // original, so no clone ever belongs to two pools.
    KeyedPool(const KeyedPool& o)
        : prefabs(o.prefabs), number(o.number), mono_(o.mono_), duplicateIsError_(o.duplicateIsError_),
          unparentOnReturn_(o.unparentOnReturn_), dropDeadOnReturn_(o.dropDeadOnReturn_) {}
    KeyedPool& operator=(const KeyedPool& o) {
        if (this != &o) {
            prefabs = o.prefabs;
            ActiveIteams.clear();
            DeactiveIteams.clear();
            number = o.number;
            mono_ = o.mono_;
            life_ = std::make_shared<char>();
        }
        return *this;
    }
    ~KeyedPool() = default;

    static bool Same(const host::Ref<T>& a, const host::Ref<T>& b) {
        return a && b && &a->object() == &b->object();
    }
    bool Inactive(const host::Ref<T>& item) const {
        for (auto& [name, list] : DeactiveIteams)
            for (auto& r : list)
                if (Same(r, item)) return true;
        return false;
    }
    // A clone returned twice is listed once, so two later requests never share it.
    void File(const std::string& name, const host::Ref<T>& item) {
        if (!Inactive(item)) DeactiveIteams[name].push_back(item);
        item->object().SetActive(false);
    }
    void DropDead(const std::string& name, List& list) {
        std::size_t before = list.size();
        std::erase_if(list, [](const host::Ref<T>& r) { return !r; });
        if (list.size() != before && logDead_) host::Log::Warning("GettedNull " + name);
    }
    // The template's pooled component: a T, else (or first, with `anyFirst`) any component,
    // else a new EmptyMono; it must be a T.
    T* PrefabComponent(host::SceneObject& prefab, bool anyFirst) {
        T* found = anyFirst ? nullptr : prefab.GetComponent<T>();
        host::Component* any = nullptr;
        if (!found) {
            for (auto& c : prefab.components())
                if (c->Alive()) {
                    any = c.get();
                    break;
                }
            if (!any) any = &prefab.AddComponent<EmptyMono>();
            found = dynamic_cast<T*>(any);
        }
        if (!found) throw PoolError("AddPrefab: template \"" + prefab.name + "\" has no pooled component");
        return found;
    }

    host::Ref<host::Component> mono_;
    std::shared_ptr<char> life_ = std::make_shared<char>(); // delayed returns check it
    bool duplicateIsError_ = true;
    bool unparentOnReturn_ = false;
    bool dropDeadOnReturn_ = false;
    bool logDead_ = true;
};

} // namespace detail
