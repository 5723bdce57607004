// The whole autoplay run on the headless host without drawing: splash, menu, the taxi game's
// puzzle, calls and levels, and back to the menu. Reports game frames per second and the
// process's peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Autoplay.h"
#include "content/Content.h"
#include "driving/road/Helper.h"
#include "driving/road/RoadPrefab.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "progression/GiftsManager.h"
#include "progression/MapController.h"
#include "shell/ScreenScroll.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void AutoplayRun(benchmark::State& state) {
    long long frames = 0;
    double seconds = 0;
    bool allPassed = true;
    for (auto _ : state) {
        state.PauseTiming();
        host::HostOptions o;
        o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-autoplay";
        std::filesystem::remove_all(o.dataDir);
        o.seed = 0;
        auto h = std::make_unique<host::Host>(o);
        content::Install(*h);
        app::Autoplay player(app::Autoplay::Options(), [](const std::string&) {});
        h->scenes().Load(0);
        state.ResumeTiming();

        auto begin = std::chrono::steady_clock::now();
        long long run = 0;
        while (!player.finished()) {
            player.BeforeFrame();
            h->Frame(kFrame);
            ++run;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames += run;
        allPassed = allPassed && player.succeeded();

        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_run"] = double(frames) / double(state.iterations());
    state.counters["game_fps"] = seconds > 0 ? double(frames) / seconds : 0;
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["succeeded"] = allPassed ? 1 : 0;
    std::printf(
        "[ autoplay ] %lld frames in %.2f s: %.0f game frames per second (goal >= 1000), peak %.1f MB "
        "(goal < 100)%s\n",
        frames, seconds, seconds > 0 ? double(frames) / seconds : 0, PeakMegabytes(),
        allPassed ? "" : "; the run did NOT finish");
}
BENCHMARK(AutoplayRun)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    host::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
