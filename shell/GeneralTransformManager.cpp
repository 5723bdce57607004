/*
 * Keeps a registry of root transforms by object name, so that code can show or hide a root without
 * holding a reference to it. A GeneralSave on the root registers it; requests for a name not yet
 * known wait in notGetted and are replayed from SaveGeneralTransform. The manager and the queue
 * live in host state, while the name map belongs to the manager itself.
 */
#include "shell/GeneralTransformManager.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct GeneralTransformManagerState {
    host::Ref<GeneralTransformManager> instance;
    std::vector<NotGetted> notGetted;
    // Names can repeat in the queue, so the id is what tells one request from another.
    int nextRequestId = 1;
};
} // namespace

host::Ref<GeneralTransformManager>& GeneralTransformManager::instance() {
    return host::Host::Current().State<GeneralTransformManagerState>().instance;
}
std::vector<NotGetted>& GeneralTransformManager::notGetted() {
    return host::Host::Current().State<GeneralTransformManagerState>().notGetted;
}

void GeneralTransformManager::Reserve() {
    if (instance()) return;
    SceneObject::Create("GeneralTransformManager").AddComponent<GeneralTransformManager>();
}

void GeneralTransformManager::OnCreate() {
    // A second manager removes itself before touching the shared queue, so the first one's waiting
    // requests survive.
    if (instance() && instance().get() != this) {
        Destroy(object());
        return;
    }
    instance() = *this;
    object().KeepAcrossScenes();
    data.clear();
    // The queue is not part of the manager, and queued actions capture the manager that made them,
    // so a new manager must not inherit old ones.
    notGetted().clear();
}

void GeneralTransformManager::Queue(const std::string& name, std::function<void()> action) {
    notGetted().push_back({name, std::move(action),
                           host::Host::Current().State<GeneralTransformManagerState>().nextRequestId++});
}

void GeneralTransformManager::SaveGeneralTransform(Transform& obj) {
    const std::string name = obj.object().name;
    // A root registered under a name already in use replaces the earlier one.
    data[name] = obj;
    std::vector<NotGetted> waiting;
    for (auto& r : notGetted())
        if (r.name == name) waiting.push_back(r);
    // Actions run from a copy because they can queue new requests and so change the list being
    // walked. Each is erased by id afterwards: if request 4 queues itself again as 9 while
    // running, only 4 goes and 9 keeps waiting.
    for (auto& r : waiting) {
        if (r.action) r.action();
        std::erase_if(notGetted(), [&](const NotGetted& q) { return q.id == r.id; });
    }
    ClearList();
}

void GeneralTransformManager::ClearList() {
    for (auto it = data.begin(); it != data.end();) {
        bool queued = std::any_of(notGetted().begin(), notGetted().end(),
                                  [&](const NotGetted& r) { return r.name == it->first; });
        // An entry goes only when its root is gone and no request still names it.
        if (!it->second && !queued)
            it = data.erase(it);
        else
            ++it;
    }
}

Transform* GeneralTransformManager::TryFind(const std::string& name) const {
    auto it = data.find(name);
    return it == data.end() ? nullptr : it->second.get();
}

Transform* GeneralTransformManager::Activate(const std::string& name, bool cameraActive,
                                             RootAction OnActivate) {
    auto it = data.find(name);
    if (it == data.end()) {
        Queue(name, [this, name, cameraActive, OnActivate] { Activate(name, cameraActive, OnActivate); });
        return nullptr;
    }
    Transform* root = it->second.get();
    if (!root) return nullptr;
    root->object().SetActive(true);
    Camera* cam = root->object().GetComponentInChildren<Camera>(true);
    Log::Info("Cam : " + (cam ? cam->object().name : std::string()));
    if (cam) {
        cam->object().SetActive(cameraActive);
        cam->SetEnabled(cameraActive);
    }
    // For a queued request this runs later, once the root registers, so work that needs the root
    // belongs in the callback and not after the call.
    if (OnActivate) OnActivate(root);
    return root;
}

Transform* GeneralTransformManager::Deactivete(const std::string& name, bool obj, bool all, bool camera,
                                               RootAction OnActivate) {
    auto it = data.find(name);
    Transform* root = it == data.end() ? nullptr : it->second.get();
    if (!root) {
        Queue(name,
              [this, name, obj, all, camera, OnActivate] { Deactivete(name, obj, all, camera, OnActivate); });
        return nullptr;
    }
    // The flags tell what to switch off: obj the root, all its direct children, camera the
    // camera's object.
    root->object().SetActive(!obj);
    Camera* cam = root->object().GetComponentInChildren<Camera>(false);
    // The child list is copied so that a change of children during the loop cannot upset it.
    if (all)
        for (auto* child : std::vector<Transform*>(root->children()))
            child->object().SetActive(false);
    if (cam) {
        if (camera)
            cam->object().SetActive(false);
        else {
            // The loop above may just have switched this object off. It is turned on again and
            // detached, so that it no longer follows the root's active state.
            cam->object().SetActive(true);
            cam->transform().SetParent(nullptr, true);
        }
    }
    if (OnActivate) OnActivate(root);
    return root;
}

void GeneralSave::TrySave() {
    auto* registry = GeneralTransformManager::instance().get();
    if (!registry) {
        GeneralTransformManager::Reserve();
        return;
    }
    registry->SaveGeneralTransform(transform());
    // Only this component is removed; the root object stays.
    Destroy(*this);
}

void GeneralSave::OnFrame() {
    if (t < 1) {
        t += Time::deltaTime();
        return;
    }
    t = 0;
    TrySave();
}
