#include "content/taxi/TaxiContent.h"

#include "content/Builders.h"
#include "content/PanelBuilders.h"
#include "content/art/Art.h"
#include "content/kit/FigureSkeletons.h"
#include "content/progression/ProgressionContent.h"
#include "content/road/RoadContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "driving/barriers/BarierRoadMode.h"
#include "driving/barriers/BarierSpawner.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/coins/CoinCollector.h"
#include "driving/coins/CoinSpawner.h"
#include "driving/coins/Wallet.h"
#include "driving/controls/ControllButton.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/Mission.h"
#include "driving/progress/RoadProgress.h"
#include "driving/road/Helper.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneSetups.h"
#include "driving/spawning/ScoreController.h"
#include "driving/spawning/SpawnItem.h"
#include "kit/sound/GameSoundController.h"
#include "kit/utility/LoadTransform.h"
#include "missions/taxi/CarController.h"
#include "missions/taxi/TaxiCall.h"
#include "missions/taxi/TaxiControlls.h"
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

const Color kTaxiYellow{0.98f, 0.78f, 0.12f, 1};

template <class T> T* FromTemplate(const std::string& path) {
    SceneObject* t = host::assets().LoadTemplate(path);
    return t ? t->GetComponentInChildren<T>(true) : nullptr;
}

std::shared_ptr<host::SkeletonData> FigureSkeleton(const std::string& name) {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = name;
    data->animations = {{"idle", 1.0f}, {"stoped", 1.2f}};
    data->bones = {"root"};
    // Waving both arms for a taxi while waiting.
    AddLimbs(*data, name + " arm", {-0.5f, 0.6f}, {0.5f, 0.6f}, {0.22f, 0.9f}, Color{1, 0.85f, 0.7f, 1},
             {{"idle", 150}, {"stoped", 20}});
    return data;
}

