#include "content/plane/PlaneContent.h"

#include <memory>
#include <tuple>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/road/RoadContent.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/road/Nature.h"
#include "driving/road/RoadPrefab.h"
#include "missions/plane/PlaneControlls.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kSkyBlue{0.3f, 0.6f, 0.95f, 1};
const host::Vector2 kPlaneSize{6.0f, 3.0f};
const char* const kRedPlane = "Plane/RedCar";
const char* const kFlatPiece = "Plane/Road/Flat";

// The two planes share their shape: only the picture, the dirt and the windows differ.
CarLook Look(const char* drawing, const char* dirt) {
    CarLook look;
    look.engine = "plane engine";
    look.picture = [drawing] { return art::Drawn(std::string(drawing) + " body", drawing, kPlaneSize); };
    // Over the fuselage with a belly below it, so the stars under the plane reach it.
    look.colliderSize = {5.6f, 2.8f};
    look.colliderY = 0.65f;
    look.bodyY = 1.75f; // the drawn wheels stand on the origin
    look.wheelX = 1.08f;
    look.wheelSize = 0.5f;
    look.lightAt = {3.0f, 1.4f};
    look.tuning = false;
    look.dirt = dirt;
    look.dirtArea = {{8, 34},   {40, 38},  {150, 40}, {190, 54}, {198, 62},
                     {190, 76}, {150, 84}, {60, 86},  {20, 80},  {8, 60}}; // fuselage, fin and wings
    look.shine = {{40, 48}, {120, 46}, {170, 50}};
    return look;
}

const CarLook& RedLook() {
    static const CarLook look = [] {
        CarLook l = Look("plane_red", "plane_red");
        l.windows = {
            {50, 50, 12, 12}, {72, 50, 12, 12}, {94, 50, 12, 12}, {116, 50, 12, 12}, {150, 44, 34, 14}};
        l.shine = {{36, 46}, {120, 46}, {170, 50}};
        return l;
    }();
    return look;
}

host::TrailRenderer& Trail(SceneObject& o, float width, float time, int order) {
    auto& trail = o.AddComponent<host::TrailRenderer>();
    trail.startWidth = width;
    trail.endWidth = 0;
    trail.time = time;
    trail.startColor = Color{1, 1, 1, 0.8f};
    trail.endColor = Color{1, 1, 1, 0};
    trail.sortingOrder = order;
    return trail;
}

// A plane: a trigger that flies without gravity, so it sweeps over the road and through the
// barriers and still collects; its trail, spinning propeller with tip trails, roll stars,
// the skeleton with "only plane" and the hidden pilot "CharecterPrefab".
void BuildPlane(SceneObject& root, const CarLook& look) {
    CarParts parts = BeginCar(root, look);
    parts.collider->isTrigger = true;
    parts.body->SetGravityScale(0);
    SceneObject& shell = *parts.shell;

    SceneObject& pilot = Child(shell, "CharecterPrefab", {0.9f, 0.9f, 0});
    pilot.AddComponent<host::SpriteRenderer>().sprite =
        art::Drawn("plane pilot", "plane_pilot", {1.2f, 1.8f});
    pilot.GetComponent<host::SpriteRenderer>()->sortingOrder = 8;
    pilot.SetActive(false);

    host::Vector2 nose = art::OnDrawing({195, 62}, kPlaneSize);
    SceneObject& propeller = Child(shell, "Propeller", {nose.x, nose.y, 0});
    auto& blades = propeller.AddComponent<host::SpriteRenderer>();
    blades.sprite = art::Drawn("plane propeller", "plane_propeller", {0.3f, 1.2f});
    blades.sortingOrder = 6;
    std::vector<host::Ref<host::TrailRenderer>> tips;
    for (float y : {0.55f, -0.55f})
        tips.emplace_back(Trail(Child(propeller, y > 0 ? "TipUp" : "TipDown", {0, y, 0}), 0.04f, 0.15f, 4));

    host::Vector2 tail = art::OnDrawing({12, 58}, kPlaneSize);
    // The widths are the trails' shape; the plane scales them with its speed.
    host::TrailRenderer& trail = Trail(Child(shell, "Trail", {tail.x, tail.y, 0}), 0.3f, 1, 4);

    SceneObject& stars = Child(root, "Stars", {0, 1.5f, 0});
    auto& particles = stars.AddComponent<host::ParticleSystem>();
    particles.playOnStart = false;
    particles.burstCount = 0;
    particles.startColor = Color{1, 0.9f, 0.3f, 1};
    particles.startLifetime = 0.8f;
    particles.startSize = 0.3f;
    particles.maxParticles = 1500; // a roll emits 1330
    particles.sortingOrder = 9;

    auto& skeleton = shell.AddComponent<host::Skeleton>();
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "plane";
    // The car states' animations, and the one the pilot jump plays.
    data->animations = {{"Start driving", 0.5f}, {"driving normal", 1.0f}, {"driving fast", 1.0f},
                        {"Braking", 0.5f},       {"stoped", 1.0f},         {"only plane", 1.0f}};
    data->bones = {"root"};
    skeleton.data = data;
    FinishCar(root, look, parts);

    auto& plane = AddCar<PlaneController>(root, parts);
    plane._carSkeleton = skeleton;
    plane.rigidbody = *parts.body;
    plane.trail = trail;
    plane.propeler = propeller.transform();
    plane.propaler = propeller.transform();
    plane.propelerTrail = tips;
    plane.planePartical = particles;
}

