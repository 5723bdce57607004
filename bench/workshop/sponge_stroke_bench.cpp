// One sponge stroke on a car-sized dirt layer (600 x 300 pixels) with a 100 x 100 eraser:
// the hit test, up to five bubbles, the erase with its full upload and the particle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "kit/hosts/EmptyMono.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteMask.h"
#include "workshop/DurtController.h"
#include "workshop/wash/Soup.h"

namespace {

void SpongeStroke(benchmark::State& state) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-sponge";
    std::filesystem::remove_all(o.dataDir);
    o.seed = 0;
    auto h = std::make_unique<host::Host>(o);
    h->assets().RegisterTemplate("Bench/SpongeDurtSprite", [](host::SceneObject& root) {
        root.AddComponent<host::SpriteRenderer>();
        root.AddComponent<Durt>();
        root.AddComponent<host::BoxCollider>();
    });
    host::SceneObject& car = host::SceneObject::Create("Car");
    host::SceneObject& body = host::SceneObject::Create("Body", &car.transform());
    body.SetActive(false);
    host::SceneObject::Create("Durt", &body.transform());
    host::SceneObject& area = host::SceneObject::Create("Collider", &body.transform());
    area.tag = "Car";
    auto& box = area.AddComponent<host::BoxCollider>();
    box.size = {6, 3};
    box.isTrigger = true;
    auto& layer = body.AddComponent<DurtController>();
    layer.textureSize = {600, 300};
    layer.referenceSpriteName = "none";
    layer.polygon = box;
    layer.durtSpriteRendererPrefab =
        h->assets().LoadTemplate("Bench/SpongeDurtSprite")->GetComponent<host::SpriteRenderer>();
    body.SetActive(true);
    for (int i = 0; i < 8; ++i)
        h->Frame(1.0f / 60.0f);
    if (!layer.built()) {
        state.SkipWithError("the dirt layer was not built");
        return;
    }

    auto& station = host::SceneObject::Create("Station").AddComponent<EmptyMono>();
    auto& bubble = host::SceneObject::Create("Bubble");
    bubble.AddComponent<EmptyMono>();
    bubble.AddComponent<host::CircleCollider>().radius = 0.2f;
    bubble.AddComponent<host::SpriteRenderer>();
    bubble.SetActive(false);
    auto& mask = host::SceneObject::Create("CleanMask").AddComponent<host::SpriteMask>();
    mask.sprite = host::MakeSprite("eraser", {1, 1}, host::Color::white(),
                                   host::MakeTexture(100, 100, host::Color32(255, 255, 255, 255)));
    host::SceneObject& tool = host::SceneObject::Create("Sponge");
    auto& particles =
        host::SceneObject::Create("Foam", &tool.transform()).AddComponent<host::ParticleSystem>();
    host::SceneObject& icon = host::SceneObject::Create("Icon");
    Soup sponge(tool.transform(), mask.transform(), bubble.transform(), station, nullptr, car.transform(),
                icon.transform(), nullptr, {}, nullptr);
    sponge.Start();
    // A finger held far off (no camera: screen is world): nothing grabs the sponge, and it rubs
    // wherever it is moved.
    host::Input::Get().Press({1000, 1000}, 0);
    h->Frame(1.0f / 60.0f);
    sponge.Update();

    const host::Color32 mud(120, 80, 40, 255);
    auto reset = [&] {
        // The strokes' frame waits end, their bubbles go back, and the layer is muddy again.
        h->Frame(1.0f / 60.0f);
        if (host::Transform* holder = car.transform().FindChild("Bubbles")) {
            std::vector<EmptyMono*> laid;
            for (int i = 0; i < holder->childCount(); ++i)
                if (auto* b = holder->GetChild(i)->object().GetComponent<EmptyMono>()) laid.push_back(b);
            for (auto* b : laid)
                sponge.objectPool()->Destroy("Bubbles", host::Ref<EmptyMono>(*b), 0);
        }
        sponge.ForceHide();
        layer.dirtTexture->Fill(mud);
        layer.Durt->space = 1e6f; // never used up: no fade
    };
    reset();
    const long long emittedBefore = particles.emittedCount();
    long long k = 0;
    for (auto _ : state) {
        if (k % 16 == 0) {
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
        // Back and forth over the body, 0.6 units a stroke.
        float x = -2.0f + 0.6f * float(k % 7);
        float y = -0.8f + 0.8f * float((k / 7) % 3);
        tool.transform().SetPosition({x, y, 0});
        sponge.Update();
        ++k;
    }
    state.SetItemsProcessed(state.iterations());
    // Every step rubbed the car: one particle each.
    state.counters["rubbed"] =
        double(particles.emittedCount() - emittedBefore) / double(std::max<long long>(1, k));
}
BENCHMARK(SpongeStroke);

} // namespace
