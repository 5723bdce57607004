#include "content/ambulance/AmbulanceContent.h"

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
#include "kit/particles/Particle.h"
#include "kit/sound/GameSoundController.h"
#include "missions/ambulance/AmbulanceControlls.h"
#include "missions/ambulance/CarController.h"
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
using host::Vector2;
using host::Vector3;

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
    root.tag = "Car";
    root.layer = host::Layers::NameToLayer("Car");
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {6.4f, 3.4f};
    box.offset = {0, 2.1f};
    box.friction = 0.6f;
    auto& body = root.AddComponent<host::Body>();
    body.SetMass(1);
    body.SetAngularDamping(4);
    auto& engine = root.AddComponent<host::AudioSource>();
    engine.loop = true;
    engine.SetClip(host::MakeClip("ambulance engine", 2.0f));

    SceneObject& shell = Child(root, "Body", {0, 2.2f, 0});
    auto& shellSprite =
        Sprite(shell, "ambulance body", {6.4f, 3.2f}, kAmbulanceWhite, host::SpriteShape::Box, 5);
    shellSprite.sprite = content::art::Pictured("ambulance body", "round box", {6.4f, 3.2f}, kAmbulanceWhite);
    SceneObject& stripe = Child(shell, "Stripe", {0, -0.4f, 0});
    Sprite(stripe, "ambulance stripe", {6.4f, 0.4f}, kMedicRed, host::SpriteShape::Box, 6);
    SceneObject& window = Child(shell, "Window", {1.6f, 0.6f, 0});
    Sprite(window, "ambulance window", {1.8f, 1.1f}, Color{0.70f, 0.88f, 1.0f, 1}, host::SpriteShape::Box, 6);
    SceneObject& driver = Child(shell, "Driver", {1.6f, 0.5f, 0});
    Sprite(driver, "driver", {0.6f, 0.6f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 7);
    auto& skeleton = shell.AddComponent<host::Skeleton>();
    skeleton.data = Skeleton("ambulance", {{"idle", 1.0f}, {"drive", 1.0f}, {"out of car", 0.8f}});

    SceneObject& flasher = Child(shell, "Flasher", {-1.2f, 1.8f, 0});
    Sprite(flasher, "flasher", {1.0f, 0.4f}, Color{0.3f, 0.3f, 0.35f, 1}, host::SpriteShape::Box, 6);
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

    std::vector<host::Ref<host::Transform>> wheels;
    SceneObject& wheelsGroup = Child(root, "Wheels");
    for (auto [name, x] : {std::pair{"WheelBack", -2.2f}, std::pair{"WheelFront", 2.2f}}) {
        SceneObject& w = Child(wheelsGroup, name, {x, 0.6f, 0});
        Sprite(w, "wheel", {1.2f, 1.2f}, Color{0.12f, 0.12f, 0.14f, 1}, host::SpriteShape::Circle, 7).sprite =
            content::art::Pictured("wheel", "wheel", {1.2f, 1.2f}, Color{1, 1, 1, 1});
        wheels.emplace_back(w.transform());
    }
    SceneObject& focus = Child(root, "ObjectivePoint", {0, 2.5f, 0});
    SceneObject& lamp = Child(root, "Light", {3.4f, 1.6f, 0});
    Sprite(lamp, "head light", {2.4f, 0.8f}, Color{1, 0.95f, 0.6f, 0.8f}, host::SpriteShape::Box, 4);
    lamp.SetActive(false);
    SceneObject& middle = Child(root, "Center", {0, 2.0f, 0});
    auto& tuningEntry = Child(root, "Tuning").AddComponent<CarTuningRuntime>();

    auto& car = root.AddComponent<Ambulance::CarController>();
    car._rigidbody = body;
    car._collider = box;
    car._audioSource = engine;
    car._spriteRenderer = shellSprite;
    car._body = shell.transform();
    car._carSkeleton = skeleton;
    car._flasher = flasher;
    car._carCharecters = {driver.transform()};
    car.doctors = doctors;
    car.wheels = wheels;
    car.objectiveFocusPoint = focus.transform();
    car.light = lamp.transform();
    car.center = middle.transform();
    car.carTuningRuntime = tuningEntry;
    car.upCurve = host::AnimationCurve{Keyframe{0, 0, 4, 4}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -4, -4}};
    car.rightCurve =
        host::AnimationCurve{Keyframe{0, 0.2f, 4, 4}, Keyframe{0.2f, 1, 0, 0}, Keyframe{1, 1, 0, 0}};
}

