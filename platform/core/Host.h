#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/storage/Settings.h"

namespace host {

class Settings;
class AssetStore;
class Module;

struct HostOptions {
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::filesystem::path assetDir; // empty: the project's assets/
    std::uint64_t seed = 0;
    int maxPhysicsStepsPerFrame = 8; // caps the catch-up after a long frame
    std::int64_t calendarStart = 0;  // seconds since 1970 at start; 0: the system clock
    // The app's own modules (a window, a back key), made with the host in this order and
    // placed before the host's: a window feeds its events to input before input reads them.
    std::vector<std::function<std::unique_ptr<Module>()>> appModules;
};

// A piece of the machine plugged into the loop: physics, input, audio, drawing. Each hook
// sits at a fixed place of the frame (see Host::Frame).
class Module {
public:
    virtual ~Module() = default;
    virtual void BeginFrame() {}       // read input
    virtual void PhysicsStep(float) {} // after the components' physics steps
    virtual void AfterPhysicsStep() {} // dispatch contacts
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void ObjectDestroyed(SceneObject&) {}
};

// The engine host: owns every scene object, runs the main loop and holds the clocks, the
// scenes, the routines, the settings and the assets. One per process (tests make a fresh one).
class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& Current();
    static bool Exists();

    // One pass of the main loop with `realDelta` seconds of real time elapsed.
    void Frame(float realDelta);

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Settings& settings() { return *settings_; }
    AssetStore& assets() { return *assets_; }
    const HostOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The host's modules are all made with it (see MakeModules); this finds one by type.
    template <class M> M* GetModule() const {
        const std::size_t id = TypeSlot<M>();
        if (id < moduleBySlot_.size() && moduleBySlot_[id]) return static_cast<M*>(moduleBySlot_[id]);
        for (auto& m : modules_)
            if (auto* p = dynamic_cast<M*>(m.get())) {
                if (id >= moduleBySlot_.size()) moduleBySlot_.resize(id + 1);
                moduleBySlot_[id] = p; // modules stay until the host goes
                return p;
            }
        return nullptr;
    }
    template <class M> M& RequireModule() const {
        if (auto* m = GetModule<M>()) return *m;
        throw std::logic_error("the host has no such module");
    }
    // Plugs in a module of the caller's own (a tool or a test) unless one is there; the host's
    // own modules are all made with it (Modules.cpp). Safe inside a frame: the frame walks its
    // modules by index, and a module added mid-frame joins at the next hook.
    template <class M> M& AddModule() {
        if (auto* m = GetModule<M>()) return *m;
        auto owned = std::make_unique<M>();
        M& ref = *owned;
        modules_.push_back(std::move(owned));
        return ref;
    }

    // State of the game code that lives as long as this run: one T per host, made on first
    // use and gone with the host, so a new host starts clean. T is default-constructible.
    template <class T> T& State() {
        const std::size_t id = TypeSlot<T>();
        if (id >= states_.size()) states_.resize(id + 1);
        auto& slot = states_[id];
        if (!slot) slot = std::make_unique<StateBox<T>>();
        return static_cast<StateBox<T>&>(*slot).value;
    }

    // The transforms written or reparented since the last call, each once, in the order of
    // their first write; their changed flags clear. `out` is replaced.
    void TakeChangedTransforms(std::vector<Transform*>& out);

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t ComponentCount() const { return components_.size(); }

