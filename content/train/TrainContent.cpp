#include "content/train/TrainContent.h"

#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/road/RoadContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "driving/barriers/BarierRoadMode.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/controls/ControllButton.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/Mission.h"
#include "driving/road/Nature.h"
#include "driving/road/RoadPrefab.h"
#include "driving/spawning/SpawnItem.h"
#include "missions/train/TrainCall.h"
#include "missions/train/TrainControll.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

const Color kTrainGreen{0.18f, 0.6f, 0.28f, 1}; // the engine's paint, #2f9a48
// The train is drawn 10 units long at the drawing's proportions (200 x 100).
const Vector2 kTrainSize{10, 5};

// A passenger kind: the road figure's name (the seat's too) and its drawings.
struct PassengerKind {
    const char* name;
    const char* standing;
    const char* face;
    Vector2 window; // the window its seat shows in, drawing units
};
const PassengerKind kPassengers[] = {
    {"Bunny", "train_passenger_bunny", "train_face_bunny", {19, 60}},
    {"Bear", "train_passenger_bear", "train_face_bear", {45, 60}},
    {"Fox", "train_passenger_fox", "train_face_fox", {85, 60}},
};

// The two carriages: their middles and the blinds over their two windows, drawing units.
struct CarriageLook {
    Vector2 middle;
    Vector2 blinds;
};
const CarriageLook kCarriages[] = {{{32, 68}, {32, 60}}, {{97, 68}, {97.5f, 60}}};

const float kSectionLength = 30;

host::SpriteRenderer& Picture(SceneObject& o, const std::string& name, const char* drawing, Vector2 size,
                              int order) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(name, drawing, size);
    r.sortingOrder = order;
    return r;
}

Vector3 At(Vector2 spot, Vector2 from = {100, 50}) {
    Vector2 p = art::OnDrawing(spot, kTrainSize) - art::OnDrawing(from, kTrainSize);
    return {p.x, p.y, 0};
}

// A passenger waiting by the track, feet at the origin; the train's taker stops at it.
void BuildPassenger(SceneObject& root, std::size_t index) {
    const PassengerKind& kind = kPassengers[index % std::size(kPassengers)];
    SceneObject& figure = Child(root, "Figure", {0, 0.9f, 0});
    Picture(figure, std::string("passenger ") + kind.name, kind.standing, {0.9f, 1.8f}, 8);
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {0.9f, 1.8f};
    box.offset = {0, 0.9f};
    box.isTrigger = true;
}

// The train: the engine's cab blind "BodyTrain" first, so the parking switch finds it; two
// carriages, each with its window blinds and its "Charecters", the hidden seat figures named
// like the road's passengers; six wheels of its own and a puff at the chimney.
void BuildTrain(SceneObject& root) {
    const CarLook& look = train::Spec().car;
    CarParts parts = BeginCar(root, look);
    SceneObject& shell = *parts.shell;

    SceneObject& cab = Child(shell, "BodyTrain", At({145, 41}));
    Picture(cab, "cab blind", "train_blinds", {0.7f, 0.7f}, 7);
    cab.SetActive(false);

    std::vector<host::Ref<host::Transform>> vagons, figures;
    for (std::size_t c = 0; c < std::size(kCarriages); ++c) {
        const CarriageLook& carriage = kCarriages[c];
        SceneObject& vagon = Child(shell, "Carriage " + std::to_string(c + 1), At(carriage.middle));
        SceneObject& blinds = Child(vagon, "BodyTrain", At(carriage.blinds, carriage.middle));
        Picture(blinds, "carriage blinds", "train_blinds", {2.3f, 0.8f}, 7);
        blinds.SetActive(false);
        SceneObject& seats = Child(vagon, "Charecters");
        for (const PassengerKind& kind : kPassengers) {
            // Bunny and Bear ride in the first carriage, Fox in the second.
            bool first = kind.window.x < 62;
            if (first != (c == 0)) continue;
            SceneObject& seat = Child(seats, kind.name, At(kind.window, carriage.middle));
            Picture(seat, std::string("seat ") + kind.name, kind.face, {0.85f, 0.85f}, 6);
            seat.SetActive(false);
            figures.emplace_back(seat.transform());
        }
        vagons.emplace_back(vagon.transform());
    }

    SceneObject& chimney = Child(shell, "Puff", At({179, 18}));
    auto& puff = chimney.AddComponent<host::ParticleSystem>();
    puff.startColor = Color{0.92f, 0.92f, 0.95f, 0.9f};
    puff.colorOverLifetime = Color{1, 1, 1, 0};
    puff.startSize = 0.6f;
    puff.sizeOverLifetime = 2.5f;
    puff.startSpeed = 1.2f;
    puff.startLifetime = 1.2f;
    puff.coneAngle = 30;
    puff.loop = false;
    puff.playOnStart = false;
    puff.sortingOrder = 8;

    // The drawing's wheel spots; the wheel list is handed over before the creation step,
    // which copies it.
    SceneObject& wheels = Child(root, "Wheels");
    const art::VehicleLook& drawn = art::Vehicle(12);
    for (std::size_t i = 0; i < drawn.wheels.size(); ++i) {
        const art::WheelSpot& spot = drawn.wheels[i];
        float size = 2 * spot.radius * kTrainSize.x / 200;
        Vector2 at = art::OnDrawing(spot.at, kTrainSize);
        SceneObject& w = Child(wheels, "Wheel " + std::to_string(i), {at.x, at.y + look.bodyY, 0});
        auto& picture = w.AddComponent<host::SpriteRenderer>();
        picture.sprite = art::Pictured("wheel", "wheel", {size, size}, Color::white());
        picture.sortingOrder = 7;
        parts.wheels.emplace_back(w.transform());
    }
    FinishCar(root, look, parts);

    auto& train = AddCar<TrainCarController>(root, parts);
    train.allwheels = parts.wheels;
    train.charecters = figures;
    train.vagons = vagons;
    train.particleSystem = puff;
}

