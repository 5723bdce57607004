// One car driving itself along a road of 10, 200 or 1,000 pieces: the cost of a physics step
// with the car's behaviour around it. Each frame is one fixed step long, so frames and physics
// steps match. A step should cost what moves, so the long road should cost about what the
// short one does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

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

Drive Start(bool nitro, int pieces = 200) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-driving";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 1;
    Drive d;
    d.host = std::make_unique<host::Host>(o);
    content::InstallDriving(*d.host);
    content::LayRoad(pieces, {-10, 0, 0});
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
    const int pieces = int(state.range(1));
    Drive d = Start(state.range(0) != 0, pieces);
    int steps = 0;
    for (auto _ : state) {
        d.host->Frame(step);
        if (++steps == restartEvery) {
            state.PauseTiming();
            d = Drive{};
            d = Start(state.range(0) != 0, pieces);
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["steps_per_s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(state.range(0) ? "nitro, " : "cruise, ") + std::to_string(pieces) + " pieces");
}
BENCHMARK(PhysicsStep)
    ->ArgsProduct({{0, 1}, {10, 200, 1000}})
    ->ArgNames({"nitro", "pieces"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The headline figure, printed plainly before the table.
    for (int pieces : {10, 200, 1000}) {
        Drive d = Start(false, pieces);
        const float step = kStep;
        const int n = 60 * 50;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            d.host->Frame(step);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("one car on a %d-piece road: %.0f physics steps per second (%.4f ms a step)\n", pieces,
                    n / s, 1000 * s / n);
    }
    std::printf("goals: 50000 steps per second on 200 pieces; 1000 pieces within 20%% of 10\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