    // Calls `f` for every object of the live scenes, scene by scene, roots in order, each
    // tree in pre-order. `f` returns true to stop.
    template <class F> void ForEachObject(F&& f, bool includeInactive) const {
        bool stop = false;
        scenes_->ForEachLive([&](Scene& s) {
            for (std::size_t i = 0; i < s.roots().size() && !stop; ++i)
                stop = Walk(*s.roots()[i], f, includeInactive);
        });
    }

private:
    struct StateBase {
        virtual ~StateBase() = default;
    };
    template <class T> struct StateBox final : StateBase { T value{}; };
    // A process-wide number per type: only the numbering is shared, never the state.
    static std::size_t NextTypeSlot();
    template <class T> static std::size_t TypeSlot() {
        static const std::size_t id = NextTypeSlot();
        return id;
    }

    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class AssetStore;
    friend SceneObject& Instantiate(const SceneObject&, Transform*);
    friend SceneObject& Instantiate(const SceneObject&, const Vector3&, const Quaternion&, Transform*);
    friend void Destroy(SceneObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(SceneObject&);
    friend void Destroy(SceneObject&, float);

    template <class F> static bool Walk(SceneObject& o, F& f, bool includeInactive) {
        if (o.destroyed_) return false;
        if (!includeInactive && !o.activeInHierarchy()) return false;
        if (f(o)) return true;
        for (auto* c : o.transform().children())
            if (Walk(c->object(), f, includeInactive)) return true;
        return false;
    }

    void MakeModules();

    // objects and lifecycle
    SceneObject& Clone(const SceneObject& original, Transform* parent);
    SceneObject& NewObject(std::string name, Transform* parent, Scene* scene);
    Scene* CreationScene();
    void Register(Component& c);
    void Awaken(SceneObject& root); // creation and enable steps of a newly active tree
    void RefreshActive(SceneObject& o, bool parentActive);
    void BecameActive(Component& c);
    void BecameInactive(Component& c);
    void QueueStart(Component& c);
    void MarkDestroyed(SceneObject& o);
    void MarkDestroyed(Component& c);
    void DestroyNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void FlushDestroyed();
    void Free(SceneObject& o);
    void CallSafely(Component& c, void (Component::*step)());
    void RunStarts();
    void MergeAdded();
    void RunStep(const std::vector<Component*>& list, void (Component::*step)());
    // Every module's hook, by index: a hook may add a module, which joins this walk.
    template <class... P, class... A> void EachModule(void (Module::*hook)(P...), A&&... args) {
        for (std::size_t i = 0; i < modules_.size(); ++i)
            (modules_[i].get()->*hook)(args...);
    }
    void RunPhysics(float realDelta);
    void RunDelayedDestroys();

    HostOptions options_;
    std::filesystem::path dataDir_;
    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<AssetStore> assets_;
    std::vector<std::unique_ptr<Module>> modules_;
    mutable std::vector<Module*> moduleBySlot_;      // by TypeSlot<M>(), filled on lookup
    std::vector<std::unique_ptr<StateBase>> states_; // by TypeSlot<T>()

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_; // live, in (order, creation) order
    // The components whose type has the step, each list in the order of components_.
    std::vector<Component*> physicsSteps_, frameSteps_, lateFrameSteps_, guiSteps_;
    int walking_ = 0;               // >0 while a pass walks the lists: they must not change then
    bool someDestroyed_ = false;    // the lists hold destroyed components until the flush
    std::vector<Component*> added_; // joins components_ at the next phase
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<SceneObject*> freeList_;                // finalized, freed at the flush
    std::vector<std::unique_ptr<Component>> graveyard_; // detached components, freed at the flush
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::uint64_t nextSerial_ = 1;
    double physicsDebt_ = 0;
    bool inFrame_ = false;
    int suspendCreation_ = 0; // >0 while a tree is being built or copied
    std::vector<Scene*> creationScenes_;
    std::vector<Transform*> changedTransforms_; // outlives the objects, which leave it as they go
};

// The current host's settings store and asset store.
Settings& settings();
AssetStore& assets();

// --- copies and destruction -------------------------------------------------------------

// A deep copy named "<name>(Clone)" in the active scene or under `parent`, keeping the
// original's local placement. References inside the copied tree point into the copy.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
template <class T> T& Instantiate(const T& component, Transform* parent = nullptr) {
    const SceneObject& source = component.object();
    std::size_t index = 0;
    while (source.components()[index].get() != &component)
        ++index;
    SceneObject& copy = Instantiate(source, parent);
    return static_cast<T&>(*copy.components()[index]);
}

// Deferred to the end of the frame; handles test false at once. Safe to call twice.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void Destroy(SceneObject& object, float delaySeconds);
void DestroyImmediate(SceneObject& object);

// --- finding ----------------------------------------------------------------------------
SceneObject* FindObject(const std::string& name); // active objects of the loaded scenes
SceneObject* FindWithTag(const std::string& tag);
std::vector<SceneObject*> FindAllWithTag(const std::string& tag);
template <class T> std::vector<T*> FindComponents(bool includeInactive = false) {
    std::vector<T*> out;
    Host::Current().ForEachObject(
        [&](SceneObject& o) {
            for (auto* c : o.GetComponents<T>())
                out.push_back(c);
            return false;
        },
        includeInactive);
    return out;
}
template <class T> T* FindComponent(bool includeInactive = false) {
    T* found = nullptr;
    Host::Current().ForEachObject(
        [&](SceneObject& o) {
            found = o.GetComponent<T>();
            return found != nullptr;
        },
        includeInactive);
    return found;
}

} // namespace host
