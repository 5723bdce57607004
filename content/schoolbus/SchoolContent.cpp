#include "content/schoolbus/SchoolContent.h"

#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "kit/particles/Particle.h"
#include "kit/utility/LoadTransform.h"
#include "kit/utility/eyeController.h"
#include "missions/schoolbus/BusControlls.h"
#include "missions/schoolbus/CarController.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kBusYellow{1.0f, 0.7f, 0.06f, 1};

std::shared_ptr<host::SkeletonData> SkeletonOf(const std::string& name,
                                               std::vector<host::SkeletonAnimation> animations) {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = name;
    data->animations = std::move(animations);
    data->bones = {"root"};
    return data;
}

// The children's drawings: a body with its lower half left empty, so the feet stand at the
// picture's centre, and a head of its own. By index: the kid in the raincoat, the girl, the boy.
constexpr int kChildDrawing[] = {3, 1, 2};
const host::Vector2 kChildSize{0.6f, 1.8f};
constexpr float kHeadSize = 0.9f;
// The chin just over the body's top, which is 0.87 above the feet.
constexpr float kHeadY = 1.17f;

// A child waiting at the roadside, feet at its origin on the road. Its one drawn child is the
// head, which shows in the bus's window; some look around with their eyes.
void BuildChild(SceneObject& root, Color, std::size_t index) {
    const std::string n = std::to_string(kChildDrawing[index % std::size(kChildDrawing)]);
    auto& body = root.AddComponent<host::SpriteRenderer>();
    body.sprite = art::Drawn("school child " + n, "school_child_" + n, kChildSize);
    body.sortingOrder = 8;
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {kChildSize.x, kHeadY + kHeadSize / 2};
    box.offset = {0, box.size.y / 2};
    box.isTrigger = true;
    SceneObject& head = Child(root, "Head", {0, kHeadY, 0});
    auto& face = head.AddComponent<host::SpriteRenderer>();
    face.sprite = art::Drawn("school child head " + n, "school_child_" + n + "_head", {kHeadSize, kHeadSize});
    face.sortingOrder = 9;
    auto& skeleton = root.AddComponent<host::Skeleton>();
    // "none" lets the school set a child down without a warning.
    skeleton.data = SkeletonOf("school child", {{"idle", 1.0f}, {"none", 1.0f}});
    skeleton.startingAnimation = "idle";
    if (index % 2 == 0) {
        // The pupils lie over the drawn ones and wander a little; their group under the head
        // makes the head the level the re-sort counts from. The group is small so that the
        // wander stays inside the eyes.
        auto& eyes = root.AddComponent<eyeController>();
        eyes.renderer = face;
        constexpr float kGroup = 0.25f;
        const float drawnLower = n == "3" ? 2.0f / 80 * kHeadSize : 0; // this head's eyes sit 2 px lower
        SceneObject& group = Child(head, "Eyes", {0, -drawnLower, 0});
        group.transform().SetLocalScale({kGroup, kGroup, 1});
        SceneObject& pupils = Child(group, "Pupils");
        auto& look = pupils.AddComponent<host::SpriteRenderer>();
        look.sprite =
            art::Drawn("school child pupils", "school_child_eyes", {kHeadSize / kGroup, kHeadSize / kGroup});
        look.sortingOrder = 10;
        eyes.eyes.emplace_back(pupils.transform());
    }
}

// The school: its building (child 0), the emitter that cheers a visit (child 1), the spots the
// children are set down at ("Points") and the bus's stop ("Place").
void BuildSchool(SceneObject& root) {
    // Behind the children it is given (their bodies keep the seat's order -5, their heads -3),
    // with its foot on the road.
    SceneObject& building = Child(root, "Building", {0, 3.4f, 0});
    auto& picture = building.AddComponent<host::SpriteRenderer>();
    picture.sprite = art::Drawn("school", "school_building", {9.2f, 6.9f});
    picture.sortingOrder = -8;
    SceneObject& emitter = Child(root, "Particle", {0, 6.5f, 0});
    auto& particle = emitter.AddComponent<Particle>();
    particle.sprites = {
        art::Shape("school star", {0.4f, 0.4f}, Color{1, 0.9f, 0.3f, 1}, host::SpriteShape::Circle)};
    particle.sort = 12;
    SceneObject& points = Child(root, "Points");
    // Ahead of the bus's nose as it stands there, where the camera that follows it shows them,
    // on the far edge of the road: they keep the seat's order, which the road draws over.
    for (int i = 0; i < 3; ++i)
        Child(points, "Point " + std::to_string(i), {2.8f + 0.8f * float(i), 0.5f, 0});
    Child(root, "Place", {2, 0, 0});
}

// Hidden until a party shows it.
void BuildDancer(SceneObject& root) {
    root.SetActive(false);
    auto& r = root.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn("bus dancer", "school_dancer", {1.0f, 1.6f});
    r.sortingOrder = 8;
}

