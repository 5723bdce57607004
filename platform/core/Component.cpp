/*
 * Gives a component its switch between enabled and disabled, and its timed routines. Named delayed
 * calls are ordinary routines started under a name, so cancelling or querying them is a search of
 * routines_ by that name. The host's scheduler runs the routines, while the host calls the enable
 * and disable steps.
 */
#include "platform/core/Component.h"

#include "platform/core/Host.h"

namespace host {

Component::~Component() {
    // Routines never outlive their host.
    while (!routines_.empty()) {
        auto s = routines_.back();
        if (Host::Exists()) Host::Current().routines().Stop(s);
        // Stop may already have taken the entry out; popping it here otherwise makes sure the loop
        // ends, also when no host exists.
        if (!routines_.empty() && routines_.back() == s) routines_.pop_back();
    }
}

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && Alive() && object_ && object_->activeInHierarchy() && !object_->IsTemplate();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before registration or under an inactive object the flag alone changes; the host reads it
    // when the object becomes active.
    if (!registered_ || destroyed_ || !object_->activeInHierarchy()) return;
    auto& host = Host::Current();
    if (on)
        host.BecameActive(*this);
    else if (enableCalled_) {
        // Cleared before the step, so a nested disable cannot run OnDisable twice.
        enableCalled_ = false;
        host.CallSafely(*this, &Component::OnDisable);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Host::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.State();
    if (s && s->host == this) Host::Current().routines().Stop(s);
}

void Component::StopAllRoutines() {
    // Stopping a routine can change routines_, so the loop walks a copy.
    auto copy = routines_;
    for (auto& s : copy)
        Host::Current().routines().Stop(s);
}

namespace {
Routine DelayedCall(float delay, float rate, bool repeat, std::function<void()> call) {
    // With delay 2 and rate 0.5 the calls fall due at about 2, 2.5 and 3 seconds.
    co_await WaitSeconds{delay};
    for (;;) {
        if (call) call();
        if (!repeat) co_return;
        co_await WaitSeconds{rate};
    }
}
} // namespace

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    Host::Current().routines().Start(*this, DelayedCall(delay, 0, false, std::move(call)), name);
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    Host::Current().routines().Start(*this, DelayedCall(delay, rate, true, std::move(call)), name);
}

void Component::CancelInvoke(const std::string& name) {
    auto copy = routines_;
    for (auto& s : copy)
        if (!s->name.empty() && s->name == name) Host::Current().routines().Stop(s);
}

void Component::CancelInvoke() {
    auto copy = routines_;
    // Routines started without a name are left running.
    for (auto& s : copy)
        if (!s->name.empty()) Host::Current().routines().Stop(s);
}

bool Component::IsInvoking(const std::string& name) const {
    for (auto& s : routines_)
        if (s->name == name && !s->stopped && !s->done && !s->killed) return true;
    return false;
}

} // namespace host
