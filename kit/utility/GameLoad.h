#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Host.h"

// Scene objects shown and hidden by name, registered for the whole run.
class GameLoad {
public:
    static GameLoad& Instance();

    std::vector<host::Ref<host::SceneObject>> gameObjects;

    void Add(host::SceneObject& obj);
    void Activate(const std::string& name, bool state);

    template <class T> static void SetActive(bool state, const std::vector<host::Ref<T>>& objects) {
        for (auto& o : objects)
            if (auto* c = o.get(); c && c->object().activeSelf() != state) c->object().SetActive(state);
    }

    // Sets the enabled flag of every `T` (inactive ones included) except those whose object
    // carries an active component of one of the exception types.
    template <class T>
    static void
    EnableBehaviours(bool state,
                     const std::vector<std::function<bool(host::SceneObject&)>>& exceptionTypes = {}) {
        std::vector<host::SceneObject*> exceptions;
        for (auto& isException : exceptionTypes)
            host::Host::Current().ForEachObject(
                [&](host::SceneObject& o) {
                    if (isException(o)) exceptions.push_back(&o);
                    return false;
                },
                false);
        for (T* c : host::FindComponents<T>(true)) {
            auto* asComponent = static_cast<host::Component*>(c);
            if (Contain(exceptions, &asComponent->object())) continue;
            asComponent->SetEnabled(state);
        }
    }

    template <class U> static bool Contain(const std::vector<U*>& objects, const U* obj) {
        for (auto* o : objects)
            if (o == obj) return true;
        return false;
    }

    // An exception-type test for EnableBehaviours: objects carrying a `U`.
    template <class U> static std::function<bool(host::SceneObject&)> TypeOf() {
        return [](host::SceneObject& o) { return o.GetComponent<U>() != nullptr; };
    }
};
