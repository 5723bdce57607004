/*
 * Runs the game: it owns the objects, steps their components through each frame and takes them
 * apart again. New components wait in added_ until MergeAdded sorts them into one list per step,
 * and RunStep walks those lists. Destruction has two stages: marking makes an object dead at once,
 * and FlushDestroyed later runs the destroy steps, purges the lists and frees the memory. Copies
 * are made with creation steps suspended, then awakened as a whole. The free functions at the end
 * act on the one current host.
 */
#include "platform/core/Host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"

namespace host {

namespace {
Host* current = nullptr;
} // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {
    // Set first, so that code run by the rest of the constructor can already reach the host.
    current = this;
    dataDir_ = options_.dataDir.empty() ? Settings::DefaultDataDir() : options_.dataDir;
    std::filesystem::path assetDir =
        options_.assetDir.empty() ? std::filesystem::path(VROOM_ASSET_DIR) : options_.assetDir;
    // A start of 0 means the present time, in seconds since the system clock's epoch.
    clock_.calendarStart = options_.calendarStart != 0
                               ? options_.calendarStart
                               : std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    Random::Seed(options_.seed);
    Screen::Reset();
    scenes_.reset(new SceneManager());
    settings_ = std::make_unique<Settings>(dataDir_ / "settings.json");
    assets_ = std::make_unique<AssetStore>(assetDir);
    MakeModules();
}

Host::~Host() {
    // Give every live object its destroy step, then let the rest go quietly.
    scenes_->ForEachLive([&](Scene& s) {
        // Walks a copy of the roots, since marking stops routines and the locals they release may
        // run code that alters the tree.
        for (auto* r : std::vector<SceneObject*>(s.roots()))
            MarkDestroyed(*r);
    });
    // The destroy steps run here, while modules, settings and assets still exist; the containers
    // are emptied only afterwards.
    FlushDestroyed();
    modules_.clear();
    components_.clear();
    added_.clear();
    pendingStarts_.clear();
    objects_.clear();
    graveyard_.clear();
    states_.clear(); // after every object, whose destroy steps may still read it
    assets_.reset();
    // Cleared last, because component destructors above still look for a host to stop their
    // routines. A newer host that has taken over is left in place.
    if (current == this) current = nullptr;
}

Host& Host::Current() {
    if (!current) throw std::logic_error("no host is running");
    return *current;
}

bool Host::Exists() {
    return current != nullptr;
}

void Host::TakeChangedTransforms(std::vector<Transform*>& out) {
    // Swapping hands the list over without copying and keeps the caller's old buffer for reuse;
    // what it held before is dropped.
    out.swap(changedTransforms_);
    changedTransforms_.clear();
    for (Transform* t : out)
        t->changed_ = false;
}

std::size_t Host::NextTypeSlot() {
    // Numbers run from 0 and belong to the process, so a second host continues the same sequence.
    static std::size_t next = 0;
    return next++;
}

// --- objects ------------------------------------------------------------------------------

Scene* Host::CreationScene() {
    // The innermost creation scope wins over the active scene, which lets template builds and
    // scene activation direct where new objects go.
    if (!creationScenes_.empty()) return creationScenes_.back();
    return scenes_->Active();
}

SceneObject& Host::NewObject(std::string name, Transform* parent, Scene* scene) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& o = *owned;
    // Its place in objects_, kept up to date by Free so that removal needs no search.
    o.storageIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // A destroyed parent counts as none: the new object becomes a root and does not go down with
    // the old tree.
    if (parent && parent->object().destroyed_) parent = nullptr;
    // A parent's scene takes precedence over the scene passed in, so a tree does not straddle two
    // scenes.
    o.scene_ = parent ? parent->object().scene() : (scene ? scene : CreationScene());
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    } else {
        o.scene_->roots_.push_back(&o);
    }
    o.activeInHierarchy_ = !parent || parent->object().activeInHierarchy();
    return o;
}

// Gives the component its place in the run order and, on an active object, its creation step at
// once. The step lists get it later, in MergeAdded. While creation is suspended, Awaken makes up
// for the step left out here.
void Host::Register(Component& c) {
    c.registered_ = true;
    c.serial_ = nextSerial_++;
    // Read once; a later change in what ExecutionOrder returns does not move the component.
    c.order_ = c.ExecutionOrder();
    added_.push_back(&c);
    SceneObject& o = c.object();
    if (o.activeInHierarchy() && suspendCreation_ == 0) BecameActive(c);
}

