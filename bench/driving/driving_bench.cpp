// One car driving itself along a 200-piece road: the cost of a physics step with the car's
// behaviour around it. Each frame is one fixed step long, so frames and physics steps match.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/driving/DrivingContent.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/Helper.h"
#include "driving/road/RoadPrefab.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "progression/MapController.h"

namespace {

constexpr float kStep = 0.02f; // the host's fixed step

struct Drive {
    std::unique_ptr<host::Host> host;
    CarBaseController* car = nullptr;
};

Drive Start(bool nitro) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-driving";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 1;
    Drive d;
    d.host = std::make_unique<host::Host>(o);
    content::InstallDriving(*d.host);
    content::LayRoad(200, {-10, 0, 0});
    host::SceneObject* t = d.host->assets().LoadTemplate("Driving/Car");
    host::SceneObject& car = host::Instantiate(*t, {0, 0.5f, 0}, host::Quaternion::Identity());
    d.car = car.GetComponent<CarBaseController>();
    d.host->Frame(kStep);
    if (nitro) d.car->MotorTurn(true);
    return d;
}

// Steps from a fresh start; restarted before the car could run out of road.
void PhysicsStep(benchmark::State& state) {
    const float step = kStep;
    const int restartEvery = 60 * 50; // one minute of steps
    Drive d = Start(state.range(0) != 0);
    int steps = 0;
    for (auto _ : state) {
        d.host->Frame(step);
        if (++steps == restartEvery) {
            state.PauseTiming();
            d = Drive{};
            d = Start(state.range(0) != 0);
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["steps_per_s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "nitro" : "cruise");
}
BENCHMARK(PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The headline figure, printed plainly before the table.
    {
        Drive d = Start(false);
        const float step = kStep;
        const int n = 60 * 50;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            d.host->Frame(step);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf(
            "one car on a 200-piece road: %.0f physics steps per second (%.3f ms a step; goal 5000)\n", n / s,
            1000 * s / n);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
