#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"

namespace host {

class Component;
class RoutineScheduler;

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, PhysicsStep, EndOfFrame, Predicate, Handle };

// One started routine. Owned by its host component; queues hold it while it waits.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> top;  // outermost frame, owned here
    std::coroutine_handle<> leaf; // innermost frame currently suspended
    Component* host = nullptr;
    std::shared_ptr<Life> hostLife;
    std::size_t indexInHost = 0;
    std::string name; // set for delayed calls by name

    WaitKind wait = WaitKind::None;
    double until = 0;
    long long sinceFrame = 0;
    long long sincePhysicsStep = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;

    bool running = false;
    bool stopped = false;
    bool done = false;
    bool failed = false;
    bool killed = false;

    ~RoutineState();
};

// What starting a routine gives back: lets the caller stop it or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

    bool Running() const;
    bool Done() const; // ended by reaching its end (not stopped)
    void Stop();
    explicit operator bool() const { return Running(); }
    std::shared_ptr<RoutineState> State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_; // small once ended: the frame is freed at the end
};

// A timed routine: a coroutine that co_awaits the waits below. Until it is started on a
// host component it owns its (not yet run) frame; awaiting it from another routine runs it
// inline, and the outer routine goes on when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return bool(handle_); }

    // Nested routine: runs now, inside the caller's step.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }
    NestedAwaiter operator co_await() & { return NestedAwaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void Park(RoutineState* state, std::coroutine_handle<> leaf);
}

// --- waits -----------------------------------------------------------------------------

// Seconds of game time (scaled; frozen while the time scale is 0). At least until the next
// frame, also for 0 seconds.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale. At least until the next frame.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the frame steps.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the predicate holds.
//
// GCC 12 may destroy the temporaries of a co_await expression twice. So the waits that hold
// something are trivially destructible (what they hold sits on the heap until await_suspend
// takes it), and they take only named objects: `co_await WaitUntil([x] {...})` would have its
// lambda, and the copies it captured, released twice. Name the predicate first.
struct WaitUntil {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> WaitUntil(F& f) : predicate(new std::function<bool()>(f)) {}
    template <class F>
    requires(!std::is_lvalue_reference_v<F>) WaitUntil(F&&)
    = delete;
    std::function<bool()>* predicate; // owned until await_suspend takes it
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes once a separately started routine has ended; never, when that one was stopped.
// Takes a named handle only (see WaitUntil).
struct WaitForRoutine {
    WaitForRoutine(const RoutineHandle& h) : handle(new RoutineHandle(h)) {}
    WaitForRoutine(RoutineHandle&&) = delete;
    RoutineHandle* handle; // owned until await_suspend takes it
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Runs the resumption phases of the frame loop.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine, std::string name = {});
    void Stop(const std::shared_ptr<RoutineState>& state);

    void ResumeFrameWaits();    // game-time, frame, predicate and handle waits
    void ResumeRealTimeWaits(); // real-time waits
    void ResumePhysicsWaits();  // after a physics step
    void ResumeEndOfFrameWaits();

    void Enqueue(RoutineState* state);
    std::size_t WaitingCount() const;

private:
    using Queue = std::vector<std::shared_ptr<RoutineState>>;
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Kill(RoutineState& s);
    void RunQueue(Queue& queue, bool (*ready)(const RoutineState&, const RoutineScheduler&));
    Queue& QueueFor(WaitKind wait);

    Queue frameQueue_, realQueue_, physicsQueue_, endQueue_;
    // The routine a queue pass is resuming: when it waits again, the pass moves its entry
    // over instead of Enqueue taking another reference.
    RoutineState* resuming_ = nullptr;
    bool handedBack_ = false;
};

} // namespace host
