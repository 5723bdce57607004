#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace host {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Base of every behaviour. All steps are optional. `enabled` stops the frame and physics
// steps, not the creation step and not the routines the component hosts.
class Component : public Tracked {
public:
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Whether the component's type overrides the step of this flag (ComponentKind.h).
    bool HasStep(unsigned flag) const { return kind_ && (kind_->steps & flag); }

    // Lower runs earlier within a phase; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // --- steps --------------------------------------------------------------------------
    virtual void OnCreate() {} // once, when the object is first active
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {} // once, before the first frame step
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    // Each physics step while touching, after the step of the first touch.
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnGui() {}
    virtual void OnAppPause(bool) {}
    virtual void OnAppFocus(bool) {}
    virtual void OnAppQuit() {}
    virtual void OnDestroy() {}

    // --- timed routines -----------------------------------------------------------------
    // Runs the first step now. On a destroyed host or an inactive object nothing runs and the
    // handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RoutineCount() const { return routines_.size(); }

    // Delayed calls by name, counted in game time; cancellable and queryable by that name.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    template <class T> T* GetComponent() const;

protected:
    Component() = default;
    // A copy takes the authored state only; lifecycle and routines start afresh.
    Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Host;
    friend class SceneObject;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    const ComponentKind* kind_ = nullptr;
    std::uint64_t serial_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool pendingStart_ = false;
    bool registered_ = false;
    bool destroyed_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace host

#include "platform/core/SceneObject.h"

template <class T> T* host::Component::GetComponent() const {
    return object_->GetComponent<T>();
}