// The two planes under "Cars": the red one waits hidden, the white one flies first.
void BuildVehicle(SceneObject& root) {
    AddSetups(root);
    SceneObject& cars = Child(root, "Cars");
    AddParkedCar(cars.transform(), kRedPlane, "Plane 0");
    AddParkedCar(cars.transform(), plane::Spec().CarTemplate(), "Plane 1");
}

// The white icon `drawing` over a bar button's face.
void FaceIcon(host::Transform* buttons, const std::string& name, const char* drawing) {
    host::Transform* face = buttons ? buttons->FindChild(name) : nullptr;
    if (!face) return;
    SceneObject& o = host::SceneObject::Create("Icon", face);
    auto& rect = o.AddComponent<host::RectTransform>();
    rect.anchorMin = {0.22f, 0.22f};
    rect.anchorMax = {0.78f, 0.78f};
    rect.sizeDelta = {0, 0};
    auto& image = o.AddComponent<host::Image>();
    image.sprite = art::Drawn(std::string(drawing), drawing, {1, 1}, Color::white(), 192);
    image.raycastTarget = false; // presses go to the button
}

// A flat meadow piece with clouds far behind in its scenery: the plane holds its height, so
// its road never sinks away from it.
void BuildFlatPiece(SceneObject& root) {
    const float length = 20;
    RoadPieceLook look;
    look.length = length;
    look.road = art::Colour("road");
    look.ground = art::Colour("grass");
    RoadPrefab& piece = BuildRoadPiece(root, look);
    host::SplineShape& shape = *piece.roadShape;

    SceneObject& scenery = Child(root, "Nature", {0, 0, 0.5f});
    auto& nature = scenery.AddComponent<Nature>();
    nature.intensity = 0.5f;
    for (int i = 0; i < 4; ++i) {
        const float x = -length / 2 + length * (float(i) + 0.5f) / 4;
        SceneObject& cloud = Child(scenery, "Cloud", {x, 7.5f + 1.2f * float(i % 2), 0});
        auto& picture = cloud.AddComponent<host::SpriteRenderer>();
        picture.sprite = art::Drawn("plane cloud", "plane_cloud", {4, 2});
        picture.sortingOrder = -3;
        cloud.SetActive(false);
    }
    piece.nature = nature;
    for (auto [type, name, x] : {std::tuple{RoadItemType::charecter, "CharecterPoint", 0.3f},
                                 std::tuple{RoadItemType::place, "PlacePoint", 0.0f},
                                 std::tuple{RoadItemType::gift, "GiftPoint", -0.3f}}) {
        SceneObject& p = Child(root, name, {x * length, 1, 0});
        piece.placePoints.push_back(PlacePoint{type, p.transform(), shape, false});
    }
    DressRoadPiece(root, piece);
}

