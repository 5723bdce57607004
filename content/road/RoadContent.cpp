/*
 * Builds road pieces with their items and characters, the endless road that strings them together,
 * the follow camera and the day and night sky. A piece is made in a fixed order: its line, the
 * shaping of that line, the connect points read from the finished spline, and last the dressing,
 * which works on scenery already in place. Night and winter looks are components on the scenery
 * objects, so one piece serves every season and time of day. AddEndlessRoad collects templates by
 * path and therefore has to run after they are registered.
 */
#include "content/road/RoadContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/driving/DrivingContent.h"
#include "content/winter/WinterContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/Nature.h"
#include "driving/road/RoadPrefab.h"
#include "kit/night/NightModeController.h"
#include "kit/night/NightModeElement.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "progression/winter/WinterScenery.h"
#include "shell/ResponsiveCamera.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

// Used both for the template paths in InstallRoad and for the road's name list in AddEndlessRoad,
// so the two stay in step. InstallRoad also pairs it by index with three tints.
const char* const kCharecters[] = {"Kid", "Granny", "Dog"};

// Scenery under the moon: darker and bluer, so the lit head lights stand out.
const Color kMoonlit{0.55f, 0.6f, 0.85f, 1};
const Color kSnow{0.93f, 0.96f, 1.0f, 1};

// The piece's two connect points at its road's ends, facing along it.
void PlaceConnectPoints(RoadPrefab& piece, const host::Spline& s) {
    // Reads the finished spline, so call it only after the line has been shaped. The piece needs
    // two connect points already, and the spline at least one point.
    int n = s.GetPointCount();
    piece.connectPoints[0]->SetLocalPosition(s.GetPosition(0));
    piece.connectPoints[1]->SetLocalPosition(s.GetPosition(n - 1));
    // An end point has a single neighbouring segment, so the first point uses its right tangent
    // and the last its left one, both negated.
    SetRightAxis(*piece.connectPoints[0], -s.GetRightTangent(0));
    SetRightAxis(*piece.connectPoints[1], -s.GetLeftTangent(n - 1));
}

// Each call adds another element, so tint an object once. BuildStation tints just its roof,
// because DressRoadPiece covers the children of the piece's nature.
void NightTint(SceneObject& o) {
    auto& element = o.AddComponent<NightModeElement>();
    element.nightModeChange = NightModeChange::color;
    element.nightAddingColor = kMoonlit;
}

// A character standing on the road, its feet at its origin.
void BuildCharecter(SceneObject& root, Color tint) {
    // Half the body's height of 1.8, which puts the box's lower edge at y 0. The head's centre is
    // then at 0.9 + 1.2 = 2.1 and its lower edge at 1.75, slightly inside the body, so no gap
    // shows.
    SceneObject& figure = Child(root, "Figure", {0, 0.9f, 0});
    Sprite(figure, "charecter", {0.8f, 1.8f}, tint, host::SpriteShape::Box, 8);
    SceneObject& head = Child(figure, "Head", {0, 1.2f, 0});
    Sprite(head, "head", {0.7f, 0.7f}, Color{1, 0.85f, 0.7f, 1}, host::SpriteShape::Circle, 9);
}

// A bus stop: a sign, and the spot "Place" where a dropped passenger stands.
void BuildPlace(SceneObject& root) {
    // Half the sign's height of 3, so its foot is at the origin.
    SceneObject& sign = Child(root, "Sign", {0, 1.5f, 0});
    Sprite(sign, "stop sign", {0.3f, 3}, Color{0.2f, 0.4f, 0.9f, 1}, host::SpriteShape::Box, 3);
    // Has no picture: only its position matters, 1.5 to the right of the sign.
    Child(root, "Place", {1.5f, 0, 0});
}

