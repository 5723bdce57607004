#include "content/taxi/TaxiContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/FigureSkeletons.h"
#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "driving/barriers/BarierRoadMode.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/Mission.h"
#include "driving/spawning/SpawnItem.h"
#include "kit/utility/LoadTransform.h"
#include "missions/taxi/CarController.h"
#include "missions/taxi/TaxiCall.h"
#include "missions/taxi/TaxiControlls.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

using host::Color;
using host::SceneObject;

namespace content {

namespace {

const Color kTaxiYellow{0.98f, 0.78f, 0.12f, 1};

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
    const CarLook& look = taxi::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    // The drawing has the roof sign and the windows.
    Child(shell, "Sign", {0, 1.8f, 0});
    Child(shell, "Window", {0.8f, 0.6f, 0});
    Child(shell, "Charecter");
    SceneObject& seat = Child(root, "Point", {0.6f, 2.0f, 0});
    seat.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    FinishCar(root, look, parts);

    auto& car = AddCar<Taxi::CarController>(root, parts);
    if (SceneObject* particle = host::assets().LoadTemplate("Taxi/PartyParticle"))
        car.partyParticle = particle->transform();
    car.denceMusic = sound::Clip("DanceMusic");
}

// The taxi with its named-sound player and the loaders that bring its three dancers.
// The taxi waits inactive and kinematic until the puzzle hands it over.
void BuildVehicle(SceneObject& root) {
    SceneObject* taxi = AddVehicleSetup(root, taxi::Spec());
    auto* car = taxi ? taxi->GetComponent<Taxi::CarController>() : nullptr;
    AddPartyDancers(root, car, "Taxi/Dancer");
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

const PanelSpec<Taxi::TaxiControlls>& Panel() {
    using P = Taxi::TaxiControlls;
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        "TaxiCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.Turn(on); }),
            CallButton<P>(),
            {T::Action, "Passenger", {0.1f, 0.14f}, kTaxiYellow, [](P& p) { p.GetPlaceOrCharecter(); }},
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
        s.game = "Taxi";
        s.map = GameName::Taxi;
        // Calls between the standard modes (any three levels in a row meet a call), and the
        // final gift as the last level, which takes the child back to the menu.
        s.route = progression::RouteModes{{"Modules/TaxiCall", "Modules/SimpleCoinCollecting",
                                           "Modules/TaxiCall", "Modules/CoinCollectingMode"},
                                          "Modules/BonusModeComplier",
                                          roadgame::kFinalMode};
        s.car.engine = "taxi engine";
        s.car.picture = [] { return art::Drawn("taxi body", art::Vehicle(5).drawing, {6.2f, 3.0f}); };
        s.car.dirt = "taxi";
        s.car.tuningName = "Taxi";
        s.car.dirtArea = {{8, 94},   {8, 60},   {44, 56},  {62, 24},
                          {136, 24}, {159, 56}, {192, 60}, {192, 94}}; // body and cabin
        s.car.windows = {{56, 29, 40, 24}, {102, 29, 46, 24}};
        s.car.shine = {{24, 70}, {88, 38}, {150, 64}, {180, 84}};
        s.buildCar = BuildTaxi;
        s.buildVehicle = BuildVehicle;
        s.carName = "Taxi";
        s.charecters = {{"Kid", {0.2f, 0.7f, 0.3f, 1}},
                        {"Granny", {0.6f, 0.3f, 0.7f, 1}},
                        {"Grandpa", {0.3f, 0.45f, 0.8f, 1}}};
        s.buildCharecter = [](SceneObject& root, Color tint, std::size_t) { BuildPassenger(root, tint); };
        s.place = "Taxi/Place";
        s.buildPlace = BuildPlace;
        s.addPanel = [](SceneObject& main) { AddVehiclePanel(main, Panel()); };
        s.sky = Color{0.55f, 0.8f, 0.96f, 1};
        s.puzzle = kTaxiYellow;
        return s;
    }();
    return spec;
}

} // namespace taxi

void InstallTaxi(host::Host& host) {
    InstallVehicle(host, taxi::Spec());
    auto& assets = host.assets();
    assets.RegisterTemplate("Taxi/Dancer", BuildDancer);
    assets.RegisterTemplate("Taxi/PartyParticle", BuildPartyParticle);
    roadgame::RegisterCallModeParts(assets, "Taxi");
    assets.RegisterTemplate("Modules/TaxiCall", BuildTaxiCall);
}

} // namespace content
