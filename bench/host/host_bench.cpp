// Frame cost of the host loop: many trivial frame steps, many routines waiting a frame, and
// many idle objects whose components have no step at all (these should cost nothing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Host.h"

namespace {

// Each benchmark builds its own host, fills it with as many objects or routines as its argument
// asks, and then times single frames of 1/60 s. One frame runs before the timed loop, so
// first-frame work stays out of the figures. Tick overrides OnFrame and so gives the host a call
// to make, while Idle leaves it without one.
struct Tick : host::Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

host::HostOptions Options() {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench";
    return o;
}

void FrameWithComponents(benchmark::State& state) {
    host::Host h(Options());
    for (int i = 0; i < state.range(0); ++i)
        host::SceneObject::Create("tick").AddComponent<Tick>();
    h.Frame(1.0f / 60);
    for (auto _ : state)
        h.Frame(1.0f / 60);
    state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Idle : host::Component {
    int value = 0;
};

void FrameWithIdleObjects(benchmark::State& state) {
    host::Host h(Options());
    for (int i = 0; i < state.range(0); ++i)
        host::SceneObject::Create("idle").AddComponent<Idle>();
    h.Frame(1.0f / 60);
    for (auto _ : state)
        h.Frame(1.0f / 60);
    state.SetLabel(std::to_string(state.range(0)) + " idle objects");
}
// The zero case measures a frame of an empty host; what 10,000 idle objects cost is the difference
// between the two rows.
BENCHMARK(FrameWithIdleObjects)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The loop has no exit, so the number of live routines stays constant while frames are timed; each
// one resumes, loops and suspends again.
host::Routine WaitForever() {
    for (;;)
        co_await host::NextFrame{};
}

void FrameWithRoutines(benchmark::State& state) {
    host::Host h(Options());
    // A single component owns all the routines, so its own OnFrame adds just one call per frame to
    // the measurement.
    auto& owner = host::SceneObject::Create("owner").AddComponent<Tick>();
    for (int i = 0; i < state.range(0); ++i)
        owner.StartRoutine(WaitForever());
    h.Frame(1.0f / 60);
    for (auto _ : state)
        h.Frame(1.0f / 60);
    state.SetLabel(std::to_string(state.range(0)) + " routines");
}
BENCHMARK(FrameWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