void Host::CallSafely(Component& c, void (Component::*step)()) {
    // The name is put together only after a failure, so a normal step builds no text. A missing
    // object is logged as skipped rather than failed.
    Guarded([&] { return "step of '" + c.object().name + "'"; }, [&] { (c.*step)(); },
            {.missing = "skipped"});
}

namespace {
// Objects made by the creation or start step of a scene being activated land in that scene.
struct CreationScope {
    std::vector<Scene*>& stack;
    bool pushed = false;
    CreationScope(std::vector<Scene*>& s, Scene* scene, bool activating) : stack(s) {
        if (scene && activating) {
            stack.push_back(scene);
            pushed = true;
        }
    }
    ~CreationScope() {
        if (pushed) stack.pop_back();
    }
};
} // namespace

// Brings a component up to date with its object's activity: creation once, then enable, then a
// place in the start queue. Each flag is set before its step runs, so a step that leads back here
// does not repeat it. A disabled component still gets OnCreate, but neither of the other two.
void Host::BecameActive(Component& c) {
    if (c.destroyed_ || !c.object().activeInHierarchy() || c.object().IsTemplate()) return;
    Scene* scene = c.object().scene();
    if (!c.created_) {
        c.created_ = true;
        CreationScope scope(creationScenes_, scene, scene && scene->activating_);
        CallSafely(c, &Component::OnCreate);
    }
    // OnCreate may have destroyed the component or switched its object off.
    if (c.destroyed_ || !c.object().activeInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        CallSafely(c, &Component::OnEnable);
    }
    if (c.enabled_) QueueStart(c);
}

void Host::BecameInactive(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        CallSafely(c, &Component::OnDisable);
    }
    // Deactivating the object ends its routines, whereas disabling just the component in
    // SetEnabled leaves them running.
    c.StopAllRoutines();
}

void Host::QueueStart(Component& c) {
    // Switching a component on and off before its start must not queue it twice.
    if (c.started_ || c.pendingStart_) return;
    c.pendingStart_ = true;
    pendingStarts_.push_back(&c);
}

void Host::Awaken(SceneObject& o) {
    if (o.destroyed_ || !o.activeInHierarchy()) return;
    // By index and with a fresh size each time, since a creation step may add components to this
    // object. Parents are woken before children, whose list is copied for the same reason.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        BecameActive(*o.components_[i]);
    auto children = o.transform_.children_;
    for (auto* child : children)
        Awaken(child->object());
}

void Host::RefreshActive(SceneObject& o, bool parentActive) {
    bool now = parentActive && o.activeSelf_;
    // An unchanged result ends the descent: a child switched off by its own flag stays inactive
    // whether its parent is on or off, and so does all below it.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    if (!o.IsTemplate() && !o.destroyed_ && suspendCreation_ == 0) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!c.registered_) continue;
            if (now)
                BecameActive(c);
            else
                BecameInactive(c);
            // The nested call has already brought the components and children to the newer state;
            // going on would undo it.
            if (o.activeInHierarchy_ != now) return; // a step changed it again
        }
    }
    auto children = o.transform_.children_;
    for (auto* child : children)
        RefreshActive(child->object(), now);
}

// Makes the whole subtree dead at once, so handles and later passes skip it, but leaves memory and
// destroy steps to the flush.
void Host::MarkDestroyed(SceneObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    someDestroyed_ = true;
    o.MarkDead();
    o.transform_.MarkDead();
    // By index: stopping a routine ends its frame, whose locals may add components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        c.destroyed_ = true;
        c.MarkDead();
        c.StopAllRoutines();
    }
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        MarkDestroyed(o.transform_.children_[i]->object());
    // Queues just the top of a destroyed tree. If A with child B is destroyed, A is flagged before
    // B is visited, so B finds a destroyed parent and is left to A's DestroyNow.
    if (!o.transform_.parent_ || !o.transform_.parent_->object().destroyed_) doomedObjects_.push_back(&o);
}

void Host::MarkDestroyed(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    someDestroyed_ = true;
    c.MarkDead();
    c.StopAllRoutines();
    doomedComponents_.push_back(&c);
}