// A passenger waiting at the roadside, feet at its origin: a body, a head, a collider.
void BuildPassenger(SceneObject& root, Color tint) {
    Sprite(root, "passenger", {0.8f, 1.6f}, tint, host::SpriteShape::Box, 8);
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {0.8f, 1.6f};
    box.offset = {0, 0.8f};
    box.isTrigger = true;
    SceneObject& head = Child(root, "Head", {0, 1.9f, 0});
    Sprite(head, "passenger head", {0.7f, 0.7f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 9);
    SceneObject& skeleton = Child(root, "Skeleton");
    auto& figure = skeleton.AddComponent<host::Skeleton>();
    figure.data = FigureSkeleton("passenger");
    figure.sortingOrder = 9;
}

// A taxi stand: a sign and the spot "Place" where a passenger gets out.
void BuildPlace(SceneObject& root) {
    SceneObject& sign = Child(root, "Sign", {0, 1.5f, 0});
    Sprite(sign, "taxi stand", {0.3f, 3}, Color{0.15f, 0.15f, 0.15f, 1}, host::SpriteShape::Box, 3);
    SceneObject& plate = Child(sign, "Plate", {0, 1.5f, 0});
    Sprite(plate, "taxi plate", {1.2f, 0.6f}, kTaxiYellow, host::SpriteShape::Box, 4);
    Child(root, "Place", {1.5f, 0, 0});
}

// Hidden until a party shows it.
void BuildDancer(SceneObject& root) {
    root.SetActive(false);
    Sprite(root, "dancer", {0.7f, 1.4f}, Color{0.85f, 0.3f, 0.75f, 1}, host::SpriteShape::Box, 8);
    SceneObject& head = Child(root, "Head", {0, 1.0f, 0});
    Sprite(head, "dancer head", {0.6f, 0.6f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 9);
}

void BuildPartyParticle(SceneObject& root) {
    Sprite(root, "party star", {0.4f, 0.4f}, Color{1, 0.95f, 0.3f, 1}, host::SpriteShape::Circle, 12);
}

// The taxi, built like the driving car with the seat "Point" and the passengers' parent
// "Body"/"Charecter".
void BuildTaxi(SceneObject& root) {
    root.tag = "Car";
    root.layer = host::Layers::NameToLayer("Car");
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {6.0f, 3.2f};
    box.offset = {0, 2.0f};
    box.friction = 0.6f;
    auto& body = root.AddComponent<host::Body>();
    body.SetMass(1);
    body.SetAngularDamping(4);
    auto& engine = root.AddComponent<host::AudioSource>();
    engine.loop = true;
    engine.SetClip(host::MakeClip("taxi engine", 2.0f));

    SceneObject& shell = Child(root, "Body", {0, 2.1f, 0});
    auto& shellSprite = Sprite(shell, "taxi body", {6.2f, 3.0f}, kTaxiYellow, host::SpriteShape::Box, 5);
    shellSprite.sprite = content::art::Pictured("taxi body", "round box", {6.2f, 3.0f}, kTaxiYellow);
    SceneObject& sign = Child(shell, "Sign", {0, 1.8f, 0});
    Sprite(sign, "taxi sign", {1.4f, 0.6f}, Color{0.1f, 0.1f, 0.1f, 1}, host::SpriteShape::Box, 6);
    SceneObject& window = Child(shell, "Window", {0.8f, 0.6f, 0});
    Sprite(window, "taxi window", {2.2f, 1.1f}, Color{0.70f, 0.88f, 1.0f, 1}, host::SpriteShape::Box, 6);
    Child(shell, "Charecter");
    SceneObject& seat = Child(root, "Point", {0.6f, 2.0f, 0});
    seat.transform().SetLocalScale({0.6f, 0.6f, 0.6f});

    SceneObject& wheelsGroup = Child(root, "Wheels");
    std::vector<host::Ref<host::Transform>> wheels;
    for (auto [name, x] : {std::pair{"WheelBack", -2.1f}, std::pair{"WheelFront", 2.1f}}) {
        SceneObject& w = Child(wheelsGroup, name, {x, 0.6f, 0});
        Sprite(w, "wheel", {1.2f, 1.2f}, Color{0.12f, 0.12f, 0.14f, 1}, host::SpriteShape::Circle, 7).sprite =
            content::art::Pictured("wheel", "wheel", {1.2f, 1.2f}, Color{1, 1, 1, 1});
        wheels.emplace_back(w.transform());
    }
    SceneObject& focus = Child(root, "ObjectivePoint", {0, 2.5f, 0});
    SceneObject& lamp = Child(root, "Light", {3.2f, 1.6f, 0});
    Sprite(lamp, "head light", {2.4f, 0.8f}, Color{1, 0.95f, 0.6f, 0.8f}, host::SpriteShape::Box, 4);
    lamp.SetActive(false);
    SceneObject& middle = Child(root, "Center", {0, 2.0f, 0});
    auto& tuningEntry = Child(root, "Tuning").AddComponent<CarTuningRuntime>();

    auto& car = root.AddComponent<Taxi::CarController>();
    car._rigidbody = body;
    car._collider = box;
    car._audioSource = engine;
    car._spriteRenderer = shellSprite;
    car._body = shell.transform();
    car.wheels = wheels;
    car.objectiveFocusPoint = focus.transform();
    car.light = lamp.transform();
    car.center = middle.transform();
    car.carTuningRuntime = tuningEntry;
    car.upCurve = host::AnimationCurve{Keyframe{0, 0, 4, 4}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -4, -4}};
    car.rightCurve =
        host::AnimationCurve{Keyframe{0, 0.2f, 4, 4}, Keyframe{0.2f, 1, 0, 0}, Keyframe{1, 1, 0, 0}};
    if (SceneObject* particle = host::assets().LoadTemplate("Taxi/PartyParticle"))
        car.partyParticle = particle->transform();
    car.denceMusic = host::MakeTone("taxi dance", 6.0f, 440);
}

// The taxi with its named-sound player and the loaders that bring its three dancers.
// The taxi waits inactive and kinematic until the puzzle hands it over.
void BuildVehicle(SceneObject& root) {
    auto& setups = root.AddComponent<SceneSetups>();
    setups.gamesound = root.AddComponent<GameSoundController>();
    SceneObject* tpl = host::assets().LoadTemplate("Taxi/Car");
    SceneObject& taxi =
        tpl ? host::Instantiate(*tpl, {0, 3, 0}, host::Quaternion::Identity(), &root.transform())
            : Child(root, "Taxi");
    taxi.name = "Taxi";
    taxi.AddComponent<CoinCollector>();
    if (auto* body = taxi.GetComponent<host::Body>()) body->SetType(host::BodyType::Kinematic);
    taxi.SetActive(false);
    auto* car = taxi.GetComponent<Taxi::CarController>();
    setups.car = car;
    SceneObject& party = Child(root, "Party");
    for (int i = 0; i < 3; ++i) {
        SceneObject& slot = Child(party, "Dancer " + std::to_string(i), {1.2f * float(i), 0, 0});
        auto& loader = slot.AddComponent<LoadTransform>();
        loader.loadUrl = "Taxi/Dancer";
        if (car) loader.loadin.emplace_back(car);
    }
}

// The distance mission of a call: its road progress and the score controller that places
// the final gift.
void BuildMission(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    auto& mission = root.AddComponent<Mission>();
    SceneObject& progressObject = Child(root, "RoadProgress");
    auto& progress = progressObject.AddComponent<RoadProgress>();
    SceneObject& scoreObject = Child(root, "ScoreController");
    auto& score = scoreObject.AddComponent<ScoreController>();
    mission.roadProgress = progress;
    mission.scoreController = score;
    mission.gameEventIteam.type = ProgressEventType::Mission;
    applyer.initableComponents = {progressObject, scoreObject};
}

// Obstacles with jump zones and stars over them.
void BuildBarierRoad(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    auto& mode = root.AddComponent<BarierRoadMode>();
    SceneObject& spawnerObject = Child(root, "BarierSpawner");
    auto& spawner = spawnerObject.AddComponent<BarierSpawner>();
    if (auto* barier = FromTemplate<SpawnItem>("Driving/Barier")) spawner.bariers.emplace_back(barier);
    SceneObject& coinsObject = Child(root, "CoinSpawner");
    auto& coins = coinsObject.AddComponent<CoinSpawner>();
    coins.coin = FromTemplate<SpawnItem>("Driving/Coin");
    mode.barierSpawner = spawner;
    mode.helper = FromTemplate<Helper>("Driving/JumpZone");
    mode.coinSpawner = coins;
    applyer.initableComponents = {root, spawnerObject, coinsObject};
}

// The call mission's mode: the gift at its end leads on to the next level.
void BuildTaxiCall(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    SceneObject& modeObject = Child(root, "TaxiCall");
    auto& mode = modeObject.AddComponent<Taxi::TaxiCall>();
    mode.mission = FromTemplate<Mission>("Taxi/Mission");
    mode.barier = FromTemplate<BarierRoadMode>("Taxi/BarierRoad");
    mode.finish = FromTemplate<SpawnItem>("Driving/Gift");
    if (!mode.finish) mode.finish = FromTemplate<SpawnItem>("Driving/Finish");
    applyer.initableComponents = {modeObject};
}

} // namespace