// "DurtReferences/plane_red", as the vehicle steps register the white plane's.
void RegisterRedDirt(host::AssetStore& assets) {
    assets.RegisterTemplate("DurtReferences/plane_red", [](SceneObject& root) {
        host::Vector2 size = kPlaneSize;
        host::Texture look =
            host::assets().LoadTexture("art/dirt_plane_red", int(size.x * 100), int(size.y * 100));
        root.AddComponent<host::SpriteRenderer>().sprite =
            host::MakeSprite("dirt plane_red", size, Color::white(), look);
    });
}

} // namespace

namespace plane {

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Plane";
        s.map = GameName::Plane;
        s.car = Look("plane", "plane");
        s.car.windows = {{46, 50, 12, 12},  {66, 50, 12, 12},  {86, 50, 12, 12},
                         {106, 50, 12, 12}, {126, 50, 12, 12}, {150, 44, 34, 14}};
        s.buildCar = [](SceneObject& root) { BuildPlane(root, Spec().car); };
        s.buildVehicle = BuildVehicle;
        s.carName = "Plane 1";
        s.station = false;
        // No downhill: the plane holds its height, and a sinking road would leave it behind.
        s.roadPieces = {kFlatPiece, "Driving/Road/Bumps"};
        s.addPanel = [](SceneObject& main) { AddPlanePanel(main); };
        s.sky = Color{0.55f, 0.8f, 1, 1};
        s.nightSky = Color{0.06f, 0.08f, 0.25f, 1};
        s.viewSize = 10;
        s.puzzle = kSkyBlue;
        s.runnerFirst = true;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

const PanelSpec<PlaneControlls>& Panel() {
    using P = PlaneControlls;
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        "PlaneCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.MotorTurn(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            // Held: the plane climbs, and after 2 s of holding it rolls.
            {T::Action,
             "Loop",
             {0.1f, 0.14f},
             kSkyBlue,
             nullptr,
             false,
             [](P& p, bool on) { p.DeadPetl(on); }},
            {T::Action, "Swing", {0.22f, 0.14f}, {0.95f, 0.55f, 0.2f, 1}, [](P& p) { p.PlaneJump(); }},
            {T::Action, "Pilot", {0.34f, 0.14f}, {0.55f, 0.4f, 0.25f, 1}, [](P& p) { p.JumpFromPlane(); }},
            {T::Help, "Change", {0.1f, 0.34f}, {0.9f, 0.3f, 0.25f, 1}, [](P& p) { p.ChangePlane(); }},
            {T::Wash, "Wash", {0.46f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.PlaneWash(); }},
            NightButton<P>(),
        }};
    return panel;
}

PlaneControlls& AddPlanePanel(SceneObject& main) {
    PlaneControlls& panel = AddVehiclePanel(main, Panel());
    host::Transform* buttons =
        panel.controlButtonsController ? &panel.controlButtonsController->transform() : nullptr;
    FaceIcon(buttons, "Loop", "icon_loop");
    FaceIcon(buttons, "Swing", "icon_swing");
    FaceIcon(buttons, "Pilot", "icon_pilot");
    FaceIcon(buttons, "Change", "icon_swap");
    return panel;
}

} // namespace plane

void InstallPlane(host::Host& host) {
    host.assets().RegisterTemplate(kFlatPiece, BuildFlatPiece); // before the road takes it
    InstallVehicle(host, plane::Spec());
    host.assets().RegisterTemplate(kRedPlane, [](SceneObject& root) { BuildPlane(root, RedLook()); });
    RegisterRedDirt(host.assets());
}

} // namespace content
