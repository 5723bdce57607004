#include "content/monster/MonsterContent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/FigureSkeletons.h"
#include "content/road/RoadContent.h"
#include "content/vehicle/PhysicsWheels.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/road/Nature.h"
#include "driving/road/RoadPrefab.h"
#include "kit/night/NightModeElement.h"
#include "missions/monster/MinsterCarChange.h"
#include "missions/monster/MonsterTruck.h"
#include "missions/monster/MonsterTruckControlls.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::Keyframe;
using host::SceneObject;
using host::Vector2;

namespace content {

namespace {

const Color kMonsterPurple{0.48f, 0.25f, 0.69f, 1};
const Color kNitroOrange{1, 0.48f, 0.1f, 1};
const Vector2 kBodySize{7.0f, 3.5f};
const char* const kSecondTruck = "MonsterTruck/Car 2";
const char* const kMountains[] = {"MonsterTruck/Mountain 0", "MonsterTruck/Mountain 1"};

// What the two trucks share: giant wheels on motors at the drawing's spots, a heavy body whose
// box rides above the wheels (only they touch the road), the lamp at the drawn one.
CarLook TruckLook(const char* drawing) {
    CarLook look;
    look.engine = "monster engine";
    look.picture = [drawing] { return art::Drawn(std::string(drawing) + " body", drawing, kBodySize); };
    look.colliderSize = {5.6f, 1.6f};
    look.colliderY = 2.4f;
    // The wheels' feet (drawn at y 82 + 32) stand on the origin.
    look.bodyY = 2.24f;
    look.jointWheels = art::Vehicle(9).wheels;
    look.motors = {true, true};
    // Heavy enough that the nitro push (an impulse of 100) is a shove, not a launch.
    look.bodyMass = 12;
    look.wheelMass = 1.5f;
    look.lightAt = {3.0f, 2.7f};
    look.tuning = false; // the panel's Tuning is not supported: no garage entry
    look.dirt = drawing;
    return look;
}

const CarLook& LookOf(int truck) {
    static const CarLook looks[2] = {
        [] {
            CarLook look = TruckLook("monster_truck");
            look.dirtArea = {{8, 56}, {8, 30}, {70, 26}, {84, 6}, {132, 6}, {146, 26}, {192, 30}, {192, 56}};
            look.windows = {{92, 11, 46, 15}};
            look.shine = {{30, 34}, {108, 16}, {176, 44}};
            return look;
        }(),
        [] {
            CarLook look = TruckLook("monster_truck_2");
            look.dirtArea = {{8, 56}, {8, 32}, {82, 28}, {86, 8}, {134, 8}, {146, 28}, {194, 32}, {194, 56}};
            look.windows = {{90, 12, 46, 16}};
            look.shine = {{26, 36}, {112, 18}, {178, 46}};
            return look;
        }(),
    };
    return looks[truck == 0 ? 0 : 1];
}

// Each truck's body pictures: its stock drawing and two paints.
std::vector<host::Sprite> BodyColors(int truck) {
    const char* drawing = truck == 0 ? "monster_truck" : "monster_truck_2";
    std::vector<std::string> paints =
        truck == 0 ? std::vector<std::string>{"green", "orange"} : std::vector<std::string>{"blue", "pink"};
    std::vector<host::Sprite> colors{LookOf(truck).picture()};
    for (const std::string& paint : paints) {
        std::string name = std::string(drawing) + "_paint_" + paint;
        colors.push_back(art::Drawn(name, name, kBodySize));
    }
    return colors;
}

// The driver in the cab window: a torso and a head on bones, and arms. He bobs while idling,
// leans on with nitro, throws his arms up in the air and squashes down on landing.
std::shared_ptr<host::SkeletonData> DriverSkeleton() {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "monster driver";
    data->animations = {
        {"Idle 1", 1.2f}, {"Idle 2", 0.6f}, {"Idle 4", 1.6f}, {"jumping_01", 0.5f}, {"landing _01", 0.4f}};
    data->bones = {"root", "body", "head"};
    data->boneTree = {{"body", "", {0, 0}, 0}, {"head", "body", {0, 0.36f}, 0}};
    data->attachments = {
        {"body", art::Drawn("monster driver body", "monster_driver_body", {0.4f, 0.4f}), {0, 0.16f}, 0},
        {"head", art::Drawn("monster driver head", "monster_driver_head", {0.46f, 0.46f}), {0, 0.14f}, 0},
    };
    auto& keys = data->keys;
    keys["Idle 1"] = {{"head", 0, 0, {}}, {"head", 0.6f, 0, {0, 0.04f}}, {"head", 1.2f, 0, {}}};
    keys["Idle 2"] = {{"body", 0, -12, {}},
                      {"body", 0.6f, -12, {}},
                      {"head", 0, 0, {}},
                      {"head", 0.3f, 0, {0, 0.05f}},
                      {"head", 0.6f, 0, {}}};
    // Turns to the camera and nods twice.
    keys["Idle 4"] = {{"head", 0, 0, {}},     {"head", 0.3f, 14, {}}, {"head", 0.6f, -6, {}},
                      {"head", 0.9f, 14, {}}, {"head", 1.2f, -6, {}}, {"head", 1.6f, 0, {}}};
    keys["landing _01"] = {{"body", 0, 0, {}}, {"body", 0.15f, 0, {0, -0.1f}}, {"body", 0.4f, 0, {}}};
    AddLimbs(*data, "monster driver arm", {-0.16f, 0.3f}, {0.16f, 0.3f}, {0.1f, 0.32f},
             Color{0.18f, 0.36f, 0.85f, 1}, {{"Idle 1", 10}, {"Idle 2", 20}, {"Idle 4", 25}});
    // Arms up through the flight: they stay up once the animation has ended.
    auto& jump = keys["jumping_01"];
    for (auto [bone, up] :
         {std::pair{"monster driver arm left", -150.0f}, std::pair{"monster driver arm right", 150.0f}}) {
        jump.push_back({bone, 0, 0, {}});
        jump.push_back({bone, 0.2f, up, {}});
        jump.push_back({bone, 0.5f, up, {}});
    }
    return data;
}

// A monster truck, 0 the purple one, 1 the orange jeep.
void BuildMonsterTruck(SceneObject& root, int truck) {
    const CarLook& look = LookOf(truck);
    CarParts parts = BeginCar(root, look);
    // In the cab window, over the body picture.
    SceneObject& driver = Child(*parts.shell, "Driver", {0.45f, 0.68f, 0});
    driver.transform().SetLocalScale({1.15f, 1.15f, 1}); // big enough to read at a glance
    auto& skeleton = driver.AddComponent<host::Skeleton>();
    skeleton.data = DriverSkeleton();
    skeleton.sortingOrder = 6;
    skeleton.startingAnimation = "Idle 1";
    skeleton.startingLoop = true;
    // Under the box, over the axles and between the wheels, so the ground ray leaves the truck
    // and meets the road just as the wheels do.
    SceneObject& ray = Child(root, "RayPoint", {0, 0.9f, 0});
    FinishCar(root, look, parts);

    auto& car = AddPhysicsCar<MonsterTruck>(root, parts, look);
    car.fakeBody = *parts.shellSprite; // the colour shows on the body, also at the wash
    car.bodyColors = BodyColors(truck);
    car.charecter = skeleton;
    car.rayPoint = ray.transform();
}

// The two trucks under "Cars". The panel takes them in reverse, so "Monster 1", the purple
// one, drives first.
void BuildVehicle(SceneObject& root) {
    AddSetups(root);
    SceneObject& cars = Child(root, "Cars");
    AddParkedCar(cars.transform(), kSecondTruck, "Monster 0");
    AddParkedCar(cars.transform(), monster::Spec().CarTemplate(), "Monster 1");
    root.AddComponent<MonsterTruckControlls>();
}

// A mountain section: a road over the height profile (time along, height), the rocky hill
// behind it and a flag on its top.
struct MountainDesign {
    float length;
    std::vector<std::pair<float, float>> profile;
    int top; // the profile key the flag stands on
};

const MountainDesign kMountainDesigns[] = {
    {40, {{0, 0}, {0.5f, 4}, {1, 0}}, 1},
    {30, {{0, 0}, {0.25f, 2.5f}, {0.5f, 0}, {0.75f, 2.5f}, {1, 0}}, 3},
};

void BuildMountain(SceneObject& root, const MountainDesign& d) {
    RoadPieceLook look;
    look.roughness = RoadRoughnessType::hill;
    look.length = d.length;
    look.road = Color{0.5f, 0.38f, 0.28f, 1};
    look.friction = 0.8f;
    look.ground = Color{0.42f, 0.6f, 0.3f, 1};
    look.profile = {d.profile.begin(), d.profile.end()};
    RoadPrefab& piece = BuildRoadPiece(root, look);
    host::SplineShape& shape = *piece.roadShape;
    const host::Spline& s = shape.spline;
    const int n = s.GetPointCount();

    host::Vector3 first = s.GetPosition(0), last = s.GetPosition(n - 1), top = s.GetPosition(d.top);
    piece.nature = Child(root, "Nature", {0, 0, 0.5f}).AddComponent<Nature>();
    // Behind the ground, its foot hidden by it, so the rocks stand out over the road's line.
    // Not scenery of the piece's nature, which shows and hides its elements at random.
    SceneObject& hill = Child(root, "Mountain", {(first.x + last.x) / 2, first.y + 2.4f, 0.5f});
    auto& hillPicture = hill.AddComponent<host::SpriteRenderer>();
    hillPicture.sprite = art::Drawn("mountain", "monster_mountain", {d.length, d.length * 0.2f});
    hillPicture.sortingOrder = -2;
    auto& moonlit = hill.AddComponent<NightModeElement>();
    moonlit.nightModeChange = NightModeChange::color;
    moonlit.nightAddingColor = Color{0.55f, 0.6f, 0.85f, 1};
    SceneObject& flag = Child(root, "Flag", {top.x + 0.3f, top.y + 1.0f, 0});
    auto& flagPicture = flag.AddComponent<host::SpriteRenderer>();
    flagPicture.sprite = art::Drawn("mountain flag", "monster_flag", {1.0f, 2.0f});
    flagPicture.sortingOrder = 2;
    for (auto [type, name, x] : {std::tuple{RoadItemType::gift, "GiftPoint", -0.35f}}) {
        SceneObject& p = Child(root, name, {x * d.length, 1, 0});
        piece.placePoints.push_back(PlacePoint{type, p.transform(), shape, false});
    }
    DressRoadPiece(root, piece);
}

// Swaps a bar face's own tint and icon for whole pictures, as the swap button shows them.
void ShowPicture(host::Transform& face, const host::Sprite& picture) {
    if (auto* image = face.object().GetComponent<host::Image>()) {
        image->sprite = picture;
        image->color = Color::white();
    }
    if (host::Transform* icon = face.FindChild("Icon")) icon->object().SetActive(false);
}

} // namespace

void InstallMonster(host::Host& host) {
    InstallVehicle(host, monster::Spec());
    auto& assets = host.assets();
    assets.RegisterTemplate(kSecondTruck, [](SceneObject& root) { BuildMonsterTruck(root, 1); });
    RegisterDirt(assets, LookOf(1));
    for (std::size_t i = 0; i < std::size(kMountains); ++i) {
        const MountainDesign* d = &kMountainDesigns[i];
        assets.RegisterTemplate(kMountains[i], [d](SceneObject& root) { BuildMountain(root, *d); });
    }
}

namespace monster {

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "MonsterTruck";
        s.map = GameName::MonsterTruck;
        s.car = LookOf(0);
        s.buildCar = [](SceneObject& root) { BuildMonsterTruck(root, 0); };
        s.buildVehicle = BuildVehicle;
        s.station = false;
        s.roadPlaces = {kMountains[0], kMountains[1]};
        s.addPanel = AddMonsterPanel;
        s.sky = Color{0.6f, 0.78f, 0.95f, 1};
        // A truck in the air stays in view.
        s.viewSize = 11;
        s.puzzle = kMonsterPurple;
        s.runnerFirst = true;
        s.washOnCamera = true; // the panel takes the wash entry from the camera's object
        s.washScale = 1.8f;
        s.washHeight = 5;
        return s;
    }();
    return spec;
}

