#include "content/boat/AquariumContent.h"

#include <algorithm>
#include <string>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/workshop/StationBackButton.h"
#include "missions/boat/ResizeButton.h"
#include "missions/boat/UnderwaterController.h"
#include "missions/boat/WaterFish.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content::boat {

namespace {

// Far below and behind the road, where nothing of the road game ever comes.
const Vector3 kAquariumAt{-300, -200, 0};
// The backdrop as drawn (480 x 270), in world units before it is fitted to the view.
const Vector2 kBackdrop{32, 18};
const Vector2 kDiver{1.6f, 2.1f}; // boat_diver.svg is 120 x 160
const Vector2 kFish{1.5f, 1.0f};  // the fish drawings are 120 x 80
constexpr const char* kFishDrawings[] = {"fish_orange", "fish_blue", "fish_yellow"};
const Color kBubbleBlue{0.55f, 0.8f, 1.0f, 1};
constexpr float kGrowIn = 0.3f; // seconds a new fish takes to reach its size

SceneObject& Drawing(SceneObject& parent, const std::string& name, const char* drawing, Vector2 size,
                     int order, Vector3 at = {}) {
    SceneObject& o = Child(parent, name, at);
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(name, drawing, size);
    r.sortingOrder = order;
    return o;
}

// A rectangle on the underwater canvas at the anchor point `at`.
host::RectTransform& Place(SceneObject& o, Vector2 at, Vector2 size) {
    auto& rect = o.AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = at;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

host::Image& Icon(SceneObject& button, const char* drawing) {
    SceneObject& o = Child(button, "Icon");
    auto& rect = o.AddComponent<host::RectTransform>();
    rect.anchorMin = {0.2f, 0.2f};
    rect.anchorMax = {0.8f, 0.8f};
    rect.sizeDelta = {0, 0};
    auto& image = o.AddComponent<host::Image>();
    image.sprite = art::Drawn(drawing, drawing, {1, 1}, Color::white(), 192);
    image.raycastTarget = false; // presses go to the button under it
    return image;
}

// The underwater controls: a screen canvas laid out like the app's back button's (360 units
// high), so the back button can take that button's size and place.
SceneObject& BuildControls(UnderwaterController& underwater) {
    SceneObject& canvas = art::ScreenCanvas("UnderwaterCanvas", 21, 360);
    host::Ref<UnderwaterController> self(underwater);

    SceneObject& bubbles = Child(canvas, "Bubbles");
    Place(bubbles, {0.9f, 0.2f}, {72, 72});
    art::Picture(bubbles.AddComponent<host::Image>(), "circle", Color{0.2f, 0.6f, 0.95f, 1});
    Icon(bubbles, "icon_bubbles");
    // Held, not clicked: bubbles while the finger stays down. The trigger goes first, as the
    // first pointer handler on the object takes the presses.
    auto& hold = bubbles.AddComponent<host::EventTrigger>();
    hold.pointerDown.Add([self](const host::PointerEvent&) {
        if (self) self->Bubbles(true);
    });
    hold.pointerUp.Add([self](const host::PointerEvent&) {
        if (self) self->Bubbles(false);
    });
    bubbles.AddComponent<host::Button>();

    host::RectTransform& backRect = workshop::AddBackButton(canvas);
    SceneObject& back = backRect.object();
    back.GetComponent<host::Button>()->onClick.Add([self] {
        if (self) self->BackToBolt();
    });
    back.AddComponent<ResizeButton>();

    underwater.backButton = backRect;
    canvas.SetActive(false);
    return canvas;
}

SceneObject& BuildAquarium(UnderwaterController& underwater) {
    SceneObject& root = SceneObject::Create("Aquarium");
    root.transform().SetPosition(kAquariumAt);
    auto& scenery = root.AddComponent<AquariumScenery>();
    SceneObject& backdrop = Drawing(root, "Backdrop", "aquarium_backdrop", kBackdrop, 1);
    scenery.backdrop = *backdrop.GetComponent<host::SpriteRenderer>();
    SceneObject& models = Child(root, "FishKinds");
    for (const char* drawing : kFishDrawings) {
        SceneObject& fish = Drawing(models, drawing, drawing, kFish, 3);
        fish.AddComponent<WaterFish>();
        scenery.fishKinds.emplace_back(fish.transform());
    }
    models.SetActive(false);
    scenery.school = Child(root, "Fish").transform();

    SceneObject& point = Child(root, "Point");
    SceneObject& spawn = Child(root, "SpawnPoint", {0, 8, 0}); // above the view: he sinks into it
    underwater.point = point.transform();
    underwater.spawnPoint = spawn.transform();
    underwater.aquarium = root.transform();
    root.SetActive(false);
    return root;
}

} // namespace

void AquariumScenery::OnEnable() {
    untilNext = 0; // the first fish comes with the view
}

void AquariumScenery::OnFrame() {
    FitBackdrop();
    const float dt = host::Time::deltaTime();
    std::erase_if(swimmers_, [](const Swimmer& s) { return !s.fish; });
    for (Swimmer& s : swimmers_) {
        host::Transform& t = *s.fish;
        Vector3 p = t.position();
        t.SetPosition({p.x + s.speed * dt, p.y, p.z});
        if (s.age < kGrowIn) {
            s.age = std::min(kGrowIn, s.age + dt);
            t.SetLocalScale(Vector3::one() * (s.scale * s.age / kGrowIn));
        }
    }
    if ((untilNext -= dt) > 0) return;
    untilNext = interval;
    AddFish();
}

void AquariumScenery::AddFish() {
    if (fishKinds.empty() || !school || int(swimmers_.size()) >= maxFish) return;
    host::Transform* model = fishKinds[std::size_t(host::Random::Range(0, int(fishKinds.size())))].get();
    if (!model) return;
    // Inside the middle of the view, clear of the floor and the controls.
    const Vector3 centre = transform().position();
    const Vector3 at =
        centre + Vector3{host::Random::Range(-6.0f, 6.0f), host::Random::Range(-2.5f, 3.0f), 0};
    SceneObject& fish = host::Instantiate(model->object(), at, host::Quaternion::Identity(), school.get());
    const bool left = host::Random::Range(0, 2) == 1;
    if (auto* r = fish.GetComponent<host::SpriteRenderer>()) r->flipX = left;
    fish.transform().SetLocalScale(Vector3::zero());
    fish.SetActive(true);
    const float speed = host::Random::Range(0.6f, 1.4f);
    swimmers_.push_back({fish.transform(), left ? -speed : speed, 0, host::Random::Range(0.7f, 1.0f)});
}

void AquariumScenery::FitBackdrop() {
    host::SpriteRenderer* picture = backdrop.get();
    host::Camera* camera = host::Camera::main();
    if (!picture || !camera) return;
    const float high = 2 * camera->orthographicSize;
    const float wide = high * camera->aspect();
    const float scale = std::max(wide / kBackdrop.x, high / kBackdrop.y) * 1.02f;
    picture->transform().SetLocalScale({scale, scale, 1});
}

UnderwaterController& AddAquarium(SceneObject& main) {
    auto& underwater = main.AddComponent<UnderwaterController>();
    BuildAquarium(underwater);
    underwater.ui = BuildControls(underwater).transform();
    return underwater;
}

host::Transform& BuildDiver(SceneObject& boat) {
    // Stands up out of the cabin when he leaves the boat.
    SceneObject& diver = Drawing(boat, "Diver", "boat_diver", kDiver, 6, {-0.3f, 2.6f, 0});
    diver.AddComponent<host::Body>().SetGravityScale(1);
    // First child: the bubbles, rising from his mask.
    SceneObject& bubbles = Child(diver, "Bubbles", {0.35f, 0.55f, 0});
    bubbles.transform().SetSiblingIndex(0);
    bubbles.transform().SetLocalEulerAngles({0, 0, 90}); // the emitter sends along its right axis
    auto& emitter = bubbles.AddComponent<host::ParticleSystem>();
    emitter.startColor = kBubbleBlue;
    emitter.colorOverLifetime = Color{1, 1, 1, 0};
    emitter.startSize = 0.3f;
    emitter.sizeOverLifetime = 1.6f;
    emitter.startSpeed = 1.6f;
    emitter.startLifetime = 1.6f;
    emitter.coneAngle = 40;
    emitter.burstCount = 0; // only counted puffs
    emitter.playOnStart = false;
    emitter.sortingOrder = 7;
    diver.SetActive(false);
    return diver.transform();
}

} // namespace content::boat
