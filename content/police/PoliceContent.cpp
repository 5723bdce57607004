#include "content/police/PoliceContent.h"

#include "content/Builders.h"
#include "content/PanelBuilders.h"
#include "content/art/Art.h"
#include "content/kit/FigureSkeletons.h"
#include "content/progression/ProgressionContent.h"
#include "content/road/RoadContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/coins/CoinCollector.h"
#include "driving/controls/ControllButton.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneSetups.h"
#include "kit/sound/GameSoundController.h"
#include "missions/police/CarController.h"
#include "missions/police/CharecterMoveingBehaviur.h"
#include "missions/police/PoliceGameManager.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "progression/MapPresenter.h"
#include "progression/PuzzleGame.h"
#include "shell/GameNames.h"
#include "shell/ResponsiveCamera.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

using host::Color;
using host::Keyframe;
using host::SceneObject;

namespace content {

namespace {

const Color kPoliceBlue{0.15f, 0.3f, 0.75f, 1};
const Color kStripes{0.1f, 0.1f, 0.1f, 1};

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
    for (const std::string& name : police::RunawayNames()) {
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
    root.tag = "Car";
    root.layer = host::Layers::NameToLayer("Car");
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {6.0f, 3.0f};
    box.offset = {0, 1.9f};
    box.friction = 0.6f;
    auto& body = root.AddComponent<host::Body>();
    body.SetMass(1);
    body.SetAngularDamping(4);
    auto& engine = root.AddComponent<host::AudioSource>();
    engine.loop = true;
    engine.SetClip(host::MakeClip("police engine", 2.0f));

    SceneObject& shell = Child(root, "Body", {0, 2.0f, 0});
    auto& shellSprite = Sprite(shell, "police body", {6.0f, 2.8f}, kPoliceBlue, host::SpriteShape::Box, 5);
    shellSprite.sprite = content::art::Pictured("police body", "round box", {6.0f, 2.8f}, kPoliceBlue);
    SceneObject& window = Child(shell, "Window", {0.6f, 0.5f, 0});
    Sprite(window, "police window", {2.4f, 1.0f}, Color{0.70f, 0.88f, 1.0f, 1}, host::SpriteShape::Box, 6);
    SceneObject& seats = Child(shell, "Charecter", {-0.8f, 0.5f, 0});
    float x = 0;
    for (const std::string& name : police::RunawayNames()) {
        SceneObject& seat = Child(seats, name, {x, 0, 0});
        Sprite(seat, "prisoner seat", {0.6f, 0.6f}, Color{0.95f, 0.6f, 0.2f, 1}, host::SpriteShape::Circle,
               7);
        seat.SetActive(false);
        x += 0.7f;
    }
    SceneObject& siren = Child(shell, "Siren", {-0.5f, 1.6f, 0});
    Sprite(siren, "siren", {1.2f, 0.5f}, Color{1, 0.2f, 0.2f, 0.9f}, host::SpriteShape::Circle, 7);
    siren.SetActive(false);

    std::vector<host::Ref<host::Transform>> wheels;
    SceneObject& wheelsGroup = Child(root, "Wheels");
    for (auto [name, x] : {std::pair{"WheelBack", -2.1f}, std::pair{"WheelFront", 2.1f}}) {
        SceneObject& w = Child(wheelsGroup, name, {x, 0.6f, 0});
        Sprite(w, "wheel", {1.2f, 1.2f}, Color{0.12f, 0.12f, 0.14f, 1}, host::SpriteShape::Circle, 7).sprite =
            content::art::Pictured("wheel", "wheel", {1.2f, 1.2f}, Color{1, 1, 1, 1});
        wheels.emplace_back(w.transform());
    }
    SceneObject& focus = Child(root, "ObjectivePoint", {0, 2.5f, 0});
    SceneObject& lamp = Child(root, "Light", {3.2f, 1.5f, 0});
    Sprite(lamp, "head light", {2.4f, 0.8f}, Color{1, 0.95f, 0.6f, 0.8f}, host::SpriteShape::Box, 4);
    lamp.SetActive(false);
    SceneObject& middle = Child(root, "Center", {0, 2.0f, 0});
    auto& tuningEntry = Child(root, "Tuning").AddComponent<CarTuningRuntime>();

    auto& car = root.AddComponent<Police::CarController>();
    car._rigidbody = body;
    car._collider = box;
    car._audioSource = engine;
    car._spriteRenderer = shellSprite;
    car._body = shell.transform();
    car.signal = siren.transform();
    car.wheels = wheels;
    car.objectiveFocusPoint = focus.transform();
    car.light = lamp.transform();
    car.center = middle.transform();
    car.carTuningRuntime = tuningEntry;
    car.upCurve = host::AnimationCurve{Keyframe{0, 0, 4, 4}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -4, -4}};
    car.rightCurve =
        host::AnimationCurve{Keyframe{0, 0.2f, 4, 4}, Keyframe{0.2f, 1, 0, 0}, Keyframe{1, 1, 0, 0}};
}

// The two police cars under "Cars"; the first waits hidden until a swap brings it in.
void BuildVehicle(SceneObject& root) {
    auto& setups = root.AddComponent<SceneSetups>();
    setups.gamesound = root.AddComponent<GameSoundController>();
    SceneObject& cars = Child(root, "Cars");
    SceneObject* tpl = host::assets().LoadTemplate("Police/Car");
    for (int i = 0; i < 2 && tpl; ++i) {
        SceneObject& car =
            host::Instantiate(*tpl, {0, 3, 0}, host::Quaternion::Identity(), &cars.transform());
        car.name = "Police " + std::to_string(i);
        car.AddComponent<CoinCollector>();
        if (auto* body = car.GetComponent<host::Body>()) body->SetType(host::BodyType::Kinematic);
        car.SetActive(false);
    }
}

} // namespace