// A flat station piece laid into the road as a special piece.
void BuildStation(SceneObject& root) {
    const float length = 20;
    auto& piece = root.AddComponent<RoadPrefab>();
    piece.roughness = RoadRoughnessType::straight;
    // The piece has two length fields, and both get the same value, here and in BuildRoadPiece.
    piece.lenght = length;
    piece.langht = length;
    SceneObject& road = Child(root, "RoadShape");
    // AddEndlessRoad limits the road's probe mask to this layer, so a line on another layer would
    // be missed by the probes.
    road.layer = host::Layers::NameToLayer("Road");
    road.AddComponent<host::EdgeCollider>().friction = 0.6f;
    auto& shape = road.AddComponent<host::SplineShape>();
    shape.color = Color{0.55f, 0.50f, 0.45f, 1};
    shape.detail = 10;
    piece.roadShape = shape;
    piece.roadPath = shape;
    piece.connectPoints = {Child(root, "LeftConnect").transform(), Child(root, "RightConnect").transform()};
    piece.GenereateShape(&shape, 2, length);
    shape.Refresh();
    // The end points are final only after the generation and refresh above; placed earlier, the
    // connect points would not match the line.
    PlaceConnectPoints(piece, shape.spline);
    SceneObject& roof = Child(root, "Roof", {0, 4, 0});
    Sprite(roof, "station roof", {8, 0.5f}, Color{0.7f, 0.2f, 0.2f, 1}, host::SpriteShape::Box, 2);
    NightTint(roof);
    auto& snowyRoof = roof.AddComponent<ObjectWinterMode>();
    snowyRoof.spriteRenderer = roof.GetComponent<host::SpriteRenderer>();
    // Taken back from the renderer, so the normal look is exactly the picture the roof was built
    // with.
    snowyRoof.normalMode = snowyRoof.spriteRenderer->sprite;
    snowyRoof.winterMode = host::MakeSprite("snowy station roof", {8, 0.5f}, kSnow);
    SceneObject& scenery = Child(root, "Nature", {0, 0, 0.5f});
    piece.nature = scenery.AddComponent<Nature>();
    for (auto [type, name, x] : {std::tuple{RoadItemType::charecter, "CharecterPoint", 0.3f},
                                 std::tuple{RoadItemType::place, "PlacePoint", 0.0f},
                                 std::tuple{RoadItemType::gift, "GiftPoint", -0.3f}}) {
        // x is a fraction of the length: with 20 the character point lies at 6, the place at 0 and
        // the gift at -6, each 1 above the root.
        SceneObject& p = Child(root, name, {x * length, 1, 0});
        piece.placePoints.push_back(PlacePoint{type, p.transform(), shape, false});
    }
    // Comes last because it reads the nature and the road shape from the piece. The station has no
    // grass, so the snowy ground is skipped and the snowdrifts are still laid.
    DressRoadPiece(root, piece);
}

} // namespace

void InstallRoad(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Road/Charecter", [](SceneObject& root) {
        BuildCharecter(root, Color{0.9f, 0.6f, 0.1f, 1});
    });
    assets.RegisterTemplate("Road/Place", BuildPlace);
    assets.RegisterTemplate("Road/Station", BuildStation);
    Color tints[] = {Color{0.2f, 0.7f, 0.3f, 1}, Color{0.6f, 0.3f, 0.7f, 1}, Color{0.5f, 0.35f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i) {
        // Copied for the lambda to capture by value: the builder can run after this function has
        // returned and its array is gone.
        Color tint = tints[i];
        assets.RegisterTemplate(std::string("Chaercters/Road/") + kCharecters[i],
                                [tint](SceneObject& root) { BuildCharecter(root, tint); });
    }
}

IndefeniteController& AddEndlessRoad(SceneObject& object, bool enabled) {
    auto& road = object.AddComponent<IndefeniteController>();
    road.SetEnabled(enabled);
    auto& assets = host::assets();
    // A name that does not load, or whose root has no RoadPrefab, is passed over in silence, so
    // the road can end up with fewer pieces than the list names.
    for (const auto& name : RoadPieceTemplates())
        if (SceneObject* t = assets.LoadTemplate(name))
            if (auto* piece = t->GetComponent<RoadPrefab>()) road.roadPrefabs.emplace_back(piece);
    // Adds an item only if its template loads; the road then simply lacks that type.
    auto item = [&](RoadItemType type, const char* path) {
        if (SceneObject* t = assets.LoadTemplate(path))
            road.prefabs.push_back({type, t->transform(), 0, true});
    };
    item(RoadItemType::charecter, "Road/Charecter");
    item(RoadItemType::place, "Road/Place");
    item(RoadItemType::roadPlace, "Road/Station");
    // The same word stands in the character template paths that InstallRoad registers, so change
    // both together.
    road.gameName = "Road";
    road.charecreNames = {kCharecters[0], kCharecters[1], kCharecters[2]};
    road.roadMask = host::Layers::Mask("Road");
    return road;
}