// The ambulance with its named-sound player; it waits inactive and kinematic until the
// puzzle hands it over.
void BuildVehicle(SceneObject& root) {
    auto& setups = root.AddComponent<SceneSetups>();
    setups.gamesound = root.AddComponent<GameSoundController>();
    SceneObject* tpl = host::assets().LoadTemplate("Ambulance/Car");
    SceneObject& ambulance =
        tpl ? host::Instantiate(*tpl, {0, 3, 0}, host::Quaternion::Identity(), &root.transform())
            : Child(root, "Ambulance");
    ambulance.name = "Ambulance";
    ambulance.AddComponent<CoinCollector>();
    if (auto* body = ambulance.GetComponent<host::Body>()) body->SetType(host::BodyType::Kinematic);
    ambulance.SetActive(false);
    setups.car = ambulance.GetComponent<Ambulance::CarController>();
}

} // namespace

namespace ambulance {

const std::vector<std::string>& PatientNames() {
    static const std::vector<std::string> names = {"Boy", "Girl", "Grandma"};
    return names;
}

IndefeniteController& AddAmbulanceRoad(SceneObject& object, bool enabled) {
    IndefeniteController& road = AddEndlessRoad(object, enabled);
    road.prefabs.clear();
    auto& assets = host::assets();
    if (SceneObject* t = assets.LoadTemplate("Chaercters/Ambulance/" + PatientNames().front()))
        road.prefabs.push_back({RoadItemType::charecter, t->transform(), 0, true});
    if (SceneObject* t = assets.LoadTemplate("Ambulance/Hospital"))
        road.prefabs.push_back({RoadItemType::place, t->transform(), 0, true});
    if (SceneObject* t = assets.LoadTemplate("Road/Station"))
        road.prefabs.push_back({RoadItemType::roadPlace, t->transform(), 0, true});
    road.gameName = "Ambulance";
    road.charecreNames = PatientNames();
    return road;
}

Ambulance::AmbulanceControlls& AddAmbulancePanel(SceneObject& object) {
    PanelBar panelBar = AddPanelBar("AmbulanceCanvas");
    host::RectTransform& uiRect = panelBar.ui;
    SceneObject& bar = panelBar.bar;
    ControlButtonsController& buttons = panelBar.buttons;
    auto& panel = object.AddComponent<Ambulance::AmbulanceControlls>();
    host::Ref<Ambulance::AmbulanceControlls> self(panel);
    enum class Press { None, Speed, Patient, Hospital, Siren, Tuning, Jump };
    struct Design {
        ControllButtonType type;
        const char* name;
        Press press;
        Vector2 at; // fractions of the screen from the bottom left
        Color tint;
        bool hidden;
    };
    // Both order buttons are Action buttons: a mode that hides the orders hides both.
    const Design designs[] = {
        {ControllButtonType::Speed, "Speed", Press::Speed, {0.9f, 0.14f}, {0.3f, 0.8f, 0.3f, 1}, false},
        {ControllButtonType::Mission, "Call", Press::None, {0.5f, 0.8f}, {0.95f, 0.3f, 0.3f, 1}, true},
        {ControllButtonType::Action, "Passenger", Press::Patient, {0.1f, 0.14f}, kMedicRed, false},
        {ControllButtonType::Action,
         "Hospital",
         Press::Hospital,
         {0.22f, 0.14f},
         {0.3f, 0.6f, 0.9f, 1},
         false},
        {ControllButtonType::Horn, "Siren", Press::Siren, {0.34f, 0.14f}, {0.2f, 0.4f, 1, 1}, false},
        {ControllButtonType::Tuning, "Tuning", Press::Tuning, {0.46f, 0.14f}, {0.6f, 0.6f, 0.6f, 1}, false},
        {ControllButtonType::Jump, "Jump", Press::Jump, {0.72f, 0.4f}, {0.95f, 0.6f, 0.2f, 1}, true},
    };
    for (const Design& d : designs) {
        SceneObject& b = AddButtonFace(bar, d.name, d.at, d.tint);
        host::Button& click = AddControllButton(b, buttons, d.type);
        Press press = d.press;
        click.onClick.Add([self, press] {
            auto* p = self.get();
            if (!p) return;
            switch (press) {
            case Press::Speed: // a second of speed-up per press
                p->MotorTurn(true);
                p->TimerStart();
                break;
            case Press::Patient:
                p->AddCharecter();
                break;
            case Press::Hospital:
                p->AddToHospital();
                break;
            case Press::Siren:
                p->LightTurnOn();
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
    panel.jumpButton =
        buttons.GetButton(ControllButtonType::Jump)->object().GetComponent<host::RectTransform>();
    panel.missionButton = buttons.GetButton(ControllButtonType::Mission)->ClickButton();
    return panel;
}

void BuildAmbulanceScene() {
    // The runner, the panel and the camera follower share the main camera.
    SceneObject& main = SceneObject::Create("MainCamera");
    CameraFollowController& follower = AddFollowCamera(main);
    auto& camera = *main.GetComponent<host::Camera>();
    camera.backgroundColor = Color{0.6f, 0.85f, 0.95f, 1};
    // Wide enough for the ambulance and a patient 10 units ahead.
    main.GetComponent<ResponsiveCamera::CameraAspect>()->SetViewSize(10);
    follower.SetEnabled(false); // the car's start enables it
    AddAmbulancePanel(main);
    auto& runner = main.AddComponent<SceneController>();

    SceneObject& roadObject = SceneObject::Create("Road");
    IndefeniteController& road =
        ambulance::AddAmbulanceRoad(roadObject, false); // the car's wiring enables it

    SceneObject& walletObject = SceneObject::Create("Wallet");
    AddWallet(walletObject, true);

    SceneObject& washObject = SceneObject::Create("Washing");
    auto& wash = washObject.AddComponent<WashingController>();

    WireRoadGameScene({main, follower, camera, runner, roadObject, road, walletObject, wash},
                      "Ambulance/Vehicle", GameName::Ambulance, kAmbulanceWhite);

    // The back button returns to the main menu.
    SceneObject::Create("Back_1").tag = "SceneType";
}

} // namespace ambulance

void InstallAmbulance(host::Host& host) {
    auto& assets = host.assets();
    if (!assets.HasTemplate("Modules/SimpleCoinCollecting")) InstallRoadGame(host);
    const Color tints[] = {{0.3f, 0.5f, 0.9f, 1}, {0.9f, 0.5f, 0.7f, 1}, {0.6f, 0.4f, 0.8f, 1}};
    for (std::size_t i = 0; i < ambulance::PatientNames().size(); ++i) {
        Color tint = tints[i % 3];
        bool point = i == 0; // the others show the doctors running to the patient itself
        assets.RegisterTemplate("Chaercters/Ambulance/" + ambulance::PatientNames()[i],
                                [tint, point](SceneObject& root) { BuildPatient(root, tint, point); });
    }
    assets.RegisterTemplate("Ambulance/Hospital", BuildHospital);
    assets.RegisterTemplate("Ambulance/Car", BuildAmbulance);
    assets.RegisterTemplate("Ambulance/Vehicle", BuildVehicle);
    if (!assets.HasTemplate("ScenesPrefabs/CarTuning"))
        assets.RegisterTemplate("ScenesPrefabs/CarTuning",
                                [](SceneObject& root) { root.AddComponent<CarTuning>(); });
    if (!assets.HasTemplate("ScenesPrefabs/Washing"))
        assets.RegisterTemplate("ScenesPrefabs/Washing",
                                [](SceneObject& root) { root.AddComponent<SpreyController>(); });
    // The standard modes, then the bonus level and the final gift.
    assets.RegisterTemplate("Map/Ambulance", [](SceneObject& root) {
        progression::BuildMap(root, progression::RouteOf("Ambulance"));
    });
    host.scenes().Register(2, GameNames::GetGame(2), [](host::Scene&) { ambulance::BuildAmbulanceScene(); });
}

} // namespace content