void Host::DestroyComponentNow(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        CallSafely(c, &Component::OnDisable);
    }
    // A component whose object was never active had no OnCreate and so gets no OnDestroy.
    if (c.created_) CallSafely(c, &Component::OnDestroy);
}

// Children first, then the object's own components; then it leaves the tree.
void Host::DestroyNow(SceneObject& o) {
    // DestroyImmediate may have done this already, with the object still waiting in
    // doomedObjects_.
    if (o.finalized_) return;
    o.finalized_ = true;
    // Each child detaches itself from this list as it goes, so the loop needs a copy.
    auto children = o.transform_.children_;
    for (auto* child : children)
        DestroyNow(child->object());
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        DestroyComponentNow(*o.components_[i]);
    EachModule(&Module::ObjectDestroyed, o);
    o.transform_.DetachFromParent();
    // The object stays allocated until Free, after the step lists have dropped their pointers to
    // its components.
    freeList_.push_back(&o);
}

// Does the real work of destruction, and must run while no pass walks the lists. The order
// matters: destroy steps, then purging the lists, then freeing, because the purge reads destroyed_
// through pointers that freeing would leave dangling.
void Host::FlushDestroyed() {
    // Destroy steps may doom more objects, hence the rounds. After 64 the rest stays queued for
    // the next flush, so steps that keep destroying new objects cannot hang the frame.
    for (int guard = 0; guard < 64 && (!doomedObjects_.empty() || !doomedComponents_.empty()); ++guard) {
        auto objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (auto* o : objs)
            DestroyNow(*o);
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto* c : comps) {
            SceneObject& owner = c->object();
            // Reading the owner is still valid here, since objects are freed further down.
            if (owner.finalized_) continue; // went with its object
            DestroyComponentNow(*c);
            auto& list = owner.components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    // Parked rather than deleted: the step lists may still point to it until the
                    // purge below.
                    graveyard_.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
        }
    }
    if (someDestroyed_) {
        someDestroyed_ = false;
        auto dead = [](Component* c) { return c->destroyed_; };
        for (auto* list : {&components_, &physicsSteps_, &frameSteps_, &lateFrameSteps_, &guiSteps_, &added_,
                           &pendingStarts_})
            std::erase_if(*list, dead);
    }
    auto all = std::move(freeList_);
    freeList_.clear();
    for (auto* o : all)
        Free(*o);
    graveyard_.clear();
    // Scenes go last, after the objects that point to them.
    scenes_->unloaded_.clear();
}

// Removes an object in constant time by moving the last one into its slot. With five objects,
// freeing index 1 moves the one at 4 to 1, updates its storageIndex_ and shrinks the list to four.
// The object itself dies at the end of the function, when objects_ is consistent again.
void Host::Free(SceneObject& o) {
    std::size_t i = o.storageIndex_;
    if (i >= objects_.size() || objects_[i].get() != &o) return;
    auto owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->storageIndex_ = i;
    }
    objects_.pop_back();
    owned->transform_.children_.clear();
    owned->transform_.parent_ = nullptr;
}

// --- the frame ----------------------------------------------------------------------------

namespace {
// Counts a walk of the lists, also when a step throws something CallSafely lets through.
struct Walking {
    int& depth;
    explicit Walking(int& d) : depth(d) { ++depth; }
    ~Walking() { --depth; }
};

void InsertInOrder(std::vector<Component*>& list, Component* c,
                   bool (*before)(const Component*, const Component*)) {
    // A component that does not sort before the last one is appended; the binary search serves
    // those with a lower order.
    if (list.empty() || !before(c, list.back()))
        list.push_back(c);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
}
} // namespace

// Components made since the last phase join the lists here, never while a pass walks them.
void Host::MergeAdded() {
    // Inserting during a walk could move the list's storage or shift its entries under the loop,
    // so new components wait for a later call.
    if (added_.empty() || walking_ > 0) return;
    auto before = [](const Component* a, const Component* b) {
        // Order decides first, then age: order -1 with serial 9 runs before order 0 with serial 3.
        return std::pair(a->order_, a->serial_) < std::pair(b->order_, b->serial_);
    };
    for (auto* c : added_) {
        if (c->destroyed_) continue;
        InsertInOrder(components_, c, before);
        // Without a kind the overridden steps are unknown, so all bits are set and the component
        // joins every list.
        const unsigned steps = c->kind_ ? c->kind_->steps : ~0u;
        if (steps & kPhysicsStepFlag) InsertInOrder(physicsSteps_, c, before);
        if (steps & kFrameFlag) InsertInOrder(frameSteps_, c, before);
        if (steps & kLateFrameFlag) InsertInOrder(lateFrameSteps_, c, before);
        if (steps & kGuiFlag) InsertInOrder(guiSteps_, c, before);
    }
    added_.clear();
}

