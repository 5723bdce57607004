#include "content/fire/FireContent.h"

#include <array>
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/SoundContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "content/workshop/StationBackButton.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/spawning/SpawnItem.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireCall.h"
#include "missions/fire/FireControlls.h"
#include "missions/fire/FireScenery.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

const Color kFireRed{0.85f, 0.14f, 0.11f, 1}; // the truck's paint, #d9231d
const Color kShadow{0.1f, 0.1f, 0.12f, 0.35f};

// A burning house: its drawing, its size on the road and where its four flames burn (drawing
// units, y down).
struct HouseLook {
    const char* name;
    const char* drawing;
    Vector2 size;
    std::array<Vector2, 4> flames;
};
const HouseLook kHouses[] = {
    {"Cottage", "fire_house_cottage", {5.0f, 5.0f}, {{{100, 50}, {138, 30}, {60, 110}, {142, 110}}}},
    {"Bakery", "fire_house_bakery", {6.0f, 5.0f}, {{{52, 60}, {194, 64}, {84, 118}, {120, 40}}}},
    {"Tower", "fire_house_tower", {2.7f, 5.0f}, {{{43, 40}, {97, 40}, {43, 98}, {97, 156}}}},
};
// The drawings' view boxes, for placing the flames on them.
const Vector2 kHouseBoxes[] = {{200, 200}, {240, 200}, {140, 260}};

// About 0.7 units of area on the road, 4 on the 12-unit copy of the close-up: a few seconds of
// spraying with the giraffe alone, under one with three firemen helping.
const Vector2 kFlameSize{0.7f, 0.98f};

// The fireman kinds, in calling order, with their helmet colours.
struct FiremanKind {
    const char* name;
    Color helmet;
};
const FiremanKind kFiremen[] = {
    {"Fireman Red", kFireRed},
    {"Fireman Blue", {0.18f, 0.44f, 0.84f, 1}},
    {"Fireman Green", {0.18f, 0.66f, 0.31f, 1}},
};
const std::string kFiremanPrefix = "Fire/";
const std::string kFigurePrefix = "Fire/Figures/";

// A point of a drawing of `box` units shown at `size`, from the sprite's centre (y up).
Vector2 OnPicture(Vector2 spot, Vector2 box, Vector2 size) {
    return {(spot.x / box.x - 0.5f) * size.x, (0.5f - spot.y / box.y) * size.y};
}

host::SpriteRenderer& Picture(SceneObject& o, const std::string& name, const char* drawing, Vector2 size,
                              int order, Color tint = Color::white()) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(name, drawing, size, tint);
    r.sortingOrder = order;
    return r;
}

// A flame that flickers through one of the burning animations the house's setting gives it.
void BuildFlame(SceneObject& flame, int order) {
    Picture(flame, "flame", "fire_flame", kFlameSize, order);
    auto& skeleton = flame.AddComponent<host::Skeleton>();
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "flame";
    for (int k = 0; k < 5; ++k)
        data->animations.push_back({"Fire " + std::to_string(k), 0.8f + 0.1f * float(k)});
    data->bones = {"root"};
    skeleton.data = data;
    skeleton.sortingOrder = order;
}

// Lifts a road house, whose picture is centred on it, from the road's item line onto the far
// edge of the road once the road has placed it; then goes, so a copy of the house stays put.
class StandOnRoad : public host::Component {
public:
    float lift = 0;

    void OnStart() override {
        Vector3 p = transform().position();
        transform().SetPosition({p.x, p.y + lift, p.z});
        host::Destroy(*this);
    }
};

