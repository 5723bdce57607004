// Start-up to the main menu, and the cost of one menu frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/Content.h"
#include "platform/core/Host.h"
#include "platform/render/Graphics.h"
#include "shell/ScreenScroll.h"

namespace {

// Runs the game from scene 0 until the menu's carousel accepts input, then measures that start-up
// and the frames after it. StartToMenu does this work for both benchmarks and for main, which
// prints its own figures first. Game time advances by a fixed 1/60 s per frame, so a frame count
// converts directly to virtual seconds.
constexpr float kFrame = 1.0f / 60;

host::HostOptions Options() {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-shell";
    // Emptied before the host is built on it, so no start inherits files from an earlier one. The
    // previous host must be gone by then, since all of them share this path.
    std::filesystem::remove_all(o.dataDir);
    o.seed = 1;
    return o;
}

bool MenuTakesInput() {
    // The search gives null until the menu's carousel exists, so the pointer is tested before its
    // flags.
    auto* s = host::FindComponent<ScreenScroll>();
    return s && s->start && s->isActive && ScreenScroll::menuActive();
}

// A new host, the content, scene 0, and frames until the carousel takes input.
struct Started {
    std::unique_ptr<host::Host> host;
    int frames = 0;
};
Started StartToMenu() {
    Started s;
    s.host = std::make_unique<host::Host>(Options());
    content::Install(*s.host);
    s.host->scenes().Load(0);
    // The cap ends a start that never reaches the menu after 10,000 frames, about 167 s of game
    // time; the host is returned in that case too.
    while (!MenuTakesInput() && s.frames < 10000) {
        s.host->Frame(kFrame);
        ++s.frames;
    }
    return s;
}

void StartupToMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Started s = StartToMenu();
        frames = s.frames;
        state.PauseTiming();
        // Destroyed with the clock paused, so teardown is not counted as start-up.
        s.host.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    // For example, 300 frames count as 5 s, however quickly they ran.
    state.counters["virtual_s"] = frames * kFrame;
}
BENCHMARK(StartupToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

void MenuFrame(benchmark::State& state) {
    Started s = StartToMenu();
    if (state.range(0)) host::Graphics::Get();
    for (int i = 0; i < 120; ++i)
        s.host->Frame(kFrame); // past the colour fade
    for (auto _ : state)
        s.host->Frame(kFrame);
    state.SetLabel(state.range(0) ? "drawn 1920x1080" : "headless");
}
BENCHMARK(MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The figures the shell cares about, printed plainly before the benchmark table.
    {
        auto t0 = std::chrono::steady_clock::now();
        Started s = StartToMenu();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("start-up to the menu taking input: %d frames (%.2f s at 60 fps), %.1f ms of wall time\n",
                    s.frames, s.frames * kFrame, ms);
        // These frames follow the start directly, without the 120 settling frames of MenuFrame, so
        // the average includes the colour fade.
        const int n = 600;
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            s.host->Frame(kFrame);
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count() / n;
        std::printf("menu frame (headless): %.1f us\n", us);
    }
    // The block above has closed, so its host is destroyed before the benchmarks create theirs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
