/*
 * Builds the suitcase-packing scene for either season; the winter flag selects the backdrop, the
 * moving scenery, the sky colour and the order of the items. Templates are registered first, then
 * the camera, scenery and suitcase are built, and the SummerWinterGame component is given its
 * packing point, spots, sprites and prefabs along the way. Two small components animate by
 * themselves each frame: one plays the packing burst, the other keeps snow or clouds moving.
 * Neither of them reads the game's state.
 */
#include "content/airport/PrologueContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "airport/SummerWinterGame.h"
#include "content/Builders.h"
#include "content/art/Art.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "shell/ResponsiveCamera.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

constexpr const char* kItem = "Prologue/Item";
constexpr const char* kPack = "Prologue/Pack";
// Sprite and collider share this size, so an item can be grabbed anywhere on its square.
const Vector2 kItemSize{2.2f, 2.2f};

// The stars of the packing effect fly apart and fade.
class PackBurst : public host::Component {
public:
    // Progress k goes from 0 to 1 over 0.8 seconds while the scale grows from 0.5 to 1.8 and alpha
    // falls to 0. At 0.4 seconds k is 0.5, the scale 1.15 and alpha 0.5. The clamps hold the end
    // state after that, so the stars stay invisible; the object is not removed here.
    void OnFrame() override {
        t_ += host::Time::deltaTime();
        float k = t_ / kLength;
        transform().SetLocalScale(Vector3{1, 1, 1} * (0.5f + 1.3f * std::min(k, 1.0f)));
        for (auto* r : object().GetComponentsInChildren<host::SpriteRenderer>())
            r->color.a = std::max(0.0f, 1 - k);
    }

private:
    static constexpr float kLength = 0.8f;
    // Seconds since this instance began. It is not reset, so each burst needs a new instance.
    float t_ = 0;
};

// Snowflakes fall, clouds sail: each child moves at `velocity` and wraps inside `box`.
class Drift : public host::Component {
public:
    // In local units per second, the same for every child.
    Vector3 velocity;
    // Full width and height around this object's origin, so children range over x -12 to 12 and y
    // -7 to 7.
    Vector2 box{24, 14};
    void OnFrame() override {
        const float dt = host::Time::deltaTime();
        // Only direct children are moved; whatever hangs below them travels along.
        for (int i = 0; i < transform().childCount(); ++i) {
            host::Transform* c = transform().GetChild(i);
            Vector3 p = c->localPosition() + velocity * dt;
            // Shifting by the whole box keeps the overshoot, so the spacing between children
            // survives: a flake at y -7.01 returns at 6.99. Only the bottom and right edges are
            // tested, which suits downward and rightward motion; a velocity to the left or upwards
            // would need the opposite tests.
            if (p.y < -box.y / 2) p.y += box.y;
            if (p.x > box.x / 2) p.x -= box.x;
            c->SetLocalPosition(p);
        }
    }
};

// The drawing's key also serves as the sprite's name.
struct Item {
    const char* drawing;
    bool winter;
};

// Pool orders: each full turn takes two of the other season and one of this one, so both
// worlds play three turns and leave one item of their own season, too few for a fourth.
const std::vector<Item>& Pool(bool winter) {
    // Read in threes, the first three groups hold two summer items and one winter item each, and
    // the last three items are all winter. The other list mirrors this with the same twelve
    // drawings, so the order must be kept when an item is swapped.
    static const std::vector<Item> swiss = {
        {"prologue_sunglasses", false}, {"prologue_scarf", true},    {"prologue_swimsuit", false},
        {"prologue_flip_flops", false}, {"prologue_mittens", true},  {"prologue_beach_ball", false},
        {"prologue_wool_hat", true},    {"prologue_sun_hat", false}, {"prologue_sunscreen", false},
        {"prologue_skis", true},        {"prologue_jacket", true},   {"prologue_boots", true},
    };
    static const std::vector<Item> maldives = {
        {"prologue_scarf", true},       {"prologue_sunglasses", false}, {"prologue_mittens", true},
        {"prologue_wool_hat", true},    {"prologue_swimsuit", false},   {"prologue_skis", true},
        {"prologue_jacket", true},      {"prologue_flip_flops", false}, {"prologue_boots", true},
        {"prologue_beach_ball", false}, {"prologue_sun_hat", false},    {"prologue_sunscreen", false},
    };
    return winter ? swiss : maldives;
}

// Must run before the scene loads either key; the builder does this as its first step.
void RegisterTemplates() {
    host::AssetStore& assets = host::Host::Current().assets();
    assets.RegisterTemplate(kItem, [](SceneObject& o) {
        o.AddComponent<host::SpriteRenderer>().sortingOrder = 0;
        o.AddComponent<host::BoxCollider>().size = kItemSize;
    });
    assets.RegisterTemplate(kPack, [](SceneObject& o) {
        const Color gold{1, 0.85f, 0.2f, 1};
        for (int i = 0; i < 6; ++i) {
            // The step is a sixth of a circle in radians, so six stars form an even ring of radius
            // 1.4. Star 1 sits at about (0.7, 1.21).
            float a = float(i) * 1.0472f;
            art::PaintPicture(
                Child(o, "Star" + std::to_string(i), {1.4f * std::cos(a), 1.4f * std::sin(a), 0}), "star",
                {0.8f, 0.8f}, gold, 20);
        }
        art::PaintPicture(Child(o, "Spark"), "star", {1.3f, 1.3f}, Color::white(), 21);
        // It looks up the renderers below it every frame, so further stars added here would fade
        // without more wiring.
        o.AddComponent<PackBurst>();
    });
}

