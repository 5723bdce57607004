// The cost of drawing texts: a full-screen canvas of labels at 1920 x 1080, plain and with the
// looks the localised texts use (outline, underlay), unchanged from frame to frame or all new.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"

namespace {

// Make builds a host with a camera, a canvas and a grid of labels, and Texts times whole frames of
// that scene. The first argument turns the outline and underlay on, the second rewrites every
// label before each frame. Comparing the four combinations separates the cost of the looks from
// the cost of new text.
constexpr float kFrame = 1.0f / 60;

struct Labels {
    std::unique_ptr<host::Host> host;
    // Not owned: the labels belong to the host's scene, so these pointers are good only while the
    // host lives.
    std::vector<host::RichText*> texts;
};

// 40 labels of menu-like names, half of them Japanese.
Labels Make(bool looks) {
    Labels s;
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-text";
    std::filesystem::remove_all(o.dataDir);
    s.host = std::make_unique<host::Host>(o);
    host::Screen::SetSize(1920, 1080);
    auto& cam = host::SceneObject::Create("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<host::Camera>();
    auto& canvas = host::SceneObject::Create("Canvas").AddComponent<host::Canvas>();
    const char* names[] = {"Ambulance", "救急車",   "Fire Engine", "消防車",
                           "Taxi",      "タクシー", "Police",      "パトカー"};
    for (int i = 0; i < 40; ++i) {
        auto& label = host::SceneObject::Create("label", &canvas.transform());
        // Five columns 360 apart and eight rows 120 apart, centred on the anchor: x runs from -720
        // to 720 and y from -420 to 420. Label 7 is in column 2, row 1, at (0, -300).
        label.AddComponent<host::RectTransform>().SetAnchoredPosition(
            {float(i % 5) * 360 - 720, float(i / 5) * 120 - 420});
        auto& t = label.AddComponent<host::RichText>();
        t.text = names[i % 8];
        t.fontSize = 40;
        t.bold = true;
        if (looks) {
            t.outlineWidth = 0.1f;
            t.outlineColor = host::Color(0.02f, 0.04f, 0.16f, 1);
            t.underlay = true;
            t.underlayDilate = 1;
        }
        s.texts.push_back(&t);
    }
    // Graphics is requested before the first frame, so that frame already draws and its first-time
    // work stays outside the timing.
    host::Graphics::Get();
    s.host->Frame(kFrame);
    return s;
}

void Texts(benchmark::State& state) {
    Labels s = Make(state.range(0) != 0);
    const bool changing = state.range(1) != 0;
    // Runs on across labels and frames, so no string repeats: the first frame shows 0 to 39, the
    // next 40 to 79. From the 26th frame on, the texts have four digits or more.
    int n = 0;
    for (auto _ : state) {
        // The new strings are made inside the timed loop, so formatting them is part of the
        // measured frame.
        if (changing)
            for (auto* t : s.texts)
                t->text = std::to_string(n++); // a counter: every text new each frame
        s.host->Frame(kFrame);
    }
    state.SetLabel(std::string(state.range(0) ? "outline and underlay" : "plain") +
                   (changing ? ", all new each frame" : ", unchanged"));
}
BENCHMARK(Texts)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