// A straight section with a picture over the track that the train disappears behind, and its
// triggers tagged "Place": "In" inside the left mouth, "Exit" inside the right one.
void BuildSection(SceneObject& root, const char* drawing, Vector2 pictureSize) {
    RoadPieceLook look;
    look.length = kSectionLength;
    look.road = art::Colour("road");
    look.ground = art::Colour("grass"); // the ground under the track, as under every road piece
    RoadPrefab& piece = BuildRoadPiece(root, look);
    host::SplineShape& shape = *piece.roadShape;

    SceneObject& front = Child(root, "Front", {0, pictureSize.y * 0.5f - 0.4f, 0});
    Picture(front, drawing, drawing, pictureSize, 9);

    const float mouth = kSectionLength * 0.5f - 2;
    for (auto [name, x] : {std::pair{"In", -mouth}, std::pair{"Exit", mouth}}) {
        SceneObject& trigger = Child(root, name, {x, 3, 0});
        trigger.tag = "Place";
        auto& box = trigger.AddComponent<host::BoxCollider>();
        box.size = {1, 6};
        box.isTrigger = true;
    }

    SceneObject& scenery = Child(root, "Nature", {0, 0, 0.5f});
    piece.nature = scenery.AddComponent<Nature>();
    SceneObject& gift = Child(root, "GiftPoint", {-0.3f * kSectionLength, 1, 0});
    piece.placePoints.push_back(PlacePoint{RoadItemType::gift, gift.transform(), shape, false});
    DressRoadPiece(root, piece);
}

// The distance mission of a train call and its barrier road; the call's gift leads on.
void BuildTrainCall(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    SceneObject& modeObject = Child(root, "TrainCall");
    auto& mode = modeObject.AddComponent<TrainCall>();
    mode.mission = FromTemplate<Mission>("Train/Mission");
    mode.barier = FromTemplate<BarierRoadMode>("Train/BarierRoad");
    mode.finish = FromTemplate<SpawnItem>("Driving/Gift");
    if (!mode.finish) mode.finish = FromTemplate<SpawnItem>("Driving/Finish");
    applyer.initableComponents = {modeObject};
}

// The bar's own buttons get their drawn icons, which the shared icon table does not know.
void GiveIcons(TrainControll& panel) {
    const std::pair<const char*, const char*> icons[] = {
        {"Cave", "icon_cave"}, {"Aquarium", "icon_aquarium"}, {"Dash", "icon_dash"}, {"Puff", "icon_puff"}};
    host::Transform* bar =
        panel.controlButtonsController ? &panel.controlButtonsController->transform() : nullptr;
    if (!bar) return;
    for (auto [name, drawing] : icons) {
        host::Transform* face = bar->FindChild(name);
        if (!face) continue;
        SceneObject& o = SceneObject::Create("Icon", face);
        auto& rect = o.AddComponent<host::RectTransform>();
        rect.anchorMin = {0.22f, 0.22f};
        rect.anchorMax = {0.78f, 0.78f};
        rect.sizeDelta = {0, 0};
        auto& image = o.AddComponent<host::Image>();
        image.sprite = art::Drawn(drawing, drawing, {1, 1}, Color::white(), 192);
        image.raycastTarget = false;
    }
}

} // namespace