// Clouds at -15 pass behind the suitcase at -5, while flakes at -2 fall in front of it and the
// pads but behind the items at 0.
void BuildScenery(SceneObject& root, bool winter) {
    SceneObject& backdrop = Child(root, "Backdrop", {0, 0, 5});
    auto& r = backdrop.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(winter ? "PrologueAlps" : "PrologueBeach",
                          winter ? "prologue_alps" : "prologue_beach", {24, 13.5f}, Color::white(), 720);
    r.sortingOrder = -20;

    SceneObject& drift = Child(root, winter ? "Snow" : "Clouds", {0, 0, 4});
    auto& d = drift.AddComponent<Drift>();
    if (winter) {
        d.velocity = {0.3f, -0.9f, 0};
        for (int i = 0; i < 28; ++i) {
            // The remainders scatter the flakes without random numbers, so the layout is the same
            // on each build and starts inside the Drift box. Flake 1 gets 37 % 24 = 13 and 53 % 14
            // = 11, which puts it at (1, 4).
            Vector3 at{-12 + float((i * 37) % 24), -7 + float((i * 53) % 14), 0};
            float s = 0.12f + 0.06f * float(i % 3);
            art::Paint(Child(drift, "Flake" + std::to_string(i), at), "Flake", {s, s}, Color::white(), -2,
                       host::SpriteShape::Circle);
        }
    } else {
        // With no vertical speed only the right edge matters: the cloud at x 7 reaches 12 after
        // 12.5 seconds and comes back at -12.
        d.velocity = {0.4f, 0, 0};
        const Vector3 at[] = {{-8, 5.2f, 0}, {-1, 4.6f, 0}, {7, 5.4f, 0}};
        for (int i = 0; i < 3; ++i) {
            // An empty parent, so Drift moves and wraps both puffs as one cloud.
            SceneObject& cloud = Child(drift, "Cloud" + std::to_string(i), at[i]);
            art::Paint(Child(cloud, "Puff0", {-0.6f, 0, 0}), "CloudPuff", {1.6f, 0.9f}, Color::white(), -15,
                       host::SpriteShape::Circle);
            art::Paint(Child(cloud, "Puff1", {0.5f, 0.2f, 0}), "CloudPuffBig", {1.9f, 1.2f}, Color::white(),
                       -15, host::SpriteShape::Circle);
        }
    }
}

} // namespace

namespace airport {

void BuildPrologueScene(bool winter) {
    RegisterTemplates();
    SceneObject& root = SceneObject::Create(winter ? "Airport_Switzerland" : "Airport_Maldives");
    SceneObject& cam = Child(root, "Main Camera", {0, 0, -10});
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<host::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = winter ? Color{0.74f, 0.86f, 0.96f, 1} : Color{0.56f, 0.85f, 0.96f, 1};
    auto& aspect = cam.AddComponent<Airplane::CameraAspect>();
    aspect.camera = camera;
    aspect.SetViewSize(9);

    BuildScenery(root, winter);

    SceneObject& gameObject = Child(root, "SummerWinterGame");
    auto& game = gameObject.AddComponent<SummerWinterGame>();
    game.GameTypeWinter = winter;

    SceneObject& suitcase = Child(root, "Suitcase", {0, -2.4f, 1});
    art::Paint(suitcase, "SuitcaseShadow", {7, 0.8f}, Color{0, 0, 0, 0.18f}, -6, host::SpriteShape::Circle);
    SceneObject& picture = Child(suitcase, "Case", {0, 0.4f, 0});
    picture.AddComponent<host::SpriteRenderer>().sprite =
        art::Drawn("PrologueSuitcase", "prologue_suitcase", {6.4f, 4.5f}, Color::white(), 360);
    picture.GetComponent<host::SpriteRenderer>()->sortingOrder = -5;
    // The offsets add up to (0, -2.6, 0) under the root: z -1 cancels the suitcase's 1, which puts
    // the point in the same plane as the spots.
    game.point = Child(suitcase, "SuitcasePoint", {0, -0.2f, -1}).transform();

    // Far enough from the suitcase that the drag engine's reach of 5 units never covers a spot.
    const Vector3 spots[] = {{-6.5f, 2.6f, 0}, {0, 3.4f, 0}, {6.5f, 2.6f, 0}};
    // From the packing point the middle spot is 6 units away and the outer ones about 8.3, so the
    // middle one decides how far the suitcase or the spots may move.
    SceneObject& spotsRoot = Child(root, "Spots");
    for (int i = 0; i < 3; ++i) {
        SceneObject& spot = Child(spotsRoot, "Spot" + std::to_string(i), spots[i]);
        art::Paint(Child(spot, "Pad", {0, 0, 1}), "SpotPad", {2.8f, 2.8f}, Color{1, 1, 1, 0.55f}, -3,
                   host::SpriteShape::Circle);
        game.places.push_back(spot.transform());
    }

    // Appended in pool order, since the mix of seasons per turn depends on it.
    for (const Item& item : Pool(winter))
        game.sprites.push_back({art::Drawn(item.drawing, item.drawing, kItemSize), item.winter});

    host::AssetStore& assets = host::Host::Current().assets();
    // A template that fails to load leaves its field unset, and the rest of the scene is still
    // built.
    if (SceneObject* t = assets.LoadTemplate(kItem))
        game.drugablePrefab = t->GetComponent<host::SpriteRenderer>();
    if (SceneObject* t = assets.LoadTemplate(kPack)) game.effect = t->transform();

    SceneObject::Create("Back_1", &root.transform()).tag = "SceneType";
}

} // namespace airport

} // namespace content