void BuildPartyParticle(SceneObject& root) {
    Sprite(root, "bus star", {0.4f, 0.4f}, Color{1, 0.95f, 0.3f, 1}, host::SpriteShape::Circle, 12);
}

// The seats: under the second to fourth side windows of the drawing (200 x 100 at 7 x 3.4
// units), low enough that a seated child's head, at 0.8 of its size, fills the window.
constexpr float kSeatX[] = {-1.47f, -0.35f, 0.77f};
constexpr float kSeatY = 0.476f - 0.8f * kHeadY;

// The bus: three seats at its side windows ("Points"), the seated children's parent
// ("Friends") and the horn's animation.
void BuildBus(SceneObject& root) {
    const CarLook& look = school::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    SceneObject& seats = Child(shell, "Points");
    for (int i = 0; i < SchoolBus::CarController::SEAT_COUNT; ++i)
        Child(seats, "Seat " + std::to_string(i), {kSeatX[i], kSeatY, 0});
    Child(shell, "Friends");
    SceneObject& horn = Child(shell, "Signal", {2.6f, 0.6f, 0});
    auto& animator = horn.AddComponent<host::SpriteAnimator>();
    animator.states = {{"idle", 1, true}, {"signal", 0.6f, false}};
    animator.transitions = {{"", "signal", "signal", {}, false}, {"signal", "idle", "", {}, true}};
    FinishCar(root, look, parts);

    auto& car = AddCar<SchoolBus::CarController>(root, parts);
    car.signal = animator;
    if (SceneObject* particle = host::assets().LoadTemplate("Bus/PartyParticle"))
        car.partyParticle = particle->transform();
    car.denceMusic = sound::Clip("DanceMusic");
}

// The bus's set-up: the parked bus and the loaders of its dancers.
void BuildVehicle(SceneObject& root) {
    SceneObject* bus = AddVehicleSetup(root, school::Spec());
    auto* car = bus ? bus->GetComponent<SchoolBus::CarController>() : nullptr;
    AddPartyDancers(root, car, "Bus/Dancer");
}

} // namespace

namespace school {

const PanelSpec<SchoolBus::BusControlls>& Panel() {
    using P = SchoolBus::BusControlls;
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        "BusCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.TurnMotor(on); }),
            CallButton<P>(),
            {T::Action, "Passenger", {0.1f, 0.14f}, kBusYellow, [](P& p) { p.AddCharecterOrPlace(); }},
            {T::Horn, "Horn", {0.22f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, [](P& p) { p.Horn(); }},
            {T::Dance, "Dance", {0.34f, 0.14f}, {0.85f, 0.3f, 0.75f, 1}, [](P& p) { p.Music(); }},
            WashButton<P>(),
            TuningButton<P>(),
            NightButton<P>(),
            JumpButton<P>(),
        }};
    return panel;
}

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Bus";
        s.map = GameName::Bus;
        s.car.engine = "bus engine";
        s.car.picture = [] { return art::Drawn("school bus body", art::Vehicle(6).drawing, {7.0f, 3.4f}); };
        s.car.colliderSize = {7.0f, 3.6f};
        s.car.colliderY = 2.2f;
        s.car.bodyY = 2.3f;
        s.car.wheelX = 2.3f;
        s.car.lightAt = {3.6f, 1.6f};
        s.car.tuningName = "Bus";
        s.car.dirt = "school_bus";
        s.car.dirtArea = {{5, 94}, {5, 16}, {180, 14}, {188, 22}, {195, 56}, {195, 94}}; // the whole body
        s.car.windows = {
            {14, 24, 24, 24}, {46, 24, 24, 24}, {78, 24, 24, 24}, {110, 24, 24, 24}, {164, 24, 22, 26}};
        s.car.shine = {{24, 66}, {90, 16}, {130, 84}, {190, 60}};
        s.buildCar = BuildBus;
        s.buildVehicle = BuildVehicle;
        s.carName = "Bus";
        s.charecters = {
            {"Kid", {0.2f, 0.7f, 0.3f, 1}}, {"Girl", {0.9f, 0.5f, 0.7f, 1}}, {"Boy", {0.3f, 0.5f, 0.9f, 1}}};
        s.buildCharecter = BuildChild;
        s.place = "Bus/School";
        s.buildPlace = BuildSchool;
        s.addPanel = [](SceneObject& main) { AddVehiclePanel(main, Panel()); };
        s.sky = Color{0.6f, 0.83f, 0.97f, 1};
        s.viewSize = 10;
        s.puzzle = kBusYellow;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

} // namespace school

void InstallSchoolBus(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Bus/PartyParticle", BuildPartyParticle);
    assets.RegisterTemplate("Bus/Dancer", BuildDancer);
    InstallVehicle(host, school::Spec());
}

} // namespace content