namespace taxi {

const std::vector<std::string>& PassengerNames() {
    static const std::vector<std::string> names = {"Kid", "Granny", "Grandpa"};
    return names;
}

IndefeniteController& AddTaxiRoad(SceneObject& object, bool enabled) {
    IndefeniteController& road = AddEndlessRoad(object, enabled);
    road.prefabs.clear();
    auto& assets = host::assets();
    if (SceneObject* t = assets.LoadTemplate("Chaercters/Taxi/" + PassengerNames().front()))
        road.prefabs.push_back({RoadItemType::charecter, t->transform(), 0, true});
    if (SceneObject* t = assets.LoadTemplate("Taxi/Place"))
        road.prefabs.push_back({RoadItemType::place, t->transform(), 0, true});
    if (SceneObject* t = assets.LoadTemplate("Road/Station"))
        road.prefabs.push_back({RoadItemType::roadPlace, t->transform(), 0, true});
    road.gameName = "Taxi";
    road.charecreNames = PassengerNames();
    return road;
}

Taxi::TaxiControlls& AddTaxiPanel(SceneObject& object) {
    PanelBar panelBar = AddPanelBar("TaxiCanvas");
    host::RectTransform& uiRect = panelBar.ui;
    SceneObject& bar = panelBar.bar;
    ControlButtonsController& buttons = panelBar.buttons;
    auto& panel = object.AddComponent<Taxi::TaxiControlls>();
    host::Ref<Taxi::TaxiControlls> self(panel);
    struct Design {
        ControllButtonType type;
        const char* name;
        Vector2 at; // fractions of the screen from the bottom left
        Color tint;
        bool hidden;
    };
    const Design designs[] = {
        {ControllButtonType::Speed, "Speed", {0.9f, 0.14f}, {0.3f, 0.8f, 0.3f, 1}, false},
        {ControllButtonType::Mission, "Call", {0.5f, 0.8f}, {0.95f, 0.3f, 0.3f, 1}, true},
        {ControllButtonType::Action, "Passenger", {0.1f, 0.14f}, kTaxiYellow, false},
        {ControllButtonType::Horn, "Horn", {0.22f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, false},
        {ControllButtonType::Dance, "Dance", {0.34f, 0.14f}, {0.85f, 0.3f, 0.75f, 1}, false},
        {ControllButtonType::Tuning, "Tuning", {0.46f, 0.14f}, {0.6f, 0.6f, 0.6f, 1}, false},
        {ControllButtonType::Jump, "Jump", {0.72f, 0.4f}, {0.95f, 0.6f, 0.2f, 1}, true},
    };
    for (const Design& d : designs) {
        SceneObject& b = AddButtonFace(bar, d.name, d.at, d.tint);
        if (d.type == ControllButtonType::Speed) {
            // A hold button: nitro while pressed. First on the object, so it gets the presses.
            auto& hold = b.AddComponent<host::EventTrigger>();
            hold.pointerDown.Add([self](const host::PointerEvent&) {
                if (self) self->Turn(true);
            });
            hold.pointerUp.Add([self](const host::PointerEvent&) {
                if (self) self->Turn(false);
            });
        }
        host::Button& click = AddControllButton(b, buttons, d.type);
        switch (d.type) {
        case ControllButtonType::Action:
            click.onClick.Add([self] {
                if (self) self->GetPlaceOrCharecter();
            });
            break;
        case ControllButtonType::Horn:
            click.onClick.Add([self] {
                if (self) self->Horn();
            });
            break;
        case ControllButtonType::Dance:
            click.onClick.Add([self] {
                if (self) self->Music();
            });
            break;
        case ControllButtonType::Tuning:
            click.onClick.Add([self] {
                if (self) self->Tuning();
            });
            break;
        case ControllButtonType::Jump:
            click.onClick.Add([self] {
                if (self) self->Jump();
            });
            break;
        default:
            break;
        }
        if (d.hidden) b.SetActive(false);
    }
    panel.mainUI = uiRect;
    panel.controlButtonsController = buttons;
    panel.jumpButton =
        buttons.GetButton(ControllButtonType::Jump)->object().GetComponent<host::RectTransform>();
    panel.missionButton = buttons.GetButton(ControllButtonType::Mission)->ClickButton();
    return panel;
}

void BuildTaxiScene() {
    // The runner, the panel and the camera follower share the main camera.
    SceneObject& main = SceneObject::Create("MainCamera");
    CameraFollowController& follower = AddFollowCamera(main);
    auto& camera = *main.GetComponent<host::Camera>();
    camera.backgroundColor = Color{0.55f, 0.8f, 0.96f, 1};
    // Wide enough that the taxi, the road ahead and a passenger waiting there are in view.
    main.GetComponent<ResponsiveCamera::CameraAspect>()->SetViewSize(9);
    follower.SetEnabled(false); // the car's start enables it
    AddTaxiPanel(main);
    auto& runner = main.AddComponent<SceneController>();

    SceneObject& roadObject = SceneObject::Create("Road");
    IndefeniteController& road = AddTaxiRoad(roadObject, false); // the car's wiring enables it

    SceneObject& walletObject = SceneObject::Create("Wallet");
    AddWallet(walletObject, true);

    SceneObject& washObject = SceneObject::Create("Washing");
    auto& wash = washObject.AddComponent<WashingController>();

    WireRoadGameScene({main, follower, camera, runner, roadObject, road, walletObject, wash}, "Taxi/Vehicle",
                      GameName::Taxi, kTaxiYellow);

    // The back button returns to the main menu.
    SceneObject::Create("Back_1").tag = "SceneType";
}

} // namespace taxi

void InstallTaxi(host::Host& host) {
    auto& assets = host.assets();
    // The taxi's map plays the standard modes between its calls.
    if (!assets.HasTemplate("Modules/SimpleCoinCollecting")) InstallRoadGame(host);
    const Color tints[] = {{0.2f, 0.7f, 0.3f, 1}, {0.6f, 0.3f, 0.7f, 1}, {0.3f, 0.45f, 0.8f, 1}};
    for (std::size_t i = 0; i < taxi::PassengerNames().size(); ++i) {
        Color tint = tints[i % 3];
        assets.RegisterTemplate("Chaercters/Taxi/" + taxi::PassengerNames()[i],
                                [tint](SceneObject& root) { BuildPassenger(root, tint); });
    }
    assets.RegisterTemplate("Taxi/Place", BuildPlace);
    assets.RegisterTemplate("Taxi/Dancer", BuildDancer);
    assets.RegisterTemplate("Taxi/PartyParticle", BuildPartyParticle);
    assets.RegisterTemplate("Taxi/Car", BuildTaxi);
    assets.RegisterTemplate("Taxi/Vehicle", BuildVehicle);
    assets.RegisterTemplate("Taxi/Mission", BuildMission);
    assets.RegisterTemplate("Taxi/BarierRoad", BuildBarierRoad);
    assets.RegisterTemplate("Modules/TaxiCall", BuildTaxiCall);
    // Stand-ins until the garages exist: they take no car.
    if (!assets.HasTemplate("ScenesPrefabs/CarTuning"))
        assets.RegisterTemplate("ScenesPrefabs/CarTuning",
                                [](SceneObject& root) { root.AddComponent<CarTuning>(); });
    if (!assets.HasTemplate("ScenesPrefabs/Washing"))
        assets.RegisterTemplate("ScenesPrefabs/Washing",
                                [](SceneObject& root) { root.AddComponent<SpreyController>(); });
    // The taxi's route: calls between the standard modes (any three levels in a row meet a
    // call), and the final gift as the last level, which takes the child back to the menu.
    assets.RegisterTemplate("Map/Taxi", [](SceneObject& root) {
        progression::BuildMap(root, {{"Modules/TaxiCall", "Modules/SimpleCoinCollecting", "Modules/TaxiCall",
                                      "Modules/CoinCollectingMode"},
                                     "Modules/BonusModeComplier",
                                     roadgame::kFinalMode});
    });
    host.scenes().Register(5, GameNames::GetGame(5), [](host::Scene&) { taxi::BuildTaxiScene(); });
}

} // namespace content
