/*
 * Builds the driving templates (a car, five road pieces and a jump zone) and lays road pieces end
 * to end. The road pieces come from one table of designs: installing registers a builder for each
 * row, and the same rows give the list of names that the laying code cycles through. Each piece
 * carries a left and a right connect point set on the ends of its spline, and laying a road passes
 * the right point of one copy on as the joint for the next. Installing also fills the car's static
 * sound hooks, so the templates must be registered before a road is laid.
 */
#include "content/driving/DrivingContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/road/RoadContent.h"
#include "content/vehicle/VehicleScene.h"

#include <memory>
#include <optional>

#include "driving/car/CarBaseController.h"
#include "driving/car/CarSound.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/road/Helper.h"
#include "driving/road/RoadPrefab.h"
#include "kit/sound/AudioManager.h"
#include "kit/sound/GameSoundController.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"

using host::Color;
using host::Keyframe;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

// Namespace-scope constants, set during program start-up, so art::Colour has to work before any
// install function has run.
const Color kRoad = art::Colour("road");
const Color kGrass = art::Colour("grass");

// --- the car ------------------------------------------------------------------------------

std::shared_ptr<host::SkeletonData> CarSkeletonData() {
    auto data = std::make_shared<host::SkeletonData>();
    data->name = "car";
    data->animations = {{"Start driving", 0.5f},
                        {"driving normal", 1.0f},
                        {"driving fast", 0.6f},
                        {"Braking", 0.4f},
                        {"stoped", 1.5f}};
    data->bones = {"root", "body", "wheel back", "wheel front"};
    return data;
}

// The car's origin sits between its wheels on the road; its collider rides above it, so the
// ground sensor reads the road within reach while the car stands on it. The body's centre of
// mass, which the car sets 2 units above its origin, is the middle of the collider.
void BuildCar(SceneObject& root) {
    CarLook look;
    look.engine = "engine";
    look.picture = [] { return art::Pictured("car body", "round box", {6.2f, 3.0f}, art::Colour("car")); };
    look.tuning = false;
    // BeginCar comes first because the skeleton hangs on the shell it returns in parts; FinishCar
    // and AddCar then take those same parts.
    CarParts parts = BeginCar(root, look);
    SceneObject& skeletonObject = Child(*parts.shell, "Skeleton");
    auto& skeleton = skeletonObject.AddComponent<host::Skeleton>();
    skeleton.data = CarSkeletonData();
    auto& skeletonSprite = skeletonObject.AddComponent<host::SpriteRenderer>();
    skeletonSprite.sprite = art::Pictured("car window", "round box", {2.2f, 1.1f}, art::Colour("window"));
    skeletonSprite.sortingOrder = 6;
    skeletonObject.transform().SetLocalPosition({0.8f, 0.6f, 0});
    FinishCar(root, look, parts);

    auto& car = AddCar<CarBaseController>(root, parts);
    car._carSkeleton = skeleton;
    car._renderer = skeletonSprite;
}

// --- road pieces --------------------------------------------------------------------------

// Puts the connect points on the spline's ends, facing away from the piece, as a placed
// piece does itself; the road reads them on the template to place the next copy.
void PlaceConnectPoints(RoadPrefab& piece) {
    const host::Spline& s = piece.roadShape->spline;
    int n = s.GetPointCount();
    Vector3 first = s.GetPosition(0), last = s.GetPosition(n - 1);
    piece.connectPoints[0]->SetLocalPosition({first.x, first.y, 0});
    piece.connectPoints[1]->SetLocalPosition({last.x, last.y, 0});
    // At the first point the right tangent runs into the piece, and at the last point the left
    // tangent does, so both are negated. On a flat road the left point faces -x and the right one
    // +x.
    SetRightAxis(*piece.connectPoints[0], -s.GetRightTangent(0));
    SetRightAxis(*piece.connectPoints[1], -s.GetLeftTangent(n - 1));
}

// One row of the road table. In the rows below, curve times run from 0 to 1 across the piece,
// whatever its length.
struct PieceDesign {
    std::string name;
    RoadRoughnessType roughness;
    float length;
    std::vector<std::pair<float, float>> curve; // time, height; empty: straight
    bool sprites = false;
    bool mirrored = false;
};