// One step of every listed component that has started and is active and enabled. The list
// cannot change meanwhile: new components wait in added_, destroyed ones stay until the flush.
void Host::RunStep(const std::vector<Component*>& list, void (Component::*step)()) {
    Walking walking(walking_);
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component& c = *list[i];
        // Tested right before each call, so a step that disables or destroys a later component
        // keeps it from running in this same pass.
        if (c.started_ && c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy_ &&
            !c.object_->IsTemplate())
            CallSafely(c, step);
    }
}

void Host::RunStarts() {
    // Start steps may create components that need starting too; each round takes what the last one
    // queued. After 16 rounds the remainder waits for the next call.
    for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return std::pair(a->order_, a->serial_) < std::pair(b->order_, b->serial_);
        });
        for (auto* c : batch) {
            // Cleared even if the component is skipped below, so that BecameActive can queue it
            // again once it is active.
            c->pendingStart_ = false;
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Scene* scene = c->object().scene();
            CreationScope scope(creationScenes_, scene, scene && scene->activating_);
            CallSafely(*c, &Component::OnStart);
        }
    }
}

// Turns uneven frame times into equal physics steps and carries the remainder over. With a step of
// 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s for the next.
void Host::RunPhysics(float gameDelta) {
    physicsDebt_ += gameDelta;
    const double step = clock_.fixedDeltaTime;
    int steps = 0;
    // The small allowance lets a debt that rounding left just short of a full step still count. A
    // step of zero or less runs no physics instead of looping forever.
    while (physicsDebt_ + 1e-9 >= step && step > 0) {
        if (steps == options_.maxPhysicsStepsPerFrame) {
            // With a limit of 5 and a step of 0.02 s, a debt of 0.13 s runs five steps; the 0.03 s
            // left is cut to 0.01 s.
            physicsDebt_ = std::fmod(physicsDebt_, step); // drop what we cannot catch up
            break;
        }
        // Done here so that new components have started before their first physics step; a frame
        // too short for a step leaves this to the frame phase.
        if (steps == 0) {
            MergeAdded();
            RunStarts();
        }
        clock_.inPhysicsStep = true;
        RunStep(physicsSteps_, &Component::OnPhysicsStep);
        EachModule(&Module::PhysicsStep, float(step));
        EachModule(&Module::AfterPhysicsStep);
        clock_.inPhysicsStep = false;
        ++clock_.physicsSteps;
        routines_.ResumePhysicsWaits();
        physicsDebt_ -= step;
        ++steps;
    }
}

void Host::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // Entries still waiting move to the front. One whose object is already gone counts as due
    // whatever its time, and is then dropped without effect.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [&](const DelayedDestroy& d) { return d.object && clock_.gameTime < d.at; });
    std::vector<DelayedDestroy> fire(std::make_move_iterator(due),
                                     std::make_move_iterator(delayedDestroys_.end()));
    // The due entries leave the list before any object is marked, since marking stops routines and
    // the code that runs then may add new delays.
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : fire)
        if (auto* o = d.object.get()) MarkDestroyed(*o);
}

