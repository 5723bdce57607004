#include "content/boat/BoatContent.h"

#include <cmath>
#include <tuple>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/boat/AquariumContent.h"
#include "content/road/RoadContent.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/road/Nature.h"
#include "driving/road/RoadPrefab.h"
#include "missions/boat/BoatController.h"
#include "missions/boat/BoatControlls.h"
#include "missions/boat/UnderwaterController.h"
#include "missions/boat/WaveController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/math/AnimationCurve.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace boat {

namespace {

const Color kSeaBlue{0.24f, 0.56f, 0.91f, 1}; // the boats' water, #3d8fe8
const Color kDeepSea{0.12f, 0.34f, 0.66f, 1};
const Color kFoam{0.93f, 0.97f, 1, 1};

// On water with no friction, a force F pushes the boat to about 3F x 0.02 / damping; at 150
// and damping 1 it cruises near 9 units a second, like the cars.
constexpr float kForce = 150;
constexpr float kWaterDamping = 1;

// One boat's look: the hull on the water line, the cabin above it.
CarLook Look(std::string_view drawing, std::string dirt, std::vector<host::Vector2> dirtArea,
             std::vector<host::Rect> windows, std::vector<host::Vector2> shine) {
    CarLook look;
    look.engine = "boat engine";
    const std::string name(drawing);
    look.picture = [name] { return art::Drawn(name + " body", name, {6.4f, 3.2f}); };
    // The origin sits on the water; the drawing's water line (y 86 of 100) meets it.
    look.colliderSize = {6.4f, 2.2f};
    look.colliderY = 1.1f;
    look.bodyY = 1.15f;
    look.wheels = false;
    look.tuning = false;
    look.lightAt = {3.0f, 1.4f};
    look.dirt = std::move(dirt);
    look.dirtArea = std::move(dirtArea);
    look.windows = std::move(windows);
    look.shine = std::move(shine);
    return look;
}

const CarLook& TugLook() {
    static const CarLook look = Look(
        "boat", "boat", {{4, 62}, {50, 62}, {50, 36}, {130, 36}, {130, 62}, {196, 62}, {178, 86}, {20, 86}},
        {{63, 43, 14, 14}, {85, 43, 14, 14}, {107, 43, 14, 14}}, {{56, 40}, {112, 44}, {160, 68}});
    return look;
}

const CarLook& SpeedLook() {
    static const CarLook look =
        Look("boat_speed", "boat_speed",
             {{6, 66}, {70, 66}, {76, 42}, {144, 42}, {146, 66}, {172, 66}, {198, 54}, {181, 86}, {21, 86}},
             {{113, 49, 14, 14}}, {{82, 44}, {160, 52}, {190, 58}});
    return look;
}

const CarLook& YachtLook() {
    static const CarLook look =
        Look("boat_yacht", "boat_yacht",
             {{4, 66}, {60, 65}, {60, 50}, {140, 50}, {140, 63}, {196, 62}, {178, 86}, {20, 86}},
             {{78, 54, 12, 12}, {110, 54, 12, 12}}, {{66, 52}, {130, 22}, {180, 66}});
    return look;
}

void BuildSplash(SceneObject& root) {
    auto& splash = root.AddComponent<host::ParticleSystem>();
    splash.playOnStart = false; // emitted by count at the hit
    splash.startColor = kSeaBlue;
    splash.colorOverLifetime = Color{1, 1, 1, 0};
    splash.startLifetime = 0.5f;
    splash.startSpeed = 3;
    splash.startSize = 0.35f; // a ring of drops round the hit: the copy comes unrotated
    splash.sortingOrder = 8;
}

void BuildWave(SceneObject& root) {
    auto& r = root.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn("water wave", "water_wave", {3.2f, 1.2f});
    r.sortingOrder = 6;
    root.AddComponent<WaveController>();
}

// `captain`: where he sits, on "Body", peeking over the cabin's roof.
void BuildBoat(SceneObject& root, const CarLook& look, host::Vector3 captainAt) {
    CarParts parts = BeginCar(root, look);
    SceneObject& captain = Child(*parts.shell, "Captain", captainAt);
    auto& figure = captain.AddComponent<host::SpriteRenderer>();
    figure.sprite = art::Drawn("boat captain", "boat_captain", {0.8f, 1.0f});
    figure.sortingOrder = 4; // behind the cabin's front
    SceneObject& spray = Child(root, "Spray", {-2.6f, 0.2f, 0});
    auto& drops = spray.AddComponent<host::ParticleSystem>();
    drops.playOnStart = false; // emitted by count while the hull touches
    drops.startColor = kFoam;
    drops.colorOverLifetime = Color{1, 1, 1, 0};
    drops.startLifetime = 0.4f;
    drops.startSpeed = 3;
    drops.coneAngle = 70;
    drops.startSize = 0.18f;
    drops.maxParticles = 400;
    drops.sortingOrder = 7;
    spray.transform().SetEulerAngles({0, 0, 150}); // back and up from the stern
    FinishCar(root, look, parts);
    parts.body->SetLinearDamping(kWaterDamping);

    auto& boat = AddCar<BoatController>(root, parts);
    boat.force = kForce;
    boat.charecterInBoat = captain.transform();
    boat.charecterWithAcua = &BuildDiver(root);
    boat.particleSystem = drops;
    if (SceneObject* splash = host::assets().LoadTemplate("Boat/Splash"))
        boat.waterParticle = splash->GetComponent<host::ParticleSystem>();
}

// The three boats under "Cars", named by their place in the panel's list: the panel takes
// them in reverse, so the last child, the tug "Boat 0", drives first.
void BuildVehicle(SceneObject& root) {
    AddSetups(root);
    SceneObject& cars = Child(root, "Cars");
    for (auto [path, name] : {std::pair{"Boat/Yacht", "Boat 2"}, std::pair{"Boat/Speed", "Boat 1"},
                              std::pair{"Boat/Car", "Boat 0"}})
        AddParkedCar(cars.transform(), path, name);
}

// A piece of sea: the water line the boats glide on (no friction), the deep water under it,
// and buoys and islands that the road shows some of.
void BuildWater(SceneObject& root, bool swell) {
    const float length = 20;
    RoadPieceLook look;
    look.roughness = swell ? RoadRoughnessType::slightlyOffRoad : RoadRoughnessType::straight;
    look.length = length;
    look.road = kSeaBlue;
    look.friction = 0; // the boats glide
    look.roadDepth = 0.8f;
    look.ground = kDeepSea;
    look.groundY = -0.8f;
    if (swell) look.profile = {{0.0f, 0.0f}, {0.25f, 0.3f}, {0.5f, 0.0f}, {0.75f, -0.3f}, {1.0f, 0.0f}};
    RoadPrefab& piece = BuildRoadPiece(root, look);
    host::SplineShape& shape = *piece.roadShape;

    SceneObject& scenery = Child(root, "Nature", {0, 0, 0.5f});
    auto& nature = scenery.AddComponent<Nature>();
    nature.intensity = 0.5f;
    for (auto [name, drawing, x, y, size] :
         {std::tuple{"Buoy", "water_buoy", -6.0f, 0.5f, host::Vector2{0.9f, 1.5f}},
          std::tuple{"Island", "water_island", 2.0f, 2.1f, host::Vector2{6.0f, 3.0f}},
          std::tuple{"Buoy", "water_buoy", 7.0f, 0.5f, host::Vector2{0.9f, 1.5f}},
          std::tuple{"Island", "water_island", -1.0f, 1.9f, host::Vector2{5.0f, 2.5f}}}) {
        SceneObject& element = Child(scenery, name, {x, y, 0});
        auto& r = element.AddComponent<host::SpriteRenderer>();
        r.sprite = art::Drawn(std::string("sea ") + drawing, drawing, size);
        r.sortingOrder = -2;
        element.SetActive(false);
    }
    piece.nature = nature;
    for (auto [type, name, x] : {std::tuple{RoadItemType::charecter, "CharecterPoint", 0.3f},
                                 std::tuple{RoadItemType::place, "PlacePoint", 0.0f},
                                 std::tuple{RoadItemType::gift, "GiftPoint", -0.3f}}) {
        SceneObject& p = Child(root, name, {x * length, 1, 0});
        piece.placePoints.push_back(PlacePoint{type, p.transform(), shape, false});
    }
}

host::Sprite BoatIcon(std::string_view drawing) {
    return host::MakeSprite(std::string(drawing), {1, 1}, Color::white(), art::Drawing(drawing, 192));
}

// A white icon drawn over a bar button, as the shared faces carry theirs.
host::Image& FaceIcon(SceneObject& face, std::string_view drawing) {
    if (host::Transform* old = face.transform().FindChild("Icon")) host::DestroyImmediate(old->object());
    SceneObject& o = Child(face, "Icon");
    auto& rect = o.AddComponent<host::RectTransform>();
    rect.anchorMin = {0.22f, 0.22f};
    rect.anchorMax = {0.78f, 0.78f};
    rect.sizeDelta = {0, 0};
    auto& image = o.AddComponent<host::Image>();
    image.sprite = BoatIcon(drawing);
    image.raycastTarget = false; // presses go to the button under it
    return image;
}

} // namespace

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Boat";
        s.map = GameName::Boat;
        s.car = TugLook();
        s.buildCar = [](SceneObject& root) { BuildBoat(root, TugLook(), {0.2f, 0.75f, 0}); };
        s.buildVehicle = BuildVehicle;
        s.station = false;
        s.roadPieces = {"Boat/Water/Calm", "Boat/Water/Swell"};
        s.addPanel = [](SceneObject& main) { AddBoatPanel(main); };
        s.sky = Color{0.62f, 0.84f, 0.96f, 1};
        s.nightSky = Color{0.05f, 0.1f, 0.26f, 1};
        s.puzzle = kSeaBlue;
        s.viewSize = 10;
        s.runnerFirst = true;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

