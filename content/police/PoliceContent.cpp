#include "content/police/PoliceContent.h"
#include "content/vehicle/TuningParts.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/FigureSkeletons.h"
#include "missions/police/CarController.h"
#include "missions/police/CharecterMoveingBehaviur.h"
#include "missions/police/PoliceGameManager.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kPoliceBlue{0.15f, 0.3f, 0.75f, 1};
const Color kStripes{0.1f, 0.1f, 0.1f, 1};

host::Sprite SwapFace() {
    return art::IconFace("Swap", kPoliceBlue);
}

// A runaway: walks right by himself; his bag (first child) is dropped when caught.
void BuildRunaway(SceneObject& root, Color tint) {
    Sprite(root, "runaway", {0.8f, 1.6f}, tint, host::SpriteShape::Box, 8);
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {0.8f, 1.6f};
    box.offset = {0, 0.8f};
    box.isTrigger = true;
    SceneObject& bag = Child(root, "Bag", {-0.5f, 0.8f, 0});
    Sprite(bag, "loot bag", {0.6f, 0.6f}, Color{0.6f, 0.45f, 0.2f, 1}, host::SpriteShape::Circle, 9);
    SceneObject& head = Child(root, "Head", {0, 1.9f, 0});
    Sprite(head, "runaway head", {0.7f, 0.7f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 9);
    auto& skeleton = root.AddComponent<host::Skeleton>();
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "runaway";
    data->animations = {{"run", 0.6f}, {"walk", 1.0f}};
    data->bones = {"root"};
    content::AddLimbs(*data, "runaway leg", {-0.2f, -0.4f}, {0.2f, -0.4f}, {0.26f, 0.6f},
                      Color{0.15f, 0.15f, 0.2f, 1}, {{"run", 40}, {"walk", 20}});
    skeleton.data = data;
    skeleton.sortingOrder = 7;
    skeleton.startingAnimation = "run";
    root.AddComponent<CharecterMoveingBehaviur>();
}

// A prison: its first child holds a hidden figure per runaway kind.
void BuildPrison(SceneObject& root) {
    SceneObject& inside = Child(root, "Inside");
    SceneObject& building = Child(root, "Building", {0, 3, 0});
    Sprite(building, "prison", {7, 6}, Color{0.55f, 0.55f, 0.6f, 1}, host::SpriteShape::Box, 2);
    float x = -2;
    for (const std::string& name : police::Spec().CharecterNames()) {
        SceneObject& figure = Child(inside, name, {x, 1, 0});
        Sprite(figure, "prisoner", {0.8f, 1.6f}, Color{0.95f, 0.6f, 0.2f, 1}, host::SpriteShape::Box, 3);
        figure.SetActive(false);
        x += 1.5f;
    }
    inside.SetActive(false);
    SceneObject& bars = Child(building, "Bars", {0, -1.5f, 0});
    Sprite(bars, "prison bars", {5, 2.5f}, kStripes, host::SpriteShape::Box, 4);
}

// A police car: seats named like the runaways under "Body"/"Charecter", the siren light.
void BuildPoliceCar(SceneObject& root) {
    const CarLook& look = police::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    // The drawing has the windows and the light bar; the siren glows over the bar.
    Child(shell, "Window", {0.6f, 0.5f, 0});
    SceneObject& seats = Child(shell, "Charecter", {-0.8f, 0.5f, 0});
    float x = 0;
    for (const std::string& name : police::Spec().CharecterNames()) {
        SceneObject& seat = Child(seats, name, {x, 0, 0});
        Sprite(seat, "prisoner seat", {0.6f, 0.6f}, Color{0.95f, 0.6f, 0.2f, 1}, host::SpriteShape::Circle,
               7);
        seat.SetActive(false);
        x += 0.7f;
    }
    SceneObject& siren = Child(shell, "Siren", {0, 1.0f, 0});
    Sprite(siren, "siren", {1.2f, 0.5f}, Color{1, 0.2f, 0.2f, 0.9f}, host::SpriteShape::Circle, 7);
    siren.SetActive(false);
    FinishCar(root, look, parts);

    auto& car = AddCar<Police::CarController>(root, parts);
    car.signal = siren.transform();
    // The swap button shows face 2 of the car coming in.
    car.buttonSprites = {art::IconFace("Catch", kPoliceBlue),
                         art::IconFace("Prison", Color{0.55f, 0.55f, 0.6f, 1}), SwapFace()};
}

// The two police cars under "Cars"; the first waits hidden until a swap brings it in.
void BuildVehicle(SceneObject& root) {
    AddSetups(root);
    SceneObject& cars = Child(root, "Cars");
    for (int i = 0; i < 2; ++i)
        if (!AddParkedCar(cars.transform(), police::Spec().CarTemplate(), "Police " + std::to_string(i)))
            break;
}

} // namespace

