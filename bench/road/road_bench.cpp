// Frames per second of the road game's core: the car driving itself on the endless road with
// the follow camera, headless, at 60 frames a second of game time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/driving/DrivingContent.h"
#include "content/road/RoadContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/road/Helper.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/RoadPrefab.h"
#include "driving/scene/SceneData.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "progression/MapController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Taker : TakeBehaviour {
    using TakeBehaviour::TakeBehaviour;
    void OnPlace(host::Transform*) override { isTaking = false; }
    void OnCharecter(host::Transform*) override { isTaking = false; }
};

struct Game {
    std::unique_ptr<host::Host> host;
    CarBaseController* car = nullptr;
    IndefeniteController* road = nullptr;
};

Game Start(bool nitro) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-road";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 1;
    Game g;
    g.host = std::make_unique<host::Host>(o);
    host::Screen::SetSize(1920, 1080);
    content::InstallDriving(*g.host);
    content::InstallRoad(*g.host);
    auto& follow = content::AddFollowCamera(host::SceneObject::Create("MainCamera"));
    g.road = &content::AddEndlessRoad(host::SceneObject::Create("Road"));
    g.host->Frame(kFrame);
    host::SceneObject* t = g.host->assets().LoadTemplate("Driving/Car");
    host::SceneObject& car = host::Instantiate(*t, {0, 0.3f, 0}, host::Quaternion::Identity());
    g.car = car.GetComponent<CarBaseController>();
    auto taker = std::make_shared<Taker>(*g.car, g.car->transform(), g.car->engineControlls,
                                         g.car->_jumpbehavior, g.car->clutch, false);
    g.car->takeBehaviour = taker;
    g.car->AddProcessBehavour(taker);
    SceneData data;
    data.CameraFollower = follow;
    data.indefeniteController = g.road;
    g.car->InitScene(data, {});
    g.host->Frame(kFrame);
    if (nitro) g.car->MotorTurn(true);
    return g;
}

void RoadFrame(benchmark::State& state) {
    Game g = Start(state.range(0) != 0);
    for (auto _ : state)
        g.host->Frame(kFrame);
    state.counters["frames_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pieces"] = double(g.road->PieceCount());
    state.SetLabel(state.range(0) ? "nitro" : "cruise");
}
BENCHMARK(RoadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same road drawn every frame into the 1920 x 1080 picture.
void DrawnRoadFrame(benchmark::State& state) {
    Game g = Start(false);
    host::Graphics::Get();
    for (int i = 0; i < 60 * state.range(0); ++i)
        g.host->Frame(kFrame); // the road laid out ahead, the car under way
    for (auto _ : state)
        g.host->Frame(kFrame);
    state.SetLabel(state.range(0) > 5 ? "drawn 1920x1080, cruising" : "drawn 1920x1080, setting off");
}
// After 2 s the car is still gathering speed and the camera widening; after 10 s it cruises.
BENCHMARK(DrawnRoadFrame)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The headline figure, printed plainly before the table: five minutes of game time.
    {
        Game g = Start(true);
        const int n = 60 * 60 * 5;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            g.host->Frame(kFrame);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf(
            "car on the endless road with the follow camera: %.0f frames per second (%.3f ms a frame; "
            "goal 2000); %.0f units driven, %zu pieces live\n",
            n / s, 1000 * s / n, g.car->transform().position().x, g.road->PieceCount());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