const PanelSpec<BoatControlls>& Panel() {
    using P = BoatControlls;
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        "BoatCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.MotorTurn(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            {T::Action, "Dive", {0.1f, 0.14f}, {0.15f, 0.45f, 0.85f, 1}, [](P& p) { p.AquaDrowing(); }},
            {T::Action, "Waves", {0.22f, 0.14f}, {0.3f, 0.7f, 0.9f, 1}, [](P& p) { p.CallWawes(); }},
            {T::Help, "Change", {0.1f, 0.34f}, kSeaBlue, [](P& p) { p.ChangeBoat(); }},
            {T::Wash, "Wash", {0.58f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.BoatWashing(); }},
            NightButton<P>(),
        }};
    return panel;
}

BoatControlls& AddBoatPanel(SceneObject& main) {
    BoatControlls& panel = AddVehiclePanel(main, Panel());
    panel.underwaterController = &AddAquarium(main);
    host::Transform& bar = panel.controlButtonsController->transform();
    if (host::Transform* dive = bar.FindChild("Dive")) FaceIcon(dive->object(), "icon_dive");
    if (host::Transform* waves = bar.FindChild("Waves")) FaceIcon(waves->object(), "icon_waves");
    // The change button shows the driven boat, in the panel's list order.
    panel.buttons = {BoatIcon("icon_boat_tug"), BoatIcon("icon_boat_speed"), BoatIcon("icon_boat_yacht")};
    if (host::Transform* change = bar.FindChild("Change")) {
        host::Image& icon = FaceIcon(change->object(), "icon_boat_tug");
        icon.sprite = panel.buttons[0];
        panel.button = icon;
    }
    if (SceneObject* wave = host::assets().LoadTemplate("Boat/Wave"))
        panel.wavePrefab = wave->GetComponent<WaveController>();
    return panel;
}

} // namespace boat