void BuildPiece(SceneObject& root, const PieceDesign& d) {
    auto& piece = root.AddComponent<RoadPrefab>();
    piece.roughness = d.roughness;
    piece.lenght = d.length;
    // Both spellings are separate fields of the piece and get the same length; keep them equal.
    piece.langht = d.length;
    piece._willMirror = d.mirrored;

    SceneObject& road = Child(root, "RoadShape");
    road.layer = host::Layers::NameToLayer("Road");
    auto& edge = road.AddComponent<host::EdgeCollider>();
    edge.friction = 0.6f;
    auto& shape = road.AddComponent<host::SplineShape>();
    shape.color = kRoad;
    shape.sortingLayerName = "Default";
    shape.detail = 10;
    piece.roadShape = shape;
    // The same spline serves as the drawn shape and as the path.
    piece.roadPath = shape;

    SceneObject& grass = Child(root, "Grass", {0, -0.3f, 0});
    auto& grassShape = grass.AddComponent<host::SplineShape>();
    grassShape.color = kGrass;
    grassShape.sortingOrder = -1;
    grassShape.fillDepth = 60; // the ground under the road, down past the bottom of the view
    piece.grassShape = grassShape;

    // Index 0 is the left end and index 1 the right; PlaceConnectPoints relies on this order.
    piece.connectPoints = {Child(root, "LeftConnect").transform(), Child(root, "RightConnect").transform()};

    if (d.curve.empty()) {
        piece.GenereateShape(&shape, 2, d.length);
        shape.Refresh();
    } else {
        // Flat tangents at every key: smooth waves whose ends meet the next piece level.
        host::AnimationCurve curve;
        // The zero slopes hold at middle keys too. Downhill, with heights 0, -1 and -2, therefore
        // levels out halfway and descends in two soft steps instead of one straight slope.
        for (auto [t, v] : d.curve)
            curve.AddKey(Keyframe{t, v, 0, 0});
        piece.roadCurve = curve;
        piece.amount = 1;
        piece.SetRoadByCurve();
    }
    piece.ApplyRoadShapeToAll();
    // Must follow the shaping above, since it reads the spline's final end points and tangents.
    PlaceConnectPoints(piece);

    if (d.sprites) {
        auto& r = root.AddComponent<host::SpriteRenderer>();
        r.sortingOrder = 1;
        piece.spriteRenderer = r;
        piece.sprites = {host::MakeSprite("road stripes a", {d.length, 0.1f}, Color::white()),
                         host::MakeSprite("road stripes b", {d.length, 0.1f}, Color{1, 0.9f, 0.4f, 1})};
    }

    SceneObject& scenery = Child(root, "Nature", {0, 0, 0.5f});
    auto& nature = scenery.AddComponent<Nature>();
    nature.intensity = 0.5f;
    for (int i = 0; i < 4; ++i) {
        // Centres one tree in each quarter of the piece: a length of 20 gives x = -7.5, -2.5, 2.5
        // and 7.5.
        float x = -d.length / 2 + d.length * (float(i) + 0.5f) / 4;
        SceneObject& tree = Child(scenery, "Tree", {x, 2.5f, 0});
        Sprite(tree, "tree", {1.5f, 3}, art::Colour("tree"), host::SpriteShape::Circle, -2);
        Sprite(Child(tree, "Trunk", {0, -1.9f, 0}), "trunk", {0.35f, 1.4f}, art::Colour("trunk"),
               host::SpriteShape::Box, -3);
        // Hides the trunk as well, since it is the tree's child.
        tree.SetActive(false);
    }
    piece.nature = nature;

    // The offsets are fractions of the length, so the points stay inside the piece: at length 20
    // they fall at x = 6, 0 and -6.
    for (auto [type, name, x] : {std::tuple{RoadItemType::charecter, "CharecterPoint", 0.3f},
                                 std::tuple{RoadItemType::place, "PlacePoint", 0.0f},
                                 std::tuple{RoadItemType::gift, "GiftPoint", -0.3f}}) {
        SceneObject& p = Child(root, name, {x * d.length, 1, 0});
        piece.placePoints.push_back(PlacePoint{type, p.transform(), shape, false});
    }
    DressRoadPiece(root, piece);
}