// The order of one frame. Input comes first so every step sees this frame's touches;
// physics runs before the frame steps so they see bodies where they are now; routines
// resume after the frame steps (a routine started in a frame step waits until the next
// frame); late steps follow routines so cameras track what routines moved; end-of-frame
// waits see the drawn frame; destruction is flushed last, when nothing iterates.
void Host::Frame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    inFrame_ = true;
    ++clock_.frame;
    clock_.unscaledDeltaTime = realDelta;
    clock_.deltaTime = realDelta * clock_.timeScale;
    // A running average that damps spikes: from 0.016, a frame of 0.036 gives 0.0128 + 0.0072 =
    // 0.020. The first frame has no past and takes its own time.
    clock_.smoothDeltaTime =
        clock_.frame == 1 ? clock_.deltaTime : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;
    clock_.realTime += realDelta;
    clock_.gameTime += clock_.deltaTime;

    EachModule(&Module::BeginFrame);
    scenes_->Process();
    assets_->Process();

    RunPhysics(clock_.deltaTime);

    MergeAdded();
    RunStarts();
    RunStep(frameSteps_, &Component::OnFrame);

    RunDelayedDestroys();
    routines_.ResumeFrameWaits();

    // Components made since the last merge join here. One made in a start step may have started
    // already and gets its late step now; one that has not started is passed over by RunStep.
    MergeAdded();
    RunStep(lateFrameSteps_, &Component::OnLateFrame);
    routines_.ResumeRealTimeWaits();

    EachModule(&Module::Render);
    RunStep(guiSteps_, &Component::OnGui);

    routines_.ResumeEndOfFrameWaits();
    EachModule(&Module::EndFrame);
    FlushDestroyed();
    // Cleared at the end of the frame, so what a new scene's start steps create in this frame
    // still lands in that scene.
    scenes_->ForEachLive([](Scene& s) { s.activating_ = false; });
    inFrame_ = false;
}

void Host::NotifyPause(bool paused) {
    // Merged first so that components just added hear of it too; those added by the steps
    // themselves wait, as the walk holds back further merging.
    MergeAdded();
    Walking walking(walking_);
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (components_[i]->isActiveAndEnabled()) {
            Component* c = components_[i];
            Guarded("pause step", [&] { c->OnAppPause(paused); });
        }
}

void Host::NotifyFocus(bool focused) {
    MergeAdded();
    Walking walking(walking_);
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (components_[i]->isActiveAndEnabled()) {
            Component* c = components_[i];
            Guarded("focus step", [&] { c->OnAppFocus(focused); });
        }
}

void Host::NotifyQuit() {
    MergeAdded();
    Walking walking(walking_);
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (components_[i]->isActiveAndEnabled()) CallSafely(*components_[i], &Component::OnAppQuit);
}

// --- copies -------------------------------------------------------------------------------

namespace {
// Leads from each source object, transform and component to its copy. A null value marks a
// component whose copy is not made yet.
struct CloneMap {
    std::unordered_map<const Tracked*, Tracked*> map;
};
bool InSource(const detail::CloneContext& ctx, const Tracked* t) {
    auto* m = static_cast<const CloneMap*>(ctx.sourceData);
    return m->map.count(t) != 0;
}
} // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return Host::Current().Clone(original, parent);
}