// The road's burning house: flames 0-3 without colliders of their own, then "Smoke", the one
// child left once the fire is out. Its trigger box is for the truck's taker.
void BuildHouse(SceneObject& root, std::size_t index) {
    const HouseLook& look = kHouses[index % std::size(kHouses)];
    const Vector2 box = kHouseBoxes[index % std::size(kHouseBoxes)];
    Picture(root, std::string("house ") + look.name, look.drawing, look.size, 3);
    auto& trigger = root.AddComponent<host::BoxCollider>();
    trigger.size = look.size;
    trigger.isTrigger = true;
    for (std::size_t i = 0; i < look.flames.size(); ++i) {
        // The flame's base sits on its spot.
        Vector2 at = OnPicture(look.flames[i], box, look.size);
        SceneObject& flame = Child(root, "Flame " + std::to_string(i), {at.x, at.y + kFlameSize.y * 0.4f, 0});
        BuildFlame(flame, 4);
    }
    SceneObject& smoke = Child(root, "Smoke", {0, look.size.y * 0.5f, 0});
    auto& puffs = smoke.AddComponent<host::ParticleSystem>();
    puffs.startColor = Color{0.45f, 0.45f, 0.5f, 0.5f};
    puffs.colorOverLifetime = Color{1, 1, 1, 0};
    puffs.startSize = 0.9f;
    puffs.sizeOverLifetime = 2.0f;
    puffs.startSpeed = 0.4f;
    puffs.startLifetime = 2.0f;
    puffs.loop = true;
    puffs.burstCount = 2;
    puffs.rateOverTime = 3;
    puffs.sortingOrder = 16; // over the close-up's backdrop
    root.AddComponent<FireSetting>();
    root.AddComponent<StandOnRoad>().lift = look.size.y * 0.5f + 0.3f;
}

// A fireman waiting at the roadside, and riding on the truck once aboard.
void BuildFireman(SceneObject& root, const FiremanKind& kind) {
    const Vector2 size{1.1f, 1.73f};
    Picture(root, "fireman", "fireman", size, 8);
    SceneObject& helmet = Child(root, "Helmet");
    Picture(helmet, "fireman helmet", "fireman_helmet", size, 9, kind.helmet);
    auto& skeleton = root.AddComponent<host::Skeleton>();
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "fireman";
    data->animations = {{"driving normal", 1.0f},
                        {"Firefighting 1", 1.0f},
                        {"Firefighting going backward", 0.8f},
                        {"Firefighting going forward", 0.8f}};
    data->bones = {"root"};
    skeleton.data = data;
    skeleton.sortingOrder = 8;
    root.AddComponent<Firemen>().skeleton = skeleton;
}

// A close-up figure: its first child is its shadow, drawn just below it; "Hand" holds the tool.
void Shadow(SceneObject& figure, float feet, float width) {
    SceneObject& shadow = Child(figure, "Shadow", {0, feet, 0});
    Sprite(shadow, "figure shadow", {width, width * 0.22f}, kShadow, host::SpriteShape::Circle, 51);
}

void BuildCloseUpFireman(SceneObject& root, const FiremanKind& kind) {
    const Vector2 box{140, 220}, size{2.3f, 3.6f};
    Picture(root, "close-up fireman", "fireman", size, 52);
    Shadow(root, OnPicture({70, 214}, box, size).y, 1.9f);
    SceneObject& helmet = Child(root, "Helmet");
    Picture(helmet, "close-up helmet", "fireman_helmet", size, 55, kind.helmet);
    Vector2 glove = OnPicture({124, 108}, box, size);
    Child(root, "Hand", {glove.x, glove.y, 0});
}

// The wash giraffe: it holds the tool in its mouth.
void BuildCloseUpGiraffe(SceneObject& root) {
    const Vector2 bodyBox{240, 260}, bodySize{2.7f, 2.93f};
    const Vector2 neckBox{120, 260}, neckSize{1.35f, 2.93f};
    Picture(root, "close-up giraffe", "wash_giraffe", bodySize, 52);
    Shadow(root, OnPicture({120, 256}, bodyBox, bodySize).y, 2.9f);
    // The neck's round base turns on the front shoulder.
    Vector2 shoulder = OnPicture({190, 70}, bodyBox, bodySize);
    Vector2 base = OnPicture({45, 255}, neckBox, neckSize);
    Vector2 neckAt = shoulder - base;
    SceneObject& neck = Child(root, "Neck", {neckAt.x, neckAt.y, 0});
    Picture(neck, "close-up giraffe neck", "wash_giraffe_neck", neckSize, 52);
    Vector2 mouth = neckAt + OnPicture({100, 34}, neckBox, neckSize);
    Child(root, "Hand", {mouth.x, mouth.y, 0});
}

