#include "content/ambulance/AmbulanceContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/FigureSkeletons.h"
#include "kit/particles/Particle.h"
#include "missions/ambulance/AmbulanceControlls.h"
#include "missions/ambulance/CarController.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kAmbulanceWhite{0.96f, 0.96f, 0.98f, 1};
const Color kMedicRed{0.9f, 0.15f, 0.15f, 1};

std::shared_ptr<host::SkeletonData> Skeleton(const std::string& name,
                                             std::vector<host::SkeletonAnimation> animations) {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = name;
    data->animations = std::move(animations);
    data->bones = {"root"};
    return data;
}

// A patient lying at the roadside, feet at its origin. With `point` the doctors run to a
// spot beside the patient instead of the patient itself.
void BuildPatient(SceneObject& root, Color tint, bool point) {
    Sprite(root, "patient", {1.6f, 0.6f}, tint, host::SpriteShape::Box, 8);
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {1.6f, 0.6f};
    box.offset = {0, 0.3f};
    box.isTrigger = true;
    SceneObject& head = Child(root, "Head", {-1.0f, 0.3f, 0});
    Sprite(head, "patient head", {0.6f, 0.6f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 9);
    auto& skeleton = root.AddComponent<host::Skeleton>();
    skeleton.data = Skeleton("patient", {{"lying", 1.0f}, {"carried", 0.8f}});
    skeleton.startingAnimation = "lying";
    if (point) Child(root, "Point", {-1.5f, 0, 0});
}

// A hospital: the doctors' target inside (first child) and the emitter that celebrates a
// delivery (second child).
void BuildHospital(SceneObject& root) {
    SceneObject& building = Child(root, "Building", {0, 3, 0});
    Sprite(building, "hospital", {6, 6}, kAmbulanceWhite, host::SpriteShape::Box, 2);
    SceneObject& door = Child(building, "Door", {0, -2, 0});
    Sprite(door, "hospital door", {1.6f, 2}, Color{0.4f, 0.6f, 0.9f, 1}, host::SpriteShape::Box, 3);
    SceneObject& cross = Child(building, "Cross", {0, 1.8f, 0});
    Sprite(cross, "hospital cross h", {1.6f, 0.5f}, kMedicRed, host::SpriteShape::Box, 3);
    Sprite(Child(cross, "Upright"), "hospital cross v", {0.5f, 1.6f}, kMedicRed, host::SpriteShape::Box, 4);
    // The order of these two children is what the ambulance reads.
    Child(root, "Inside", {0, 1, 0}).transform().SetSiblingIndex(0);
    SceneObject& emitter = Child(root, "Particle", {0, 6.5f, 0});
    emitter.transform().SetSiblingIndex(1);
    auto& particle = emitter.AddComponent<Particle>();
    particle.sprites = {content::art::Shape("hospital star", {0.4f, 0.4f}, Color{1, 0.9f, 0.3f, 1},
                                            host::SpriteShape::Circle)};
    particle.sort = 12;
}

// The ambulance: the car skeleton with "out of car", the doctors (hidden, carry point as
// first child), the flasher with its light and the driver seated in the body.
void BuildAmbulance(SceneObject& root) {
    const CarLook& look = ambulance::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    // The drawing has the cross, the band, the windows and the roof light.
    Child(shell, "Stripe", {0, -0.4f, 0});
    Child(shell, "Window", {1.6f, 0.6f, 0});
    SceneObject& driver = Child(shell, "Driver", {2.0f, 0.0f, 0}); // in the cab's window
    Sprite(driver, "driver", {0.6f, 0.6f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 7);
    auto& skeleton = shell.AddComponent<host::Skeleton>();
    skeleton.data = Skeleton("ambulance", {{"idle", 1.0f}, {"drive", 1.0f}, {"out of car", 0.8f}});

    // On the drawing's roof light.
    SceneObject& flasher = Child(shell, "Flasher", {-1.63f, 1.25f, 0});
    SceneObject& blink = Child(flasher, "Light", {0, 0.3f, 0});
    Sprite(blink, "siren light", {0.8f, 0.5f}, Color{0.2f, 0.4f, 1, 0.9f}, host::SpriteShape::Circle, 7);
    blink.SetActive(false);

    SceneObject& doctorsObject = Child(root, "Doctors", {0, 2, 0});
    Sprite(doctorsObject, "doctors", {1.6f, 1.8f}, Color{0.35f, 0.75f, 0.55f, 1}, host::SpriteShape::Box, 9);
    Child(doctorsObject, "Carry", {0, 1.1f, 0});
    auto& doctors = doctorsObject.AddComponent<host::Skeleton>();
    auto doctorsData = Skeleton("doctors", {{"runing to patient", 0.6f}, {"runing to car", 0.6f}});
    // Running legs under the pair of coats.
    content::AddLimbs(*doctorsData, "doctor leg", {-0.45f, -0.6f}, {0.45f, -0.6f}, {0.3f, 0.6f},
                      Color{0.2f, 0.3f, 0.5f, 1}, {{"runing to patient", 35}, {"runing to car", 35}});
    doctors.data = doctorsData;
    doctors.sortingOrder = 8;
    doctors.startingLoop = true;
    doctorsObject.SetActive(false);
    FinishCar(root, look, parts);

    auto& car = AddCar<Ambulance::CarController>(root, parts);
    car._carSkeleton = skeleton;
    car._flasher = flasher;
    car._carCharecters = {driver.transform()};
    car.doctors = doctors;
}

} // namespace

namespace ambulance {

const PanelSpec<Ambulance::AmbulanceControlls>& Panel() {
    using P = Ambulance::AmbulanceControlls;
    using T = ControllButtonType;
    // Both order buttons are Action buttons: a mode that hides the orders hides both.
    static const PanelSpec<P> panel{
        "AmbulanceCanvas",
        {
            // A second of speed-up per press.
            SpeedButton<P>(nullptr,
                           [](P& p) {
                               p.MotorTurn(true);
                               p.TimerStart();
                           }),
            CallButton<P>(),
            {T::Action, "Passenger", {0.1f, 0.14f}, kMedicRed, [](P& p) { p.AddCharecter(); }},
            {T::Action, "Hospital", {0.22f, 0.14f}, {0.3f, 0.6f, 0.9f, 1}, [](P& p) { p.AddToHospital(); }},
            {T::Horn, "Siren", {0.34f, 0.14f}, {0.2f, 0.4f, 1, 1}, [](P& p) { p.LightTurnOn(); }},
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
        s.game = "Ambulance";
        s.map = GameName::Ambulance;
        s.car.engine = "ambulance engine";
        s.car.picture = [] { return art::Drawn("ambulance body", art::Vehicle(2).drawing, {6.4f, 3.2f}); };
        s.car.colliderSize = {6.4f, 3.4f};
        s.car.colliderY = 2.1f;
        s.car.bodyY = 2.2f;
        s.car.wheelX = 2.2f;
        s.car.lightAt = {3.4f, 1.6f};
        s.car.dirt = "ambulance";
        s.car.tuningName = "Ambulance";
        s.car.dirtArea = {{8, 94},   {8, 14},   {142, 14}, {142, 36},
                          {171, 36}, {192, 63}, {192, 94}}; // box and cab
        s.car.windows = {{150, 40, 35, 21}};
        s.car.shine = {{30, 30}, {100, 60}, {176, 74}};
        s.buildCar = BuildAmbulance;
        s.carName = "Ambulance";
        s.charecters = {{"Boy", {0.3f, 0.5f, 0.9f, 1}},
                        {"Girl", {0.9f, 0.5f, 0.7f, 1}},
                        {"Grandma", {0.6f, 0.4f, 0.8f, 1}}};
        // Only the first has a spot "Point" beside it; the doctors run to the others themselves.
        s.buildCharecter = [](SceneObject& root, Color tint, std::size_t i) {
            BuildPatient(root, tint, i == 0);
        };
        s.place = "Ambulance/Hospital";
        s.buildPlace = BuildHospital;
        s.addPanel = [](SceneObject& main) { AddVehiclePanel(main, Panel()); };
        s.sky = Color{0.6f, 0.85f, 0.95f, 1};
        s.viewSize = 10; // a patient stops the car 10 units ahead
        s.puzzle = kAmbulanceWhite;
        return s;
    }();
    return spec;
}

} // namespace ambulance

void InstallAmbulance(host::Host& host) {
    InstallVehicle(host, ambulance::Spec());
}

} // namespace content