namespace police {

const std::vector<std::string>& RunawayNames() {
    static const std::vector<std::string> names = {"Thief", "Robber", "Pirate"};
    return names;
}

IndefeniteController& AddPoliceRoad(SceneObject& object, bool enabled) {
    IndefeniteController& road = AddEndlessRoad(object, enabled);
    road.prefabs.clear();
    auto& assets = host::assets();
    if (SceneObject* t = assets.LoadTemplate("Chaercters/Police/" + RunawayNames().front()))
        road.prefabs.push_back({RoadItemType::charecter, t->transform(), 0, true});
    if (SceneObject* t = assets.LoadTemplate("Police/Prison"))
        road.prefabs.push_back({RoadItemType::place, t->transform(), 0, true});
    road.gameName = "Police";
    road.charecreNames = RunawayNames();
    return road;
}

Police::PoliceGameManager& AddPolicePanel(SceneObject& object) {
    PanelBar panelBar = AddPanelBar("PoliceCanvas");
    host::RectTransform& uiRect = panelBar.ui;
    SceneObject& bar = panelBar.bar;
    ControlButtonsController& buttons = panelBar.buttons;
    auto& panel = object.AddComponent<Police::PoliceGameManager>();
    host::Ref<Police::PoliceGameManager> self(panel);
    enum class Press { None, Catch, Siren, Wash, Tuning, Jump };
    struct Design {
        ControllButtonType type;
        const char* name;
        Press press;
        host::Vector2 at; // fractions of the screen from the bottom left
        Color tint;
        bool hidden;
    };
    // The catch button is the bar's fourth child and the swap button its fifth.
    const Design designs[] = {
        {ControllButtonType::Speed, "Speed", Press::None, {0.9f, 0.14f}, {0.3f, 0.8f, 0.3f, 1}, false},
        {ControllButtonType::Mission, "Call", Press::None, {0.5f, 0.8f}, {0.95f, 0.3f, 0.3f, 1}, true},
        {ControllButtonType::Jump, "Jump", Press::Jump, {0.72f, 0.4f}, {0.95f, 0.6f, 0.2f, 1}, true},
        {ControllButtonType::Action, "Passenger", Press::Catch, {0.1f, 0.14f}, kPoliceBlue, false},
        {ControllButtonType::Help, "Swap", Press::None, {0.1f, 0.34f}, {0.6f, 0.6f, 0.9f, 1}, true},
        {ControllButtonType::Horn, "Siren", Press::Siren, {0.22f, 0.14f}, {1, 0.3f, 0.3f, 1}, false},
        {ControllButtonType::Wash, "Wash", Press::Wash, {0.34f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, false},
        {ControllButtonType::Tuning, "Tuning", Press::Tuning, {0.46f, 0.14f}, {0.6f, 0.6f, 0.6f, 1}, false},
    };
    for (const Design& d : designs) {
        SceneObject& b = AddButtonFace(bar, d.name, d.at, d.tint);
        if (d.type == ControllButtonType::Speed) {
            auto& hold = b.AddComponent<host::EventTrigger>();
            hold.pointerDown.Add([self](const host::PointerEvent&) {
                if (self) self->TurnMotor(true);
            });
            hold.pointerUp.Add([self](const host::PointerEvent&) {
                if (self) self->TurnMotor(false);
            });
        }
        host::Button& click = AddControllButton(b, buttons, d.type);
        Press press = d.press;
        click.onClick.Add([self, press] {
            auto* p = self.get();
            if (!p) return;
            switch (press) {
            case Press::Catch:
                p->AddCharecter();
                break;
            case Press::Siren:
                p->Signal();
                break;
            case Press::Wash:
                p->WashCar();
                break;
            case Press::Tuning:
                p->Tuning();
                break;
            case Press::Jump:
                p->Jump();
                break;
            case Press::None:
                break;
            }
        });
        if (d.hidden) b.SetActive(false);
    }
    panel.mainUI = uiRect;
    panel.controlButtonsController = buttons;
    panel.UIButtons = bar.transform();
    panel.sprites = {
        content::art::Shape("catch", {1, 1}, kPoliceBlue, host::SpriteShape::Circle),
        content::art::Shape("to prison", {1, 1}, Color{0.55f, 0.55f, 0.6f, 1}, host::SpriteShape::Box)};
    panel.jumpButton =
        buttons.GetButton(ControllButtonType::Jump)->object().GetComponent<host::RectTransform>();
    panel.missionButton = buttons.GetButton(ControllButtonType::Mission)->ClickButton();
    return panel;
}

void BuildPoliceScene() {
    SceneObject& main = SceneObject::Create("MainCamera");
    CameraFollowController& follower = AddFollowCamera(main);
    auto& camera = *main.GetComponent<host::Camera>();
    camera.backgroundColor = Color{0.55f, 0.75f, 0.9f, 1};
    main.GetComponent<ResponsiveCamera::CameraAspect>()->SetViewSize(9);
    follower.SetEnabled(false); // the car's start enables it
    auto& runner = main.AddComponent<SceneController>();
    AddPolicePanel(main);

    SceneObject& roadObject = SceneObject::Create("Road");
    IndefeniteController& road = AddPoliceRoad(roadObject, false);

    SceneObject& walletObject = SceneObject::Create("Wallet");
    AddWallet(walletObject, true);

    auto& wash = main.AddComponent<WashingController>();

    WireRoadGameScene({main, follower, camera, runner, roadObject, road, walletObject, wash},
                      "Police/Vehicle", GameName::Police, kPoliceBlue);

    SceneObject::Create("Back_1").tag = "SceneType";
}

} // namespace police

void InstallPolice(host::Host& host) {
    auto& assets = host.assets();
    const Color tints[] = {{0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.3f, 1}};
    for (std::size_t i = 0; i < police::RunawayNames().size(); ++i) {
        Color tint = tints[i % 3];
        assets.RegisterTemplate("Chaercters/Police/" + police::RunawayNames()[i],
                                [tint](SceneObject& root) { BuildRunaway(root, tint); });
    }
    assets.RegisterTemplate("Police/Prison", BuildPrison);
    assets.RegisterTemplate("Police/Car", BuildPoliceCar);
    assets.RegisterTemplate("Police/Vehicle", BuildVehicle);
    if (!assets.HasTemplate("Modules/SimpleCoinCollecting")) InstallRoadGame(host);
    if (!assets.HasTemplate("ScenesPrefabs/CarTuning"))
        assets.RegisterTemplate("ScenesPrefabs/CarTuning",
                                [](SceneObject& root) { root.AddComponent<CarTuning>(); });
    if (!assets.HasTemplate("ScenesPrefabs/Washing"))
        assets.RegisterTemplate("ScenesPrefabs/Washing",
                                [](SceneObject& root) { root.AddComponent<SpreyController>(); });
    assets.RegisterTemplate(
        "Map/Police", [](SceneObject& root) { progression::BuildMap(root, progression::RouteOf("Police")); });
    host.scenes().Register(8, GameNames::GetGame(8), [](host::Scene&) { police::BuildPoliceScene(); });
}

} // namespace content