RoadPrefab& BuildRoadPiece(SceneObject& root, const RoadPieceLook& look) {
    auto& piece = root.AddComponent<RoadPrefab>();
    piece.roughness = look.roughness;
    piece.lenght = look.length;
    piece.langht = look.length;
    SceneObject& road = Child(root, "RoadShape");
    road.layer = host::Layers::NameToLayer("Road");
    road.AddComponent<host::EdgeCollider>().friction = look.friction;
    auto& shape = road.AddComponent<host::SplineShape>();
    shape.color = look.road;
    // A depth of 0 leaves the shape's own default fill untouched.
    if (look.roadDepth > 0) shape.fillDepth = look.roadDepth;
    shape.detail = 10;
    piece.roadShape = shape;
    piece.roadPath = shape;
    SceneObject& ground = Child(root, "Grass", {0, look.groundY, 0});
    auto& groundShape = ground.AddComponent<host::SplineShape>();
    groundShape.color = look.ground;
    // Behind the trees, signs and drifts, whose orders are higher.
    groundShape.sortingOrder = -1;
    groundShape.fillDepth = 60; // down past the bottom of the view
    piece.grassShape = groundShape;
    piece.connectPoints = {Child(root, "LeftConnect").transform(), Child(root, "RightConnect").transform()};
    // Without a profile the line is generated straight, as in a station; with one it follows the
    // curve through the given keys.
    if (look.profile.empty()) {
        piece.GenereateShape(&shape, 2, look.length);
        shape.Refresh();
    } else {
        // Flat at every key: the piece meets the next one level.
        host::AnimationCurve curve;
        for (auto [t, v] : look.profile)
            curve.AddKey(host::Keyframe{t, v, 0, 0});
        piece.roadCurve = curve;
        piece.amount = 1;
        piece.SetRoadByCurve();
    }
    // Hands the finished road line to the piece's other shapes, so it has to follow the shaping
    // and the setting of grassShape.
    piece.ApplyRoadShapeToAll();
    PlaceConnectPoints(piece, shape.spline);
    return piece;
}