// Row order matters: it is the order of RoadPieceTemplates, so moving a row changes which piece a
// given firstTemplate picks.
const std::vector<PieceDesign>& Designs() {
    static const std::vector<PieceDesign> designs = {
        {"Driving/Road/Straight", RoadRoughnessType::straight, 20, {}, true, false},
        {"Driving/Road/Bumps",
         RoadRoughnessType::slightlyOffRoad,
         20,
         {{0, 0}, {0.25f, 0.4f}, {0.5f, 0}, {0.75f, 0.4f}, {1, 0}},
         false,
         true},
        {"Driving/Road/Hill", RoadRoughnessType::hill, 30, {{0, 0}, {0.5f, 1.2f}, {1, 0}}, false, false},
        {"Driving/Road/OffRoad",
         RoadRoughnessType::OffRoad,
         20,
         {{0, 0},
          {0.125f, 0.2f},
          {0.25f, 0},
          {0.375f, 0.2f},
          {0.5f, 0},
          {0.625f, 0.2f},
          {0.75f, 0},
          {0.875f, 0.2f},
          {1, 0}},
         false,
         true},
        {"Driving/Road/Downhill",
         RoadRoughnessType::downhill,
         24,
         {{0, 0}, {0.5f, -1}, {1, -2}},
         false,
         false},
    };
    return designs;
}

void BuildJumpZone(SceneObject& root) {
    auto& box = root.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    box.size = {6, 5};
    // Half the height, so the box stands on the zone's origin, covering y from 0 to 5 and x from
    // -3 to 3.
    box.offset = {0, 2.5f};
    auto& zone = root.AddComponent<Helper>();
    // The slopes 4, 0 and -4 make this the parabola 4t(1 - t): 0.75 at a quarter, 1 at the middle
    // and back to 0 at the end.
    zone.animationCurve =
        host::AnimationCurve{Keyframe{0, 0, 4, 4}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -4, -4}};
    zone.translationCurve = host::AnimationCurve::Linear(0, 0, 1, 1);
}

// The car reaches the sounds only through its hooks; this is where they meet the sound kit.
void PlugCarSounds() {
    CarSound::playNamed() = [](host::Component& player, const std::string& name) {
        // A player of another component type is silently ignored.
        if (auto* sounds = dynamic_cast<GameSoundController*>(&player)) sounds->Play(name);
    };
    CarSound::playEffect() = [](int index) -> std::optional<float> {
        AudioManager* manager = AudioManager::instance().get();
        // With no manager, or no clip for the index, the caller gets an empty result instead of a
        // length.
        if (!manager) return std::nullopt;
        host::AudioClip clip = manager->PlayByIndex(index);
        if (!clip) return std::nullopt;
        return clip->length;
    };
    CarSound::globalMute() = [] { return AudioManager::audioMute(); };
}

} // namespace

const std::vector<std::string>& RoadPieceTemplates() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& d : Designs())
            n.push_back(d.name);
        return n;
    }();
    return names;
}

void InstallDriving(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Driving/Car", BuildCar);
    for (auto& d : Designs())
        assets.RegisterTemplate(d.name, [d](SceneObject& root) { BuildPiece(root, d); });
    assets.RegisterTemplate("Driving/JumpZone", BuildJumpZone);
    PlugCarSounds();
}

// Keeps the last laid piece's right connect point in joint; null means nothing is laid yet, so
// start is used. A count of zero or less returns an empty list.
std::vector<RoadPrefab*> LayRoad(int count, Vector3 start, host::Transform* parent, int firstTemplate) {
    std::vector<RoadPrefab*> pieces;
    const auto& names = RoadPieceTemplates();
    host::Transform* joint = nullptr;
    for (int i = 0; i < count; ++i) {
        // Wraps round the table: with five names and firstTemplate 3, four pieces are OffRoad,
        // Downhill, Straight and Bumps.
        const std::string& name = names[std::size_t(firstTemplate + i) % names.size()];
        SceneObject* t = host::assets().LoadTemplate(name);
        // A name that fails to load is skipped with joint unchanged, so the next piece closes the
        // gap and the result can be shorter than count.
        if (!t) continue;
        RoadPrefab* design = t->GetComponent<RoadPrefab>();
        // The position is worked out on the template, before the copy exists, from its own connect
        // points.
        Vector3 at =
            joint ? design->GetConnectPosition(*joint) : start + design->GetDistaceVectorFromLeftConnect();
        SceneObject& copy = host::Instantiate(*t, at, host::Quaternion::Identity(), parent);
        RoadPrefab* piece = copy.GetComponent<RoadPrefab>();
        if (joint) piece->ConnectToTransform(*joint);
        joint = piece->GetRightConnectPoint();
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace content