namespace police {

const PanelSpec<Police::PoliceGameManager>& Panel() {
    using P = Police::PoliceGameManager;
    using T = ControllButtonType;
    // The catch button is the bar's fourth child and the swap button its fifth.
    static const PanelSpec<P> panel{
        "PoliceCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.TurnMotor(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            {T::Action, "Passenger", {0.1f, 0.14f}, kPoliceBlue, [](P& p) { p.AddCharecter(); }},
            {T::Help, "Swap", {0.1f, 0.34f}, kPoliceBlue, [](P& p) { p.ChangeCar(); }},
            {T::Horn, "Siren", {0.22f, 0.14f}, {1, 0.3f, 0.3f, 1}, [](P& p) { p.Signal(); }},
            {T::Wash, "Wash", {0.34f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.WashCar(); }},
            TuningButton<P>(),
            NightButton<P>(),
        }};
    return panel;
}

Police::PoliceGameManager& AddPolicePanel(SceneObject& object) {
    Police::PoliceGameManager& panel = AddVehiclePanel(object, Panel());
    panel.UIButtons = panel.controlButtonsController->transform();
    panel.sprites = {art::IconFace("Catch", kPoliceBlue),
                     art::IconFace("Prison", Color{0.55f, 0.55f, 0.6f, 1})};
    panel.carObjects = {TuningData("Police"), TuningData("Police")};
    // The swapped pictures carry their face colour and icon, so the button's own tint and
    // icon give way to them from the start.
    if (host::Transform* face = panel.UIButtons.get()->GetChild(3)) {
        if (auto* image = face->object().GetComponent<host::Image>()) {
            image->sprite = panel.sprites[0];
            image->color = Color::white();
        }
        if (host::Transform* icon = face->FindChild("Icon")) icon->object().SetActive(false);
    }
    // Likewise the swap button, which each swap gives the incoming car's face.
    if (host::Transform* face = panel.UIButtons.get()->GetChild(4)) {
        if (auto* image = face->object().GetComponent<host::Image>()) {
            image->sprite = SwapFace();
            image->color = Color::white();
        }
        if (host::Transform* icon = face->FindChild("Icon")) icon->object().SetActive(false);
    }
    return panel;
}

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Police";
        s.map = GameName::Police;
        s.car.engine = "police engine";
        s.car.picture = [] { return art::Drawn("police body", art::Vehicle(8).drawing, {6.0f, 2.8f}); };
        s.car.colliderSize = {6.0f, 3.0f};
        s.car.colliderY = 1.9f;
        s.car.bodyY = 2.0f;
        s.car.lightAt = {3.2f, 1.5f};
        s.car.dirt = "police";
        s.car.tuningName = "Police";
        s.car.dirtArea = {{8, 94},   {8, 60},   {44, 56},  {62, 24},
                          {136, 24}, {159, 56}, {192, 60}, {192, 94}}; // body and cabin
        s.car.windows = {{56, 29, 40, 24}, {102, 29, 46, 24}};
        s.car.shine = {{24, 70}, {88, 38}, {150, 64}, {180, 84}};
        s.buildCar = BuildPoliceCar;
        s.buildVehicle = BuildVehicle;
        // Each runaway has a seat of his name in the car and a figure in the prison.
        s.charecters = {{"Thief", {0.3f, 0.3f, 0.3f, 1}},
                        {"Robber", {0.5f, 0.2f, 0.2f, 1}},
                        {"Pirate", {0.2f, 0.4f, 0.3f, 1}}};
        s.buildCharecter = [](SceneObject& root, Color tint, std::size_t) { BuildRunaway(root, tint); };
        s.place = "Police/Prison";
        s.buildPlace = BuildPrison;
        s.station = false;
        s.addPanel = [](SceneObject& main) { AddPolicePanel(main); };
        s.sky = Color{0.55f, 0.75f, 0.9f, 1};
        s.puzzle = kPoliceBlue;
        s.runnerFirst = true;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

} // namespace police

void InstallPolice(host::Host& host) {
    InstallVehicle(host, police::Spec());
}

} // namespace content