// A tool, held at its middle, its spray leaving the nozzle: a looping emitter that the
// close-up aims (its start speed is the reach).
void BuildTool(SceneObject& root, const char* drawing, Vector2 box, Vector2 size, Vector2 nozzle, Color spray,
               const char* drop) {
    Picture(root, drawing, drawing, size, 53);
    Vector2 n = OnPicture(nozzle, box, size);
    SceneObject& emitter = Child(root, "Spray", {n.x, n.y, 0});
    auto& particles = emitter.AddComponent<host::ParticleSystem>();
    particles.startColor = spray;
    particles.startSpeed = 1;
    // A jet along the nozzle: the aim writes the reach into the start speed, so in one second
    // of life the drops reach what the figure aims at.
    particles.coneAngle = 14;
    particles.startLifetime = 1;
    particles.startSize = 0.45f;
    particles.sizeOverLifetime = 1.8f;
    particles.colorOverLifetime = Color{1, 1, 1, 0.2f};
    particles.loop = true;
    particles.playOnStart = false;
    particles.burstCount = 6;
    particles.rateOverTime = 60;
    particles.texture = art::Drawing(drop, 64);
    particles.sortingOrder = 56;
}

void BuildHose(SceneObject& root) {
    BuildTool(root, "fire_hose", {200, 100}, {2.2f, 1.1f}, {196, 40}, Color{0.45f, 0.7f, 1.0f, 0.9f},
              "fire_water");
}

void BuildExtinguisher(SceneObject& root) {
    BuildTool(root, "fire_extinguisher", {160, 160}, {1.6f, 1.6f}, {156, 52}, Color{0.95f, 0.97f, 1.0f, 0.9f},
              "fire_foam");
}

void BuildShine(SceneObject& root) {
    Picture(root, "fire shine", "wash_sparkle", {1.4f, 1.4f}, 12);
}

// The fire station the road lays now and then, with its drop-off spot "Place".
void BuildStation(SceneObject& root) {
    SceneObject& building = Child(root, "Building", {0, 2.3f, 0});
    Picture(building, "fire station", "fire_station", {6.0f, 4.4f}, 2);
    Child(root, "Place", {3.5f, 0, 0});
}

// A hydrant and a bush by the road, dropped behind the scenery's houses.
void BuildLocation(SceneObject& root) {
    root.transform().SetLocalPosition({0, 0.75f, 0});
    Picture(root, "fire location", "fire_location", {2.5f, 1.5f}, 2);
}

host::Transform* Template(const std::string& path) {
    SceneObject* t = host::assets().LoadTemplate(path);
    return t ? &t->transform() : nullptr;
}

// The fire truck: the seats "2", "1", "0" on the running board, the emergency light "Mig"
// over the roof light, the fireman templates to call and the close-up's figures and tools.
void BuildFireEngine(SceneObject& root) {
    const CarLook& look = fire::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;
    const Vector2 size = shell.GetComponent<host::SpriteRenderer>()->sprite->size;
    SceneObject& friends = Child(shell, "Friends");
    // Filled from the cab backwards: child 0 is seat "2", the first to be taken.
    const float seatX[] = {128, 88, 48};
    for (int i = 0; i < 3; ++i) {
        Vector2 at = art::OnDrawing({seatX[i], 58}, size);
        SceneObject& seat = Child(friends, std::to_string(2 - i), {at.x, at.y, 0});
        seat.SetActive(false);
    }
    Vector2 roof = art::OnDrawing({167, 22}, size);
    SceneObject& mig = Child(shell, "Mig", {roof.x, roof.y, 0});
    SceneObject& blue = Child(mig, "Blue");
    Sprite(blue, "emergency light", {1.4f, 0.9f}, Color{0.3f, 0.55f, 1, 0.8f}, host::SpriteShape::Circle, 7);
    blue.SetActive(false);
    FinishCar(root, look, parts);

    auto& truck = AddCar<::CarController>(root, parts);
    truck._flasher = mig;
    truck.friendsTransform = friends.transform();
    for (const FiremanKind& kind : kFiremen)
        if (host::Transform* t = Template(kFiremanPrefix + kind.name)) truck.friend_.emplace_back(*t);
    if (host::Transform* giraffe = Template(kFigurePrefix + "Giraff"))
        truck.charecters.emplace_back(*giraffe);
    for (const FiremanKind& kind : kFiremen)
        if (host::Transform* t = Template(kFigurePrefix + kind.name)) truck.charecters.emplace_back(*t);
    if (host::Transform* t = Template("Fire/Hose")) truck.fireSlangPrefab = *t;
    if (host::Transform* t = Template("Fire/Extinguisher")) truck.fireSprayPrefab = *t;
    if (host::Transform* t = Template("Fire/Shine")) truck.prefabShine = *t;
    truck.fireSounds = {sound::Clip("homeFire"), sound::Clip("extinguisher")};
    truck.fireShlang = truck.fireSounds.extinguisher;
}