namespace train {

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Train";
        s.map = GameName::Train;
        s.car.engine = "train engine";
        s.car.picture = [] { return art::Drawn("train body", art::Vehicle(12).drawing, kTrainSize); };
        // The drawn wheels' centres 0.5 above the track; the box rides on it over the whole length.
        s.car.colliderSize = {9.6f, 3.4f};
        s.car.colliderY = 2.2f;
        s.car.bodyY = 2.9f;
        s.car.wheels = false; // six of its own
        s.car.lightAt = {4.9f, 1.6f};
        s.car.tuning = false;
        s.car.dirt = "train";
        s.car.dirtArea = {{2, 92}, {2, 44}, {132, 44}, {132, 26}, {158, 26}, {158, 50}, {196, 50}, {196, 92}};
        s.car.windows = {
            {9, 52, 20, 16}, {35, 52, 20, 16}, {75, 52, 20, 16}, {100, 52, 20, 16}, {138, 34, 14, 14}};
        s.car.shine = {{10, 48}, {76, 48}, {176, 56}};
        s.buildCar = BuildTrain;
        s.carName = "Train";
        s.charecters = {{"Bunny", Color::white()}, {"Bear", Color::white()}, {"Fox", Color::white()}};
        s.buildCharecter = [](SceneObject& root, Color, std::size_t index) { BuildPassenger(root, index); };
        s.station = false;
        // In the order of TrainRoadPlaceType: the cave, then the aquapark.
        s.roadPlaces = {"Train/Cave", "Train/Aquapark"};
        s.addPanel = [](SceneObject& main) { AddTrainPanel(main); };
        s.sky = Color{0.62f, 0.82f, 0.96f, 1};
        s.puzzle = kTrainGreen;
        s.viewSize = 11; // the 10-unit train and the passenger it stops 2 units before
        s.runnerFirst = true;
        s.washOnCamera = true;
        return s;
    }();
    return spec;
}

const PanelSpec<TrainControll>& Panel() {
    using P = TrainControll;
    using T = ControllButtonType;
    // The passenger button is the first Action, so the call mission's job presses it.
    static const PanelSpec<P> panel{
        "Train UI",
        {
            SpeedButton<P>([](P& p, bool on) { p.TurnNitro(on); }),
            CallButton<P>(),
            JumpButton<P>(),
            {T::Action, "Passenger", {0.1f, 0.14f}, kTrainGreen, [](P& p) { p.GetCharecter(); }},
            {T::Action, "Cave", {0.22f, 0.14f}, {0.55f, 0.45f, 0.35f, 1}, [](P& p) { p.SetConave(); }},
            {T::Action, "Aquarium", {0.34f, 0.14f}, {0.2f, 0.55f, 0.9f, 1}, [](P& p) { p.SetAquarium(); }},
            {T::Action, "Dash", {0.46f, 0.14f}, {0.95f, 0.6f, 0.2f, 1}, [](P& p) { p.SnakeJump(); }},
            {T::Horn, "Puff", {0.58f, 0.14f}, {0.6f, 0.6f, 0.68f, 1}, [](P& p) { p.SimulateParticle(); }},
            // Through the panel, which hides the passengers for the wash and refuses in a swap.
            {T::Wash, "Wash", {0.7f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, [](P& p) { p.WashCar(); }},
            NightButton<P>(),
        }};
    return panel;
}

TrainControll& AddTrainPanel(SceneObject& main) {
    TrainControll& panel = AddVehiclePanel(main, Panel());
    GiveIcons(panel);
    return panel;
}

} // namespace train

void InstallTrain(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Train/Cave", [](SceneObject& root) {
        BuildSection(root, "train_cave", {30, 12});
    });
    assets.RegisterTemplate("Train/Aquapark", [](SceneObject& root) {
        BuildSection(root, "train_aquapark", {30, 12});
    });
    InstallVehicle(host, train::Spec());
    roadgame::RegisterCallModeParts(assets, "Train");
    assets.RegisterTemplate("Modules/TrainCall", BuildTrainCall);
}

} // namespace content
