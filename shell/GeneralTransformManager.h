#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// A request for a root that has not registered yet; `action` repeats it.
struct NotGetted {
    std::string name;
    std::function<void()> action;
    int id = 0;
};

// Shows and hides named root objects of any scene, queueing requests for roots whose scene
// has not loaded yet. Kept across scene changes; the roots are not.
class GeneralTransformManager : public host::Component {
public:
    using RootAction = std::function<void(host::Transform*)>;

    static host::Ref<GeneralTransformManager>& instance();
    std::map<std::string, host::Ref<host::Transform>> data;
    static std::vector<NotGetted>& notGetted();

    static void Reserve();
    void SaveGeneralTransform(host::Transform& obj);
    host::Transform* Activate(const std::string& name, bool cameraActive, RootAction OnActivate = nullptr);
    host::Transform* Deactivete(const std::string& name, bool obj, bool all, bool camera,
                                RootAction OnActivate = nullptr);
    host::Transform* TryFind(const std::string& name) const;

    void OnCreate() override;

private:
    void ClearList();
    void Queue(const std::string& name, std::function<void()> action);
};

// Registers its root with the registry (making the registry first when there is none, then
// trying again every second) and removes itself once registered.
class GeneralSave : public host::Component {
public:
    float t = 0;
    void OnCreate() override { TrySave(); }
    void OnFrame() override;

private:
    void TrySave();
};