// The close-up's stage, hidden under "FireStage", which the close-up moves to the camera: the
// backdrop round the camera's view, "HomePoint" where the house copy stands, and its spots for
// the figures (spot 0 the giraffe's). The camera looks at the stage from 3 units below.
host::Transform& BuildStage() {
    SceneObject& root = SceneObject::Create("FireStage");
    SceneObject& stage = Child(root, "Stage");
    SceneObject& backdrop = Child(stage, "Backdrop", {0, -3, 0});
    Picture(backdrop, "fire stage", "fire_stage", {33, 18.6f}, 15);
    // The 12-unit house copy stands on the pavement of the backdrop, right of the middle.
    SceneObject& homePoint = Child(stage, "HomePoint", {2.5f, -1.3f, 0});
    const Vector3 spots[] = {{-9.2f, -6.5f, 0}, {-5.7f, -6.4f, 0}, {-12.7f, -6.8f, 0}, {-2.7f, -7.0f, 0}};
    for (std::size_t i = 0; i < std::size(spots); ++i)
        Child(homePoint, "Spot " + std::to_string(i), spots[i]);
    stage.SetActive(false);
    return stage.transform();
}

// A round tool button of the close-up's tool panel.
SceneObject& ToolButton(SceneObject& canvas, const char* name, const char* icon, Vector2 at, Color tint) {
    SceneObject& b = Child(canvas, name);
    auto& rect = b.AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = at;
    rect.sizeDelta = {220, 220};
    rect.SetAnchoredPosition({0, 0});
    art::Picture(b.AddComponent<host::Image>(), "circle", tint);
    SceneObject& o = Child(b, "Icon");
    auto& iconRect = o.AddComponent<host::RectTransform>();
    iconRect.anchorMin = {0.18f, 0.18f};
    iconRect.anchorMax = {0.82f, 0.82f};
    iconRect.sizeDelta = {0, 0};
    auto& image = o.AddComponent<host::Image>();
    image.sprite = art::Drawn(icon, icon, {1, 1}, Color::white(), 192);
    image.raycastTarget = false;
    b.AddComponent<host::Button>();
    return b;
}

// The background houses the scenery spaces out, and its roadside location.
void AddScenery() {
    SceneObject& root = SceneObject::Create("FireScenery");
    auto& scenery = root.AddComponent<FireGameControll>();
    const float xs[] = {34, 62, 96};
    for (std::size_t i = 0; i < std::size(xs); ++i) {
        const HouseLook& look = kHouses[i];
        SceneObject& house = Child(root, std::string("Home ") + look.name, {xs[i], 2.6f, 0});
        Picture(house, std::string("home ") + look.name, look.drawing, look.size, -5);
        scenery.homes.emplace_back(house.transform());
    }
    if (host::Transform* location = Template("Fire/Location")) scenery.locations.emplace_back(*location);
}

// The distance mission of a fire call and its barrier road; the call's gift leads on.
void BuildFireCall(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    SceneObject& modeObject = Child(root, "FireCall");
    auto& mode = modeObject.AddComponent<FireCall>();
    mode.mission = FromTemplate<Mission>("Fire/Mission");
    mode.barier = FromTemplate<BarierRoadMode>("Fire/BarierRoad");
    mode.finish = FromTemplate<SpawnItem>("Driving/Gift");
    if (!mode.finish) mode.finish = FromTemplate<SpawnItem>("Driving/Finish");
    applyer.initableComponents = {modeObject};
}

} // namespace

namespace fire {

const PanelSpec<FireControlls>& Panel() {
    using P = FireControlls;
    using T = ControllButtonType;
    // The house button is the first Action, so a call mission's work presses it.
    static const PanelSpec<P> panel{
        "FireCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.MotorTurn(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            {T::Action, "House", {0.1f, 0.14f}, kFireRed, [](P& p) { p.AddCharecter(); }},
            {T::Action, "Fireman", {0.22f, 0.14f}, {0.95f, 0.62f, 0.15f, 1}, [](P& p) { p.GetFreind(); }},
            {T::Horn, "Light", {0.34f, 0.14f}, {0.3f, 0.5f, 0.95f, 1}, [](P& p) { p.LightOff(); }},
            // Through the panel, which refuses while the truck is switching.
            {T::Wash, "Wash", {0.58f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.Wash(); }},
            TuningButton<P>(),
            NightButton<P>(),
        }};
    return panel;
}

