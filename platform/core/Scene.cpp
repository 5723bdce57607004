/*
 * Keeps the registered scene builders and the loaded scenes, and switches between them. Immediate
 * and asynchronous loads both end in Activate, which in single mode unloads the old scenes, then
 * runs the builder, awakens the new roots and raises the events. Asynchronous requests only queue
 * a SceneOperation; Process carries it out in a later frame and then calls its completion
 * handlers. An unloaded scene moves to a separate list instead of being freed on the spot, so
 * pointers to it outlive the unload itself.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

namespace host {

void SceneOperation::OnCompleted(std::function<void(SceneOperation&)> handler) {
    if (!handler) return;
    if (done_)
        handler(*this);
    else
        completed_.push_back(std::move(handler));
}

SceneManager::SceneManager() {
    // Survivors and templates are kept out of loaded_, so a single-mode load does not unload them
    // and Find does not return them.
    survivors_ = std::make_unique<Scene>();
    survivors_->kind_ = Scene::Kind::Survivors;
    survivors_->name_ = "Survivors";
    templates_ = std::make_unique<Scene>();
    templates_->kind_ = Scene::Kind::Templates;
    templates_->name_ = "Templates";
    // Until a scene is loaded, objects land in an unnamed one.
    auto first = std::make_unique<Scene>();
    active_ = first.get();
    loaded_.push_back(std::move(first));
}

void SceneManager::Register(int number, std::string name, SceneBuilder builder) {
    // Registering a number again replaces its name and builder in place. Names are not checked for
    // duplicates; NumberOf returns the first match.
    for (auto& e : entries_)
        if (e.number == number) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({number, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int number) const {
    return EntryOf(number) != nullptr;
}

int SceneManager::NumberOf(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return e.number;
    return -1;
}

std::string SceneManager::NameOf(int number) const {
    auto* e = EntryOf(number);
    return e ? e->name : std::string();
}

const SceneManager::Entry* SceneManager::EntryOf(int number) const {
    for (auto& e : entries_)
        if (e.number == number) return &e;
    return nullptr;
}

int SceneManager::ActiveNumber() const {
    return active_ ? active_->number_ : -1;
}

// If the same scene was loaded more than once, the earliest one still loaded is returned.
Scene* SceneManager::Find(int number) const {
    for (auto& s : loaded_)
        if (s->number_ == number && s->loaded_) return s.get();
    return nullptr;
}

Scene* SceneManager::Find(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name_ == name && s->loaded_) return s.get();
    return nullptr;
}

// Refuses unloaded scenes and the survivors and templates scenes. Choosing the scene that is
// already active succeeds without raising the event.
bool SceneManager::SetActive(Scene& scene) {
    if (!scene.loaded_ || scene.kind_ != Scene::Kind::Regular) return false;
    if (active_ == &scene) return true;
    int old = ActiveNumber();
    active_ = &scene;
    activeChanged.Raise(old, scene.number_);
    return true;
}

void SceneManager::MoveObjectToScene(SceneObject& object, Scene& scene) {
    // Only root objects are listed in a scene, so a child is detached first. This happens even
    // when it already belongs to the target scene.
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    Scene* from = object.scene();
    if (from == &scene) return;
    if (from) {
        auto& roots = from->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    // The object goes to the end of the root order. Its descendants are not listed, but their
    // scene pointers must follow, hence the recursion below.
    scene.roots_.push_back(&object);
    std::function<void(SceneObject&)> assign = [&](SceneObject& o) {
        o.scene_ = &scene;
        for (auto* c : o.transform().children())
            assign(c->object());
    };
    assign(object);
}

void SceneManager::Unload(Scene& scene) {
    Host& h = Host::Current();
    // Works on a copy, so the loop stays valid if marking an object changes the root list.
    for (auto* r : std::vector<SceneObject*>(scene.roots_))
        h.MarkDestroyed(*r);
    scene.loaded_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it != loaded_.end()) {
        // Moving the pointer leaves the Scene at its address, so the reference passed in stays
        // valid after the erase.
        unloaded_.push_back(std::move(*it));
        loaded_.erase(it);
    }
    h.assets().SceneUnloaded();
}

Scene* SceneManager::Activate(const Entry& entry, LoadMode mode) {
    Host& h = Host::Current();
    // Read before the unloading below, which clears active_; the event needs the old number.
    int oldActive = ActiveNumber();
    if (mode == LoadMode::Single) {
        // Unload erases from loaded_, so the scenes to remove are collected first.
        auto old = std::vector<Scene*>();
        for (auto& s : loaded_)
            old.push_back(s.get());
        for (auto* s : old)
            Unload(*s);
        active_ = nullptr;
    }
    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.number_ = entry.number;
    scene.name_ = entry.name;
    scene.activating_ = true;
    loaded_.push_back(std::move(owned));

    // Build first, then every creation step, so a scene sees itself whole.
    h.creationScenes_.push_back(&scene);
    // A counter, so a load nested inside the builder returns it to this level and not to zero.
    ++h.suspendCreation_;
    if (entry.builder)
        Guarded("scene " + std::to_string(entry.number), [&] { entry.builder(scene); },
                {.failed = "failed to build"});
    --h.suspendCreation_;
    // Also a copy: roots added while others awaken are not visited by this loop.
    for (auto* r : std::vector<SceneObject*>(scene.roots_))
        h.Awaken(*r);
    h.creationScenes_.pop_back();

    Log::Info("scene loaded: " + std::to_string(entry.number) + " \"" + entry.name + "\"");
    loaded.Raise(scene);
    // The loaded event comes first, so its handlers still see the previous active scene, or none
    // in single mode. With scene 2 active, a single load of 5 raises loaded for 5 and then
    // activeChanged(2, 5). An additive load leaves 2 active and raises only loaded.
    if (mode == LoadMode::Single || !active_) {
        active_ = &scene;
        activeChanged.Raise(oldActive, scene.number_);
    }
    return &scene;
}

Scene* SceneManager::Load(int number, LoadMode mode) {
    auto* e = EntryOf(number);
    if (!e) {
        Log::Error("no scene with number " + std::to_string(number));
        return nullptr;
    }
    return Activate(*e, mode);
}

Scene* SceneManager::Load(const std::string& name, LoadMode mode) {
    int n = NumberOf(name);
    if (n < 0 && !EntryOf(n)) {
        Log::Error("no scene named \"" + name + "\"");
        return nullptr;
    }
    return Load(n, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadAsync(int number, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = SceneOperation::Kind::Load;
    op->number_ = number;
    op->mode_ = mode;
    op->requestedFrame_ = Host::Current().clock().frame;
    if (!EntryOf(number)) {
        Log::Error("no scene with number " + std::to_string(number));
        return op; // never completes, like a load of nothing
    }
    operations_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadAsync(const std::string& name, LoadMode mode) {
    int n = NumberOf(name);
    if (n < 0 && !EntryOf(n)) {
        Log::Error("no scene named \"" + name + "\"");
        return std::make_shared<SceneOperation>();
    }
    return LoadAsync(n, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadAsync(Scene& scene) {
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = SceneOperation::Kind::Unload;
    op->scene_ = &scene;
    // Copied now, so Process can report the number without reading the scene again.
    op->number_ = scene.number_;
    op->requestedFrame_ = Host::Current().clock().frame;
    operations_.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadAsync(int number) {
    if (Scene* s = Find(number)) return UnloadAsync(*s);
    Log::Warning("unload of scene " + std::to_string(number) + ": not loaded");
    // This operation is not queued, so it stays not done and its handlers do not run.
    return std::make_shared<SceneOperation>();
}

void SceneManager::Process() {
    if (operations_.empty()) return;
    long long frame = Host::Current().clock().frame;
    // Builders and handlers may queue further operations, which would invalidate iteration over
    // operations_ itself. The shared pointers in the copy also keep each operation alive.
    auto ops = operations_;
    for (auto& op : ops) {
        // An operation requested in frame 12 is skipped in frame 12 and carried out from frame 13
        // on.
        if (op->done_ || frame <= op->requestedFrame_) continue;
        if (op->kind_ == SceneOperation::Kind::Load) {
            op->progress_ = std::max(op->progress_, 0.9f);
            // A held load stays queued and is tried again on each call; the operations after it
            // still proceed.
            if (!op->allowSceneActivation) continue;
            auto* e = EntryOf(op->number_);
            op->scene_ = e ? Activate(*e, op->mode_) : nullptr;
        } else {
            // The pointer is compared, not followed, until the scene is found in loaded_. If an
            // earlier operation already unloaded it, this one simply completes.
            bool stillLoaded =
                std::any_of(loaded_.begin(), loaded_.end(), [&](auto& s) { return s.get() == op->scene_; });
            if (stillLoaded) {
                Scene& s = *op->scene_;
                bool wasActive = active_ == &s;
                Unload(s);
                if (wasActive) {
                    active_ = nullptr;
                    // The first scene still loaded, in load order, takes over. With 1, 2 and 3
                    // loaded and 2 active, unloading 2 activates 1 and raises (2, 1); with none
                    // left the new number is -1.
                    for (auto& other : loaded_)
                        if (other->loaded_) {
                            active_ = other.get();
                            break;
                        }
                    activeChanged.Raise(op->number_, ActiveNumber());
                }
            }
            op->scene_ = nullptr;
        }
        op->progress_ = 1;
        // Set before the handlers run, so a handler that calls OnCompleted gets an immediate call
        // instead of adding to a list already taken.
        op->done_ = true;
        auto handlers = std::move(op->completed_);
        for (auto& fn : handlers)
            fn(*op);
    }
    // Removal goes by the done flag, so held loads and operations added during the loop stay
    // queued.
    std::erase_if(operations_, [](auto& op) { return op->done_; });
}

} // namespace host