// Copies a tree in stages: bare objects, then components, then the handles between them, then
// activity and creation steps. Handles within the source tree end up pointing at the matching
// copies.
SceneObject& Host::Clone(const SceneObject& original, Transform* parent) {
    Host& h = *this;
    CloneMap cmap;
    // First the bare tree, so every copied handle has somewhere to point.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    std::function<SceneObject&(const SceneObject&, Transform*, bool)> copyTree =
        [&](const SceneObject& src, Transform* under, bool isRoot) -> SceneObject& {
        // Copying "Car" with a child "Wheel" gives "Car(Clone)" and "Wheel".
        std::string name = isRoot ? src.name + "(Clone)" : src.name;
        SceneObject& dst = h.NewObject(name, under, nullptr);
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.activeSelf_ = src.activeSelf_;
        // Stays off until settle, so attaching components cannot trigger a step on a half-made
        // tree.
        dst.activeInHierarchy_ = false;
        dst.transform_.SetLocalPosition(src.transform_.localPosition());
        dst.transform_.SetLocalRotation(src.transform_.localRotation());
        dst.transform_.SetLocalScale(src.transform_.localScale());
        cmap.map[&src] = &dst;
        cmap.map[&src.transform_] = &dst.transform_;
        pairs.emplace_back(&src, &dst);
        for (auto* child : src.transform_.children_)
            copyTree(child->object(), &dst.transform_, false);
        return dst;
    };
    ++h.suspendCreation_;
    SceneObject& root = copyTree(original, parent, true);
    // Then the components; handles into the source tree are noted and pointed at the copy.
    detail::CloneContext ctx;
    ctx.inSource = &InSource;
    ctx.sourceData = &cmap;
    std::vector<std::pair<const Component*, Component*>> compPairs;
    for (auto& [src, dst] : pairs)
        for (auto& c : src->components_) {
            if (!c->Alive() || !c->kind_) continue;
            // Reserved for all components before any is copied, because the first may refer to the
            // last.
            cmap.map[c.get()] = nullptr; // reserve: references to it are remapped
        }
    // Visible while the clone functions run, so that handles copied inside them can record
    // themselves for fixing.
    detail::CloneContext::Current() = &ctx;
    try {
        for (auto& [src, dst] : pairs)
            for (auto& c : src->components_) {
                if (!c->Alive() || !c->kind_) continue;
                auto copy = c->kind_->clone(*c);
                if (!copy) continue;
                cmap.map[c.get()] = copy.get();
                dst->Attach(std::move(copy), c->kind_);
            }
    } catch (...) {
        // Both the context and the count outlive this call, so they are restored before the
        // exception moves on; otherwise later objects would get no creation step.
        detail::CloneContext::Current() = nullptr;
        --h.suspendCreation_;
        throw;
    }
    detail::CloneContext::Current() = nullptr;
    for (auto& f : ctx.fixups) {
        // A component that was reserved but produced no copy still maps to null, so handles to it
        // become empty instead of reaching back into the source.
        auto it = cmap.map.find(f.oldOwner);
        f.apply(f.ref, it == cmap.map.end() ? nullptr : it->second);
    }
    --h.suspendCreation_;
    // Activity follows the copy's own flags and its new parent.
    std::function<void(SceneObject&, bool)> settle = [&](SceneObject& o, bool parentActive) {
        o.activeInHierarchy_ = parentActive && o.activeSelf_ && !o.IsTemplate();
        for (auto* c : o.transform_.children_)
            settle(c->object(), o.activeInHierarchy_);
    };
    settle(root, !parent || parent->object().activeInHierarchy());
    // Inside an outer suspension the waking is left to the outer caller, as in the overload that
    // sets a position.
    if (h.suspendCreation_ == 0) h.Awaken(root);
    return root;
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    Host& h = Host::Current();
    // Suspends creation around the plain copy, so OnCreate already sees the final position and
    // rotation. The count goes 0, 1, 2 inside Clone and back, and Clone therefore does not wake
    // the copy itself.
    ++h.suspendCreation_;
    SceneObject* made = nullptr;
    try {
        made = &Instantiate(original, parent);
    } catch (...) {
        --h.suspendCreation_;
        throw;
    }
    --h.suspendCreation_;
    made->transform().SetPosition(position);
    made->transform().SetRotation(rotation);
    h.Awaken(*made);
    return *made;
}

// --- destruction --------------------------------------------------------------------------

void Destroy(SceneObject& object) {
    Host::Current().MarkDestroyed(object);
}

void Destroy(Component& component) {
    Host::Current().MarkDestroyed(component);
}

void Destroy(SceneObject& object, float delaySeconds) {
    Host& h = Host::Current();
    // Timed on the game clock, so the wait stretches in slow motion and stands still at time scale
    // 0. The handle lets the object be destroyed earlier by other means.
    h.delayedDestroys_.push_back({Ref<SceneObject>(object), h.clock_.gameTime + delaySeconds});
}

void DestroyImmediate(SceneObject& object) {
    Host& h = Host::Current();
    h.MarkDestroyed(object);
    // Between frames, with no list being walked, a full flush can free the memory right away.
    if (!h.inFrame_ && h.walking_ == 0) {
        h.FlushDestroyed();
        return;
    }
    // Memory stays until the flush: raw pointers held by the running pass remain valid.
    h.DestroyNow(object);
}

Settings& settings() {
    return Host::Current().settings();
}
AssetStore& assets() {
    return Host::Current().assets();
}

// --- finding ------------------------------------------------------------------------------

SceneObject* FindObject(const std::string& name) {
    SceneObject* found = nullptr;
    Host::Current().ForEachObject(
        [&](SceneObject& o) {
            if (o.name != name) return false;
            found = &o;
            // Returning true ends the walk at the first match; without a match the result is null.
            return true;
        },
        false);
    return found;
}

SceneObject* FindWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    Host::Current().ForEachObject(
        [&](SceneObject& o) {
            if (o.tag != tag) return false;
            found = &o;
            return true;
        },
        false);
    return found;
}

std::vector<SceneObject*> FindAllWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    Host::Current().ForEachObject(
        [&](SceneObject& o) {
            if (o.tag == tag) out.push_back(&o);
            // Returning false keeps the walk going, so all matches are collected.
            return false;
        },
        false);
    return out;
}

} // namespace host
