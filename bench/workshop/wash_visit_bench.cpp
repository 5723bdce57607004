// A whole wash visit of the shipped taxi, headless and without drawing, by injected fingers:
// the Wash button, sponge, window brush, spray, hose, dryer, the sparkles and back. The figure
// is the frames stepped per second of wall time over the visit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/PointerScript.h"
#include "content/Content.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/GameNames.h"
#include "workshop/DurtController.h"
#include "workshop/Washing.h"
#include "workshop/wash/WashTool.h"

namespace {

using host::Vector2;
using host::Vector3;

// Plays the wash with one injected finger, tool after tool, and counts the frames it steps. Open
// must succeed before Wash, which dereferences the car, the station and the button without
// checking them.
class Visit {
public:
    explicit Visit(host::Host& h) : h_(h) {}

    bool Open() {
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        h_.scenes().Load(5);
        return Until(
            [this] {
                auto* car = Car();
                // Both pointers are checked before use, because the car and its dirt layer may not
                // exist in the first frames after the load.
                auto* layer = car ? car->durtController() : nullptr;
                return Station() && layer && layer->built() && layer->reference && WashFace() &&
                       WashFace()->activeInHierarchy();
            },
            1200);
    }

    // Mud on the body, then the whole visit; false when a step did not come.
    bool Wash() {
        CarBaseController& car = *Car();
        host::Bounds body = car.spriteRenderer()->bounds();
        // Three spots along the middle of the body: on a body 10 units wide they lie at -3.5, 0
        // and 3.5 from its centre.
        for (float fx : {-0.35f, 0.0f, 0.35f})
            car.durtController()->CreateDirt(body.center + Vector3{body.size.x * fx, 0, 0});
        Frames(200);
        Tap(host::UiSystem::ScreenPointOf(*WashFace()));
        SpreyController& station = *Station();
        // Use indexes the station's icons up to 4, so nothing is touched until the five
        // instruments are there and none is busy.
        if (!Until([&] { return station.instruments.size() == 5 && Idle(); }, 300)) return false;
        Frames(80); // the icons grow in
        // Measured again, since `body` dates from before the Wash button was tapped. Scaling the
        // size alone keeps the centre, so the strokes stay a tenth of the body's size inside its
        // edges.
        host::Bounds scrub = car.spriteRenderer()->bounds();
        scrub.size = scrub.size * 0.8f;
        if (!Use(0, app::PointerScript::Rows(scrub, 4))) return false;
        std::vector<Vector2> panes;
        // The panes' rows are joined into one path, so the brush goes over the windows in a single
        // hold. A car without window renderers leaves the path empty, and the brush is then
        // skipped.
        if (host::Transform* windows = car.transform().FindChild("windows"))
            for (host::Transform* pane : windows->children())
                if (auto* glass = pane->object().GetComponent<host::SpriteRenderer>()) {
                    auto rows = app::PointerScript::Rows(glass->bounds(), 3);
                    panes.insert(panes.end(), rows.begin(), rows.end());
                }
        if (!panes.empty() && !Use(2, panes)) return false;
        if (!Use(1, app::PointerScript::Rows(scrub, 2))) return false;
        // An empty path makes these two a short press on the icon, after which Use waits for the
        // tool to finish by itself.
        if (!Use(3, {}) || !Use(4, {})) return false;
        Frames(180); // the sparkles
        Tap(host::UiSystem::ScreenPointOf(station.backButton->object()));
        // Both ends are awaited, the station dropping its car and the car leaving its garage
        // state, so that the next iteration can begin with a car on the road.
        return Until([&] { return !station.car; }, 300) && Until([&] { return !car.InGarage; }, 120);
    }

    long long frames = 0;

private:
    static CarBaseController* Car() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    static SpreyController* Station() {
        for (auto* s : host::FindComponents<SpreyController>())
            if (!s->object().IsTemplate()) return s;
        return nullptr;
    }
    // Returns the button whether or not it can be seen; Open therefore checks separately that it
    // is active.
    static host::SceneObject* WashFace() {
        for (auto* bar : host::FindComponents<ControlButtonsController>(true))
            for (auto& ref : bar->controllButtons)
                if (ref && ref->controllButtonType == ControllButtonType::Wash) return &ref->object();
        return nullptr;
    }
    // These flags are static, shared by the instruments, so one check covers whichever tool is
    // running.
    static bool Idle() { return !Instrument::inProcess() && !Instrument::inAnimation(); }
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 p = host::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h_.Frame(1.0f / 60.0f);
            ++frames;
        }
    }
    // Tests before each step and once after the last, so a limit of 300 allows at most 300 frames,
    // or 5 seconds of game time.
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Tap(Vector2 at) {
        host::Input::Get().Press(at);
        Frames(1);
        host::Input::Get().Release();
        Frames(1);
    }
    // Icon k pressed and held until the tool is in the hand, rubbed along `path`, let go.
    bool Use(int k, const std::vector<Vector2>& path) {
        Vector2 at = ScreenOf(Station()->instrumentIcons[std::size_t(k)]->position());
        host::Input::Get().Press(at);
        // With a path to rub, the finger rests on the icon for 15 frames before it moves; without
        // one a single frame is enough for a tap.
        Frames(path.empty() ? 1 : 15);
        Vector2 last = at;
        for (Vector2 p : path) {
            // Splits the way to the next point into steps of about 14 pixels: 100 pixels give 7
            // steps. At least one step is taken, so close points are still reached and the
            // division below never meets zero.
            int n = std::max(1, int((p - last).Magnitude() / 14));
            for (int i = 1; i <= n; ++i) {
                host::Input::Get().Move(last + (p - last) * (float(i) / float(n)));
                Frames(1);
            }
            last = p;
        }
        host::Input::Get().Release();
        // These frames give the tool time to report itself busy; polled at once, Idle could still
        // be true from before the release.
        Frames(12);
        return Until(Idle, 900);
    }

    host::Host& h_;
};

// Opens the taxi scene once, untimed, then washes the same car in each iteration. Wash lays fresh
// mud at its start, so a later visit has dirt to remove too.
void WashVisit(benchmark::State& state) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-wash-visit";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 0;
    auto h = std::make_unique<host::Host>(o);
    content::Install(*h);
    Visit visit(*h);
    if (!visit.Open()) {
        state.SkipWithError("the taxi scene did not open");
        return;
    }
    long long stepped = 0;
    for (auto _ : state) {
        long long from = visit.frames;
        if (!visit.Wash()) {
            state.SkipWithError("the visit did not finish");
            return;
        }
        stepped += visit.frames - from;
    }
    // The first counter averages the frames over the iterations, the second divides them by the
    // measured time.
    state.counters["frames"] = benchmark::Counter(double(stepped), benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(double(stepped), benchmark::Counter::kIsRate);
}
BENCHMARK(WashVisit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