namespace {

// The speedboat's and the yacht's dirty looks, as InstallVehicle registers the tug's.
void RegisterBoatDirt(host::AssetStore& assets, const CarLook& look) {
    const CarLook* table = &look; // the looks live as long as the program
    assets.RegisterTemplate("DurtReferences/" + look.dirt, [table](SceneObject& root) {
        host::Vector2 size = table->picture()->size;
        host::Texture dirty = host::assets().LoadTexture(
            "art/dirt_" + table->dirt, int(std::lround(size.x * 100)), int(std::lround(size.y * 100)));
        root.AddComponent<host::SpriteRenderer>().sprite =
            host::MakeSprite("dirt " + table->dirt, size, Color::white(), dirty);
    });
}

} // namespace

void InstallBoat(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Boat/Splash", boat::BuildSplash);
    assets.RegisterTemplate("Boat/Wave", boat::BuildWave);
    assets.RegisterTemplate("Boat/Water/Calm", [](SceneObject& root) { boat::BuildWater(root, false); });
    assets.RegisterTemplate("Boat/Water/Swell", [](SceneObject& root) { boat::BuildWater(root, true); });
    InstallVehicle(host, boat::Spec());
    assets.RegisterTemplate("Boat/Speed", [](SceneObject& root) {
        boat::BuildBoat(root, boat::SpeedLook(), {0.3f, 0.55f, 0});
    });
    assets.RegisterTemplate("Boat/Yacht", [](SceneObject& root) {
        boat::BuildBoat(root, boat::YachtLook(), {-1.75f, 0.05f, 0});
    });
    RegisterBoatDirt(assets, boat::SpeedLook());
    RegisterBoatDirt(assets, boat::YachtLook());
}

} // namespace content
