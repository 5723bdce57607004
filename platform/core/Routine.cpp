/*
 * Runs coroutines in steps on behalf of a host component. Start takes over the coroutine frame,
 * lists its state with the host and runs the first step at once. Each co_awaited wait then records
 * its condition in the shared RoutineState and queues it by wait kind. The frame loop's calls each
 * run one queue through RunQueue, which resumes the entries whose condition holds against the host
 * clock and keeps the others in order. A routine that ends, fails or is stopped goes through Kill,
 * which detaches it from the host and destroys the frame.
 */
#include "platform/core/Routine.h"

#include <memory>
#include <utility>

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

namespace host {

// Kill clears top, so only a state dropped without it still has a frame to destroy here.
RoutineState::~RoutineState() {
    if (top) top.destroy();
}

// --- handles ------------------------------------------------------------------------------

bool RoutineHandle::Running() const {
    auto& s = state_;
    return s && !s->done && !s->stopped && !s->killed;
}

bool RoutineHandle::Done() const {
    auto& s = state_;
    return s && s->done;
}

void RoutineHandle::Stop() {
    // The local copy keeps the state alive even if destroying the frame also destroys this handle.
    if (auto s = state_; s && Host::Exists()) Host::Current().routines().Stop(s);
}

// --- coroutine plumbing -------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A failed nested routine does not hand control back: the whole routine ends.
    if (p.continuation && !(p.state && p.state->failed)) {
        // The parent is the innermost frame again and runs on within the same step.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // Only the outermost frame, which has no continuation, marks the routine done. The no-op
    // handle then returns control to Resume, which kills it.
    if (p.state && !p.continuation) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // The coroutine still goes on to its final suspension; Resume reads this flag afterwards and
    // kills the routine.
    if (state) state->failed = true;
    ReportThrown("routine", {.missing = "ended"});
}

// The child shares the routine's state, so a wait inside it parks the whole routine, and it
// remembers the parent to continue at its end. Returning the child starts it directly, without a
// queue.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

namespace {
RoutineState* StateOf(Routine::Handle h) {
    return h.promise().state;
}

// Records where and when the routine paused, then queues it. The kind must be set before Enqueue,
// which picks the queue by it. As h may be a nested frame, leaf makes Resume continue there rather
// than in top.
void Suspend(Routine::Handle h, WaitKind kind) {
    auto* s = StateOf(h);
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    auto& clock = Host::Current().clock();
    s->sinceFrame = clock.frame;
    s->sincePhysicsStep = clock.physicsSteps;
    Host::Current().routines().Enqueue(s);
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) {
    if (auto* s = StateOf(h)) s->until = Host::Current().clock().gameTime + seconds;
    Suspend(h, WaitKind::GameSeconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) {
    if (auto* s = StateOf(h)) s->until = Host::Current().clock().realTime + seconds;
    Suspend(h, WaitKind::RealSeconds);
}
void NextFrame::await_suspend(Routine::Handle h) {
    Suspend(h, WaitKind::Frame);
}
void NextPhysicsStep::await_suspend(Routine::Handle h) {
    Suspend(h, WaitKind::PhysicsStep);
}
void EndOfFrame::await_suspend(Routine::Handle h) {
    Suspend(h, WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    // Taken before the state is checked, so the heap copy is freed on either path.
    std::unique_ptr<std::function<bool()>> taken(std::exchange(predicate, nullptr));
    if (auto* s = StateOf(h); s && taken) s->predicate = std::move(*taken);
    Suspend(h, WaitKind::Predicate);
}
void WaitForRoutine::await_suspend(Routine::Handle h) {
    std::unique_ptr<RoutineHandle> taken(std::exchange(handle, nullptr));
    // An empty handle leaves awaited null, which FrameReady counts as ready from the next frame
    // on.
    if (auto* s = StateOf(h); s && taken) s->awaited = taken->State();
    Suspend(h, WaitKind::Handle);
}

// --- scheduler ----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::string name) {
    if (!routine.Valid()) return {};
    if (!host.Alive() || !host.object().activeInHierarchy() || host.object().IsTemplate()) {
        Log::Warning("routine not started: its host '" + host.object().name + "' is inactive or destroyed");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    auto h = routine.Release();
    // A raw pointer: the state owns the frame, so a shared one would form a cycle.
    h.promise().state = state.get();
    state->top = h;
    state->leaf = h;
    state->host = &host;
    state->hostLife = host.LifeToken();
    state->name = std::move(name);
    // Kill finds the list entry by this index. Index and entry must be in place before Resume,
    // since the first step may already end the routine.
    state->indexInHost = host.routines_.size();
    host.routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

RoutineScheduler::Queue& RoutineScheduler::QueueFor(WaitKind wait) {
    switch (wait) {
    case WaitKind::RealSeconds:
        return realQueue_;
    case WaitKind::PhysicsStep:
        return physicsQueue_;
    case WaitKind::EndOfFrame:
        return endQueue_;
    // Frame, game-time, predicate and handle waits share this queue; FrameReady tells them apart.
    default:
        return frameQueue_;
    }
}

void RoutineScheduler::Enqueue(RoutineState* s) {
    // RunQueue already holds a reference to the routine it is resuming, so the flag tells it to
    // move that entry. Others, such as a routine started within the step, are pushed here.
    if (s == resuming_ && !handedBack_) {
        handedBack_ = true;
        return;
    }
    QueueFor(s->wait).push_back(s->shared_from_this());
}

// Counts entries, so a routine killed while waiting is included until the next pass over its queue
// drops it.
std::size_t RoutineScheduler::WaitingCount() const {
    return frameQueue_.size() + realQueue_.size() + physicsQueue_.size() + endQueue_.size();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->killed || s->stopped || s->done) return;
    // The old wait is cleared before resuming, because the step may set up a new one in the same
    // fields.
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->awaited.reset();
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->failed || s->stopped || s->done) Kill(*s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->killed || s->done) return;
    s->stopped = true;
    // Inside its own step the stop takes effect at the next wait.
    if (!s->running) Kill(*s);
}

void RoutineScheduler::Kill(RoutineState& s) {
    if (s.killed) return;
    s.killed = true;
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.awaited.reset();
    auto top = s.top;
    // Cleared so that neither the destructor nor a repeated call destroys the frame again.
    s.top = {};
    // Detach from the host first: destroying the frame may run code that touches the host.
    auto keep = s.shared_from_this();
    if (s.hostLife && s.host) {
        auto& list = s.host->routines_;
        std::size_t i = s.indexInHost;
        if (i < list.size() && list[i].get() == &s) {
            // Removal by swapping with the last entry: with four routines, killing index 1 moves
            // index 3 there and renumbers it to 1. Order in the host's list is not kept.
            list[i] = std::move(list.back());
            list[i]->indexInHost = i;
            list.pop_back();
        }
    }
    if (top) top.destroy();
}

namespace {
bool FrameReady(const RoutineState& s, const RoutineScheduler&) {
    const auto& c = Host::Current().clock();
    // A wait begun in frame 10 is not ready before frame 11, even for 0 seconds or a predicate
    // that already holds.
    if (c.frame <= s.sinceFrame) return false;
    switch (s.wait) {
    case WaitKind::Frame:
        return true;
    case WaitKind::GameSeconds:
        return c.gameTime >= s.until - 1e-9;
    case WaitKind::Predicate:
        return !s.predicate || s.predicate();
    case WaitKind::Handle:
        return !s.awaited || s.awaited->done;
    default:
        return false;
    }
}
bool RealReady(const RoutineState& s, const RoutineScheduler&) {
    const auto& c = Host::Current().clock();
    return c.frame > s.sinceFrame && c.realTime >= s.until - 1e-9;
}
bool PhysicsReady(const RoutineState& s, const RoutineScheduler&) {
    // A wait begun at step count 7 is ready once the count reaches 8, however many frames pass in
    // between.
    return Host::Current().clock().physicsSteps > s.sincePhysicsStep;
}
bool AlwaysReady(const RoutineState&, const RoutineScheduler&) {
    return true;
}
} // namespace

void RoutineScheduler::RunQueue(Queue& queue, bool (*ready)(const RoutineState&, const RoutineScheduler&)) {
    if (queue.empty()) return;
    // Routines that wait again during this pass join a fresh queue: none resumes twice.
    Queue current;
    current.swap(queue);
    queue.reserve(current.size()); // most wait again: one allocation, not a growing queue
    std::size_t kept = 0;          // those still waiting are packed at the front of current
    for (std::size_t i = 0; i < current.size(); ++i) {
        auto& s = current[i];
        if (s->killed || s->done) continue;
        // Awaiting a routine that was stopped: never resumed, parked until its host ends it.
        if (s->wait == WaitKind::Handle && s->awaited && (s->awaited->stopped || s->awaited->killed) &&
            !s->awaited->done)
            continue;
        bool isReady = false;
        try {
            isReady = ready(*s, *this);
        } catch (const MissingObject& e) {
            Log::Debug(std::string("routine ended: ") + e.what());
            s->failed = true;
            Kill(*s);
            continue;
        }
        if (isReady) {
            // The previous values are put back below, so a pass nested inside a step would not
            // disturb this one.
            RoutineState* outer = std::exchange(resuming_, s.get());
            const bool outerHanded = std::exchange(handedBack_, false);
            Resume(s);
            // If the step both stopped the routine and waited, Kill has reset the kind to None.
            // The entry then lands in the frame queue, whose next pass drops it.
            if (handedBack_) QueueFor(s->wait).push_back(std::move(s));
            resuming_ = outer;
            handedBack_ = outerHanded;
        } else if (kept != i)
            current[kept++] = std::move(s);
        else
            ++kept;
    }
    // Keep the waiting order: those still waiting first, then those that waited anew.
    current.resize(kept);
    // With A, B and C queued and only B ready, C moves to slot 1 and kept is 2. If B waits again
    // in this queue, the result is A, C, B.
    current.insert(current.end(), std::make_move_iterator(queue.begin()),
                   std::make_move_iterator(queue.end()));
    queue.swap(current);
}

void RoutineScheduler::ResumeFrameWaits() {
    RunQueue(frameQueue_, &FrameReady);
}
void RoutineScheduler::ResumeRealTimeWaits() {
    RunQueue(realQueue_, &RealReady);
}
void RoutineScheduler::ResumePhysicsWaits() {
    RunQueue(physicsQueue_, &PhysicsReady);
}
// No condition is needed: a routine that waits for the end of frame again joins the fresh queue
// and is left for the next pass.
void RoutineScheduler::ResumeEndOfFrameWaits() {
    RunQueue(endQueue_, &AlwaysReady);
}

} // namespace host
