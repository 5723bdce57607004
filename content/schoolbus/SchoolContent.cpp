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
const Color kSkin{1, 0.85f, 0.7f, 1};

std::shared_ptr<host::SkeletonData> SkeletonOf(const std::string& name,
                                               std::vector<host::SkeletonAnimation> animations) {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = name;
    data->animations = std::move(animations);
    data->bones = {"root"};
    return data;
}

// A child waiting at the roadside, feet at its origin. Its one drawn child is the head, which
// shows in the bus's window; some look around with their eyes.
void BuildChild(SceneObject& root, Color tint, std::size_t index) {
    Sprite(root, "school child", {0.7f, 1.2f}, tint, host::SpriteShape::Box, 8);
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {0.7f, 1.2f};
    box.offset = {0, 0.6f};
    box.isTrigger = true;
    SceneObject& head = Child(root, "Head", {0, 0.95f, 0});
    auto& face = Sprite(head, "school child head", {0.7f, 0.7f}, kSkin, host::SpriteShape::Circle, 9);
    auto& skeleton = root.AddComponent<host::Skeleton>();
    // "none" lets the school set a child down without a warning.
    skeleton.data = SkeletonOf("school child", {{"idle", 1.0f}, {"none", 1.0f}});
    skeleton.startingAnimation = "idle";
    if (index % 2 == 0) {
        // The eyes sort above the head, which is what shows in the bus's window; their group
        // under the head makes the head the level the re-sort counts from.
        auto& eyes = root.AddComponent<eyeController>();
        eyes.renderer = face;
        SceneObject& group = Child(head, "Eyes");
        for (float x : {-0.15f, 0.15f}) {
            SceneObject& eye = Child(group, "Eye", {x, 0.05f, 0});
            Sprite(eye, "school child eye", {0.12f, 0.12f}, Color{0.1f, 0.1f, 0.1f, 1},
                   host::SpriteShape::Circle, 10);
            eyes.eyes.emplace_back(eye.transform());
        }
    }
}

// The school: its building (child 0), the emitter that cheers a visit (child 1), the spots the
// children are set down at ("Points") and the bus's stop ("Place").
void BuildSchool(SceneObject& root) {
    SceneObject& building = Child(root, "Building", {0, 3, 0});
    Sprite(building, "school", {7, 6}, Color{0.85f, 0.4f, 0.3f, 1}, host::SpriteShape::Box, 2);
    Sprite(Child(building, "Door", {0, -2, 0}), "school door", {1.6f, 2}, Color{0.45f, 0.3f, 0.2f, 1},
           host::SpriteShape::Box, 3);
    SceneObject& emitter = Child(root, "Particle", {0, 6.5f, 0});
    auto& particle = emitter.AddComponent<Particle>();
    particle.sprites = {
        art::Shape("school star", {0.4f, 0.4f}, Color{1, 0.9f, 0.3f, 1}, host::SpriteShape::Circle)};
    particle.sort = 12;
    SceneObject& points = Child(root, "Points");
    for (int i = 0; i < 3; ++i)
        Child(points, "Point " + std::to_string(i), {-1.2f + 1.2f * float(i), 0, 0});
    Child(root, "Place", {2, 0, 0});
}

// Hidden until a party shows it.
void BuildDancer(SceneObject& root) {
    root.SetActive(false);
    Sprite(root, "bus dancer", {0.7f, 1.4f}, kBusYellow, host::SpriteShape::Box, 8);
    Sprite(Child(root, "Head", {0, 1.0f, 0}), "bus dancer head", {0.6f, 0.6f}, kSkin,
           host::SpriteShape::Circle, 9);
}

void BuildPartyParticle(SceneObject& root) {
    Sprite(root, "bus star", {0.4f, 0.4f}, Color{1, 0.95f, 0.3f, 1}, host::SpriteShape::Circle, 12);
}

// The bus: three seats at its side windows ("Points"), the seated children's parent
// ("Friends") and the horn's animation.
void BuildBus(SceneObject& root) {
    const CarLook& look = school::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    SceneObject& seats = Child(shell, "Points");
    for (int i = 0; i < SchoolBus::CarController::SEAT_COUNT; ++i)
        Child(seats, "Seat " + std::to_string(i), {-2.2f + 1.4f * float(i), 0.2f, 0});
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