const PanelSpec<MinsterCarChange>& Panel() {
    using P = MinsterCarChange;
    using T = ControllButtonType;
    static const PanelSpec<P> panel{
        "MonsterTruckCanvas",
        {
            SpeedButton<P>([](P& p, bool on) { p.CarNitroTurn(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            {T::Action, "Nitro", {0.1f, 0.14f}, kNitroOrange, [](P& p) { p.Nitro(); }},
            {T::Help, "Swap", {0.1f, 0.34f}, kMonsterPurple, [](P& p) { p.ChangeCar(); }},
            {T::Action, "Colour", {0.22f, 0.14f}, {0.95f, 0.35f, 0.6f, 1}, [](P& p) { p.ChangeCarColor(); }},
            {T::Action, "Mountains", {0.34f, 0.14f}, {0.55f, 0.4f, 0.25f, 1}, [](P& p) { p.GetMountains(); }},
            {T::Wash, "Wash", {0.58f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.WashGame(); }},
            NightButton<P>(),
        }};
    return panel;
}

void AddMonsterPanel(SceneObject& main) {
    MinsterCarChange& panel = AddVehiclePanel(main, Panel());
    panel.cameraFollow = main.GetComponent<CameraFollowController>();
    host::Transform& bar = panel.controlButtonsController->transform();

    host::Transform* nitro = bar.FindChild("Nitro");
    if (nitro) {
        panel.nitrobutton = nitro->object().GetComponent<host::Button>();
        panel.starPanel = nitro->object().GetComponent<host::RectTransform>();
        // The refill runs along the face's foot.
        SceneObject& refill = Child(nitro->object(), "Refill");
        auto& rect = refill.AddComponent<host::RectTransform>();
        rect.anchorMin = {0.12f, 0.04f};
        rect.anchorMax = {0.88f, 0.18f};
        rect.sizeDelta = {0, 0};
        rect.SetAnchoredPosition({0, 0});
        auto& image = refill.AddComponent<host::Image>();
        image.sprite = art::Drawn("nitro refill", "nitro_refill", {1, 0.15f});
        image.raycastTarget = false;
        panel.button = image;
        // A dark disc under the face, a little lower; it follows the face wherever the row
        // lays it.
        auto* face = nitro->object().GetComponent<host::RectTransform>();
        SceneObject& shadow = Child(bar.object(), "NitroShadow");
        shadow.transform().SetSiblingIndex(nitro->GetSiblingIndex());
        auto& shadowRect = shadow.AddComponent<host::RectTransform>();
        shadowRect.anchorMin = face->anchorMin;
        shadowRect.anchorMax = face->anchorMax;
        shadowRect.sizeDelta = face->sizeDelta * 1.08f;
        shadowRect.SetAnchoredPosition({face->anchoredPosition().x, face->anchoredPosition().y - 10});
        auto& shadowImage = shadow.AddComponent<host::Image>();
        art::Picture(shadowImage, "circle", Color{0, 0, 0, 0.35f});
        shadowImage.raycastTarget = false;
        panel.nitroShadow = shadowRect;
    }

    // The swap button shows the truck a press brings in: the jeep first.
    panel.buttons = {art::IconFace("Monster 1", kNitroOrange), art::IconFace("Monster 0", kMonsterPurple)};
    if (host::Transform* swap = bar.FindChild("Swap")) {
        panel.carChangeButton = swap->object().GetComponent<host::Button>();
        ShowPicture(*swap, panel.buttons[0]);
    }
}

} // namespace monster
} // namespace content
