#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace host {

class Component;
struct Collision;
class Scene;
class Host;

// A named node of a scene with a transform and an ordered list of components.
class SceneObject : public Tracked {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Creates an object in the active scene (or the scene being loaded), or under `parent`.
    static SceneObject& Create(std::string name = "Object", Transform* parent = nullptr);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Moves this object's root into the scene that survives scene changes.
    void KeepAcrossScenes();
    // True for objects of a template: they never run steps; copies of them do.
    bool IsTemplate() const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), KindOf<T>());
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && Usable(*c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && Usable(*c)) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants in pre-order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const SceneObject& o) {
            for (auto* t : o.GetComponents<T>())
                out.push_back(t);
            return false;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->object().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Host;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    explicit SceneObject(std::string name);

    template <class T> static std::unique_ptr<Component> CloneOf(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_unique<T>(static_cast<const T&>(c));
        else
            return nullptr;
    }
    // A step is overridden exactly when T or a base below Component declares it: then
    // &T::Step names that class's member, not Component's. An override that is not public
    // fails to compile here rather than being left out of its step.
    template <class T> static constexpr unsigned StepsOf() {
        using Plain = void (Component::*)();
        unsigned steps = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>) steps |= kPhysicsStepFlag;
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), Plain>) steps |= kFrameFlag;
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), Plain>) steps |= kLateFrameFlag;
        if constexpr (!std::is_same_v<decltype(&T::OnGui), Plain>) steps |= kGuiFlag;
        using Contact = void (Component::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), Contact>) steps |= kCollisionStayFlag;
        return steps;
    }
    template <class T> static const ComponentKind* KindOf() {
        static const ComponentKind kind{&CloneOf<T>, StepsOf<T>(), NextComponentKindIndex()};
        return &kind;
    }
    // dynamic_cast walks the class tree comparing type names, and the game looks components up by
    // type every frame; whether a kind of component is a T never changes, so that answer is kept
    // (learnt from live components only: one being destroyed answers for a base of its type). A T
    // below Component is then a fixed static offset; an interface beside it (perhaps a virtual
    // base) still takes dynamic_cast, but only for the kinds that have it.
    template <class T, class C> static T* As(C* c) {
        if constexpr (std::is_same_v<T, C>) {
            return c;
        } else {
            if (!c->Alive()) return nullptr;
            const ComponentKind* kind = c->kind_;
            if (!kind) return dynamic_cast<T*>(c);
            static std::vector<signed char> isA; // by kind index; -1: not asked yet
            if (kind->index >= isA.size()) isA.resize(kind->index + 1, -1);
            signed char& known = isA[kind->index];
            if (known < 0) known = dynamic_cast<T*>(c) != nullptr;
            if (!known) return nullptr;
            if constexpr (std::is_base_of_v<C, T>)
                return static_cast<T*>(c);
            else
                return dynamic_cast<T*>(c);
        }
    }
    static bool Usable(const Component& c);
    void Attach(std::unique_ptr<Component> c, const ComponentKind* kind);
    template <class F> bool Visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return false;
        if (f(*this)) return true;
        for (auto* child : transform_.children())
            if (child->object().Visit(includeInactive, f)) return true;
        return false;
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::size_t storageIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool finalized_ = false;
};

} // namespace host

#include "platform/core/Component.h"