FireControlls& AddFirePanel(SceneObject& main) {
    FireControlls& panel = AddVehiclePanel(main, Panel());
    host::Ref<FireControlls> self(panel);
    panel.home = BuildStage();

    SceneObject& tools = art::ScreenCanvas("FireToolCanvas", 12);
    SceneObject& hose = ToolButton(tools, "Hose", "icon_hose", {0.9f, 0.62f}, {0.3f, 0.55f, 0.95f, 1});
    hose.GetComponent<host::Button>()->onClick.Add([self] {
        if (self) self->FireSp();
    });
    SceneObject& extinguisher =
        ToolButton(tools, "Extinguisher", "icon_extinguisher", {0.9f, 0.36f}, kFireRed);
    extinguisher.GetComponent<host::Button>()->onClick.Add([self] {
        if (self) self->FireSpare();
    });
    tools.SetActive(false);
    panel.homeUI = tools.transform();

    host::RectTransform& back = workshop::BuildStationBackButton(main, "FireBackCanvas");
    // A root canvas of its own, hidden until a close-up opens.
    BackButtonController::PrepareStandIn(back, [self] {
        if (self) self->ClearHomeFire();
    });
    panel.fireBackButton = back;

    AddScenery();
    return panel;
}

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Fire";
        s.map = GameName::Fire;
        s.car.engine = "fire engine";
        s.car.picture = [] { return art::Drawn("fire body", art::Vehicle(3).drawing, {7.0f, 3.5f}); };
        // The drawn wheels' centres, 0.6 above the road like every car's.
        s.car.colliderSize = {6.8f, 3.0f};
        s.car.colliderY = 2.1f;
        s.car.bodyY = 2.25f;
        s.car.wheelX = 2.35f;
        s.car.lightAt = {3.4f, 1.5f};
        s.car.dirt = "fire_engine";
        s.car.tuningName = "Fire";
        s.car.dirtArea = {{8, 94}, {8, 40}, {143, 40}, {143, 28}, {175, 28}, {193, 56}, {193, 94}};
        s.car.windows = {{150, 32, 36, 24}};
        s.car.shine = {{30, 60}, {100, 44}, {166, 40}, {184, 82}};
        s.buildCar = BuildFireEngine;
        s.carName = "FireTruck";
        s.charecters = {{"Cottage", Color::white()}, {"Bakery", Color::white()}, {"Tower", Color::white()}};
        s.buildCharecter = [](SceneObject& root, Color, std::size_t index) { BuildHouse(root, index); };
        s.place = "Fire/Station";
        s.buildPlace = BuildStation;
        s.addPanel = [](SceneObject& main) { AddFirePanel(main); };
        s.sky = Color{0.6f, 0.78f, 0.95f, 1};
        s.puzzle = kFireRed;
        s.viewSize = 10; // the 7-unit truck and the house it stops 2 units before
        s.runnerFirst = true;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

} // namespace fire

void InstallFire(host::Host& host) {
    auto& assets = host.assets();
    // The truck's builder loads these, so they go first.
    for (const FiremanKind& kind : kFiremen) {
        const FiremanKind* k = &kind;
        assets.RegisterTemplate(kFiremanPrefix + kind.name,
                                [k](SceneObject& root) { BuildFireman(root, *k); });
        assets.RegisterTemplate(kFigurePrefix + kind.name,
                                [k](SceneObject& root) { BuildCloseUpFireman(root, *k); });
    }
    assets.RegisterTemplate(kFigurePrefix + "Giraff", BuildCloseUpGiraffe);
    assets.RegisterTemplate("Fire/Hose", BuildHose);
    assets.RegisterTemplate("Fire/Extinguisher", BuildExtinguisher);
    assets.RegisterTemplate("Fire/Shine", BuildShine);
    assets.RegisterTemplate("Fire/Location", BuildLocation);
    InstallVehicle(host, fire::Spec());
    roadgame::RegisterCallModeParts(assets, "Fire");
    assets.RegisterTemplate("Modules/FireCall", BuildFireCall);
}

} // namespace content