// Nature, grass and road line are each optional, and a missing one skips just its own step. The
// scenery must already be in place, since objects added later get no night or winter look.
void DressRoadPiece(SceneObject& root, RoadPrefab& piece) {
    if (piece.nature)
        for (host::Transform* element : piece.nature->transform().children()) {
            SceneObject& tree = element->object();
            NightTint(tree);
            // Tints reach a tree and its direct children, not anything deeper.
            for (host::Transform* part : element->children())
                NightTint(part->object());
            auto* crown = tree.GetComponent<host::SpriteRenderer>();
            // Scenery without a picture on its own object keeps the night tint but gets no snowy
            // look.
            if (!crown || !crown->sprite) continue;
            auto& winter = tree.AddComponent<ObjectWinterMode>();
            winter.spriteRenderer = crown;
            winter.normalMode = crown->sprite;
            winter.winterMode = host::MakeSprite("snowy " + crown->sprite->name, crown->sprite->size, kSnow,
                                                 host::SpriteShape::Circle);
        }
    // In winter the ground is snow: the grass hides and its first child, shaped alike, shows.
    if (host::SplineShape* grass = piece.grassShape.get();
        grass && grass->object().transform().childCount() == 0) {
        // Reached only while the grass has no child, so a ground that already has one is not given
        // a second snow layer.
        auto& ground = grass->object().AddComponent<ObjectWinterMode>();
        ground.renderer = *grass;
        SceneObject& snow = Child(grass->object(), "Snow");
        auto& snowShape = snow.AddComponent<host::SplineShape>();
        snowShape.color = kSnow;
        // Same depth and order as the grass, so the snow fills the area the grass leaves when it
        // hides.
        snowShape.fillDepth = grass->fillDepth;
        snowShape.sortingOrder = grass->sortingOrder;
        snow.SetActive(false);
        // The piece keeps it on the road's line with its other shapes.
        piece.bakgroundShape = snowShape;
        // The snow shape did not exist when the line was last applied, so it is applied once more.
        piece.ApplyRoadShapeToAll();
    }
    if (!piece.roadShape) return;
    SceneObject& decorations = AddWinterDecorations(root);
    const host::Spline& line = piece.roadShape->spline;
    for (float along : {0.15f, 0.45f, 0.8f}) {
        Vector2 at = RoadPrefab::GetPoint(line, along);
        // Sunk by 0.25: a drift 0.8 high then shows only 0.15 above the line at its middle, and
        // the rest is buried.
        SceneObject& drift = WinterPart(decorations, "Snowdrift", {at.x, at.y - 0.25f, 0});
        Sprite(drift, "snowdrift", {2.4f, 0.8f}, kSnow, host::SpriteShape::Circle, 2);
    }
    // Between the drifts at 0.45 and 0.8, so the pile stands clear of both.
    Vector2 at = RoadPrefab::GetPoint(line, 0.62f);
    BuildSnowPile(WinterPart(decorations, "SnowPile", {at.x, at.y, 0}));
}

NightModeController& AddNightMode(host::Camera& sky, Color day, Color night) {
    auto& controller = SceneObject::Create("NightMode").AddComponent<NightModeController>();
    controller.skyCamera = sky;
    controller.dayColor = day;
    controller.nightColor = night;
    // The scene opens by day, matching the sun's picture and the invisible stars below.
    sky.backgroundColor = day;
    // Under the camera, so the sky goes where the view goes; behind the ground and the trees.
    SceneObject& pictures = Child(sky.object(), "Sky", {0, 0, 10});
    SceneObject& sun = Child(pictures, "Sun", {-4.5f, 4.8f, 0});
    auto& sunPicture = sun.AddComponent<host::SpriteRenderer>();
    sunPicture.sprite = art::Drawn("sun", "sun", {2.6f, 2.6f});
    sunPicture.sortingOrder = -30;
    // Sun and moon are one object whose sprite is swapped, so they share a place in the sky and
    // never show together.
    auto& moon = sun.AddComponent<NightModeElement>();
    moon.nightModeChange = NightModeChange::sprite;
    moon.nightSprite = art::Drawn("moon", "moon", {2.2f, 2.2f});
    const Vector3 stars[] = {{-11, 6.5f, 0},  {-3, 7, 0},    {2, 5.8f, 0},
                             {6.5f, 7.2f, 0}, {10, 5.2f, 0}, {-9.5f, 3.8f, 0}};
    for (const Vector3& at : stars) {
        SceneObject& star = Child(pictures, "Star", at);
        auto& picture = art::PaintPicture(star, "star", {0.35f, 0.35f}, Color::white(), -29);
        picture.color = Color::clear(); // out only by night
        auto& twinkle = star.AddComponent<NightModeElement>();
        twinkle.nightModeChange = NightModeChange::changeColor;
        twinkle.startSpriteColor = Color{1, 0.97f, 0.8f, 1};
    }
    return controller;
}

CameraFollowController& AddFollowCamera(SceneObject& object) {
    object.tag = "MainCamera";
    object.transform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<host::Camera>();
    auto& aspect = object.AddComponent<ResponsiveCamera::CameraAspect>();
    // Each component is handed to the next: the aspect needs the camera, and the follower needs
    // the aspect.
    aspect.camera = camera;
    auto& follow = object.AddComponent<CameraFollowController>();
    follow.cameraAspect = aspect;
    return follow;
}

} // namespace content
