// A tuning visit of the shipped taxi, headless and without drawing, by injected fingers: the
// Tuning button, ten colour changes (each leaves its shrinking mask pieces), a tyre change, ten
// stickers on the body and back. The figure is the frames stepped per second of wall time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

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
#include "workshop/CarTuning.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/MainTab.h"
#include "workshop/tuning/Stickers.h"
#include "workshop/tuning/WheelChange.h"

namespace {

using host::Vector2;
using host::Vector3;

// Plays the garage visit as a player would, with one injected finger and real frames. Open must
// succeed before Tune, since the helpers dereference the garage unchecked. A step that does not
// come within its frame limit returns false, so the benchmark can stop instead of hanging.
class Visit {
public:
    explicit Visit(host::Host& h) : h_(h) {}

    bool Open() {
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        h_.scenes().Load(5);
        // The checks run left to right, so `ready()` is asked only once a garage exists. The limit
        // of 1200 frames is 20 seconds of game time.
        return Until([] { return Car() && Garage() && Garage()->ready() && TuningFace(); }, 1200);
    }

    bool Tune() {
        Tap(host::UiSystem::ScreenPointOf(*TuningFace()));
        CarTuning& garage = *Garage();
        if (!Until([&] { return garage.carDesing && garage.carDesing->car; }, 60)) return false;
        if (!OpenTab(0)) return false;
        TuningTab& colours = *garage.tabs[0];
        // The index wraps when the tab holds fewer than ten colours: with four items, the last
        // pass (i = 9) taps item 1.
        for (int i = 0; i < 10; ++i) {
            Tap(ScreenOf(colours.items[std::size_t(i) % colours.items.size()]->transform->position()));
            Frames(18);
        }
        if (!Back() || !OpenTab(1)) return false;
        // The cast is to a reference, so a tab of another type throws here instead of giving null.
        auto& tyres = dynamic_cast<WheelChange&>(*garage.tabs[1]);
        Tap(ScreenOf(tyres.items.back()->transform->position()));
        if (!Until([&] { return !tyres.inProcess; }, 300)) return false;
        if (!Back() || !OpenTab(2)) return false;
        TuningTab& stickers = *garage.tabs[2];
        // Taken once before the drags, so the ten drop points share one fixed centre.
        Vector3 centre = garage.carDesing->body->bounds().center;
        for (int i = 0; i < 10; ++i) {
            Vector2 from =
                ScreenOf(stickers.items[std::size_t(i) % stickers.items.size()]->transform->position());
            // The drops form two rows of five around the centre. Integer division picks the row: i
            // = 7 gives x = 7 % 5 - 2 = 0 and y = 7 / 5 - 0.5 = 0.5.
            Vector2 to = ScreenOf(centre + Vector3{float(i % 5) - 2, float(i / 5) - 0.5f, 0});
            host::Input::Get().Press(from);
            Frames(1);
            // The finger travels in twelve equal steps with a frame after each, and k = 12 lands
            // on the target itself.
            for (int k = 1; k <= 12; ++k) {
                host::Input::Get().Move(from + (to - from) * (float(k) / 12));
                Frames(1);
            }
            Frames(3);
            host::Input::Get().Release();
            Frames(3);
        }
        if (!Back()) return false;
        if (!Until([&] { return MainShown(); }, 120)) return false;
        Tap(host::UiSystem::ScreenPointOf(garage.backButton->object()));
        // Waits until the garage has let the car go, because the next iteration starts again from
        // the Tuning button.
        return Until([&] { return !(garage.carDesing && garage.carDesing->car); }, 120);
    }

    long long frames = 0;

private:
    static CarBaseController* Car() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    static CarTuning* Garage() {
        for (auto* g : host::FindComponents<CarTuning>())
            if (!g->object().IsTemplate()) return g;
        return nullptr;
    }
    static host::SceneObject* TuningFace() {
        for (auto* b : host::FindComponents<ControllButton>(true))
            if (b->controllButtonType == ControllButtonType::Tuning && b->object().activeInHierarchy())
                return &b->object();
        return nullptr;
    }
    // A tab counts as shown once its items have grown to their menu sizes, compared by width
    // within 0.01. An empty tab is never shown, so waiting for one runs into the limit.
    static bool Shown(const TuningTab& tab) {
        if (Garage()->inProcess() || tab.items.empty()) return false;
        for (std::size_t i = 0; i < tab.items.size(); ++i)
            if (std::fabs(tab.items[i]->transform->localScale().x - tab.menuSizes[i].x) > 0.01f) return false;
        return true;
    }
    static bool MainShown() {
        MainTab& main = *Garage()->mainTab;
        return main.currentTab() == nullptr && Shown(main);
    }
    // `k` indexes both the main tab's items and the garage's tabs, so the two lists must keep the
    // same order.
    bool OpenTab(std::size_t k) {
        if (!Until(MainShown, 120)) return false;
        MainTab& main = *Garage()->mainTab;
        Tap(ScreenOf(main.items[k]->transform->position()));
        TuningTab& tab = *Garage()->tabs[k];
        return Until([&] { return main.currentTab() == &tab && Shown(tab); }, 120);
    }
    // Does not wait for the tab to close and always returns true, so it can stand in a chain of
    // conditions. The waiting is left to the OpenTab or MainShown check that follows.
    bool Back() {
        Tap(host::UiSystem::ScreenPointOf(Garage()->backButton->object()));
        return true;
    }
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
    // Tests before stepping, so a condition that already holds costs no frames, and once more
    // after the last frame.
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The frame between press and release lets the game see the finger down before it lifts.
    void Tap(Vector2 at) {
        host::Input::Get().Press(at);
        Frames(1);
        host::Input::Get().Release();
        Frames(1);
    }

    host::Host& h_;
};

// The host and scene are set up once, outside the timed loop, and the same garage is then visited
// again in each iteration.
void TuningVisit(benchmark::State& state) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-tuning-visit";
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
        if (!visit.Tune()) {
            state.SkipWithError("the visit did not finish");
            return;
        }
        // Only the difference is added, which leaves out the frames spent in Open.
        stepped += visit.frames - from;
    }
    // The same total is reported twice: divided by the iterations, and divided by the measured
    // time. With 6000 frames over three visits, `frames` reads 2000.
    state.counters["frames"] = benchmark::Counter(double(stepped), benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(double(stepped), benchmark::Counter::kIsRate);
}
BENCHMARK(TuningVisit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
