// The whole autoplay run of one game on the headless host without drawing: splash, menu, the
// game from its first level to the last, and back to the menu. One case per game of the ring
// and per airport world; reports game frames per second and the process's peak memory.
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

// The ring's games, then the airport worlds (played from the menu's airport page).
constexpr int kGames[] = {2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 19, 20, 21,
                          22, 23, 24, 25, 26, 27, 28, 29, 30, 16, 14, 15};

void AutoplayRun(benchmark::State& state) {
    const int game = int(state.range(0));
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
        app::Autoplay::Options play;
        play.game = game;
        app::Autoplay player(play, [](const std::string&) {});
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
    const double fps = seconds > 0 ? double(frames) / seconds : 0;
    std::printf(
        "[ autoplay ] game %2d: %lld frames in %.2f s: %.0f game frames per second (goal >= 10000)%s%s\n",
        game, frames, seconds, fps, fps >= 10000 ? "" : " BELOW GOAL",
        allPassed ? "" : "; the run did NOT finish");
    if (!allPassed) state.SkipWithError("the autoplay run did not finish");
}
BENCHMARK(AutoplayRun)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int game : kGames)
            b->Arg(game);
    })
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    host::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
