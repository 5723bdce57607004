// The sponge's erase on a car-sized dirt layer (600 x 300 pixels) with a 100 x 100 brush:
// one call per stroke step, a full upload included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "workshop/DurtController.h"

namespace {

// Builds one dirt layer in a host, lets it set itself up over a few frames, then times
// ClearTexture calls that step the brush across it. The layer is covered with mud again at
// intervals, off the clock, so the strokes keep finding dirt to remove.
void DirtErase(benchmark::State& state) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-workshop";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 0;
    auto h = std::make_unique<host::Host>(o);
    h->assets().RegisterTemplate("Bench/DurtSprite", [](host::SceneObject& root) {
        root.AddComponent<host::SpriteRenderer>();
        root.AddComponent<Durt>();
        root.AddComponent<host::BoxCollider>();
    });
    host::SceneObject& body = host::SceneObject::Create("Body");
    // Kept inactive while the child, the controller and its fields are put in place, so the
    // controller is fully configured when the body is activated.
    body.SetActive(false);
    host::SceneObject::Create("Durt", &body.transform());
    auto& layer = body.AddComponent<DurtController>();
    layer.textureSize = {600, 300};
    layer.referenceSpriteName = "none";
    // The template must be registered before this load, because the controller takes its sprite
    // renderer from it.
    layer.durtSpriteRendererPrefab =
        h->assets().LoadTemplate("Bench/DurtSprite")->GetComponent<host::SpriteRenderer>();
    body.SetActive(true);
    for (int i = 0; i < 8; ++i)
        h->Frame(1.0f / 60.0f);
    if (!layer.built()) {
        state.SkipWithError("the dirt layer was not built");
        return;
    }
    host::Texture brush = host::MakeTexture(100, 100, host::Color32(255, 255, 255, 255));
    const host::Color32 mud(120, 80, 40, 255);
    long long k = 0;
    for (auto _ : state) {
        // True at k = 0 as well, so the first stroke also meets a full layer.
        if (k % 16 == 0) {
            state.PauseTiming();
            layer.dirtTexture->Fill(mud);
            state.ResumeTiming();
        }
        // x steps through six values from -2.5 to 2.5, and y moves on after each six: k = 8 gives
        // (-0.5, 0). The pattern repeats after 18 strokes, longer than the 16 between refills, so
        // no position comes up twice on one coat of mud.
        float x = -2.5f + float(k % 6);
        float y = -1.0f + float((k / 6) % 3);
        layer.ClearTexture(nullptr, {x, y, 0}, brush, layer.Durt);
        ++k;
    }
    // Counts brush pixels, 10,000 per call, so the reported rate is in pixels, not strokes.
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(DirtErase);

} // namespace

BENCHMARK_MAIN();
