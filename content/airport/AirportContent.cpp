/*
 * Builds the whole airport as one object tree under a single root: the hall, the stations, the
 * passengers with their bags, the X-ray, the metal scan, the cabin and the landing plane. The
 * stations lie side by side along world x, and one camera serves them all. The conductor component
 * ties the parts together, so most of the code creates an object and then stores it in one of the
 * conductor's fields or lists. The X-ray, metal scan and cabin controllers start disabled.
 */
#include "content/airport/AirportContent.h"

#include <string>

#include "airport/CharecterController.h"
#include "airport/Passengers.h"
#include "airport/SceneControllerScaner.h"
#include "airport/Stations.h"
#include "content/Builders.h"
#include "content/airport/CabinContent.h"
#include "content/airport/MetalScanContent.h"
#include "content/art/Art.h"
#include "kit/airport/AnimationController.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "shell/ResponsiveCamera.h"

using host::Color;
using host::SceneObject;
using host::Vector3;

namespace content {

namespace {

// Stands in for the plane's authored arrival animation: it glides in and reports landing.
class PlaneArrival : public host::Component {
public:
    // The landing is reported from the end of the move. The AirPlane is looked up only then, so
    // the order in which the two components were added does not matter, and without one nothing is
    // reported.
    void OnStart() override {
        Airplane::Animation::AnimationController().MoveTo(*this, transform(), Vector3{0, 3, 0}, 8, [this] {
            if (auto* p = GetComponent<Airplane::AirPlane>()) p->AnimationDone();
        });
    }
};

// A drawing from assets/art/ on its own renderer.
host::SpriteRenderer& Draw(SceneObject& o, const std::string& name, const char* drawing, host::Vector2 size,
                           int order, int pixelsHigh = 256, Color tint = Color::white()) {
    // The sorting orders used here form one stack: plane -2, wall -1, floor 0, hall furniture 1,
    // scanner 3, bags 4, figures 6, wish clouds 10 and 11, the X-ray from 14 to 31 and the hint
    // hand at 40. A new drawing must find its place among them.
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(name, drawing, size, tint, pixelsHigh);
    r.sortingOrder = order;
    return r;
}

// Makes a figure with its hand, its wish cloud and its tap area, used for passengers and officers
// alike. The bag is not set here; the caller adds one for the passengers.
AirportCharecter& MakePerson(SceneObject& parent, const std::string& name, Vector3 at, const char* drawing) {
    SceneObject& o = Child(parent, name, at);
    auto& c = o.AddComponent<AirportCharecter>();
    c.charecterSpriteAtlas = art::Drawn(name, drawing, {1.4f, 2.2f});
    // A little bigger while the passengers wait to be chosen.
    c.selectSprite = art::Drawn(name + "Select", drawing, {1.5f, 2.3f});
    c.spriteRenderer = o.AddComponent<host::SpriteRenderer>();
    c.spriteRenderer->sprite = c.charecterSpriteAtlas;
    c.spriteRenderer->sortingOrder = 6;
    o.AddComponent<host::BoxCollider>().size = {1.4f, 2.2f};
    c.hand = Child(o, "Hand", {0.6f, -0.3f, 0}).transform();
    SceneObject& cloud = Child(o, "Cloud", {0, 2, 0});
    // The cloud stays active but has no size, so it is invisible until something scales it up. The
    // wish is its child and grows with it.
    cloud.transform().SetLocalScale({0, 0, 0});
    auto& ac = o.AddComponent<AnimalCloud>();
    ac.cloudTransform = cloud.transform();
    Draw(cloud, name + "Cloud", "airport_cloud", {1.6f, 1.2f}, 10, 128);
    ac.spriteRenderer = art::Paint(Child(cloud, "Wish"), name + "Wish", {0.8f, 0.8f}, Color::white(), 11);
    c.animalCloud = ac;
    c.airportAnimalCharecter = o.AddComponent<AirportAnimalCharecter>();
    return c;
}

// These paths join the registration of a template to its loading further down, so both sides must
// use the same constant.
constexpr const char* kSilhouette = "Airport/Silhouette";
constexpr const char* kSample = "Airport/Sample";
constexpr const char* kRight = "Airport/MarkRight";
constexpr const char* kWrong = "Airport/MarkWrong";

struct XRayItem {
    const char* name;
    const char* drawing;
};
const XRayItem kXRayItems[] = {{"Teddy", "scan_teddy"},        {"Ball", "scan_ball"},
                               {"Book", "scan_book"},          {"Cup", "airport_cup"},
                               {"Hat", "airport_hat"},         {"Shoe", "airport_shoe"},
                               {"Apple", "scan_apple"},        {"Brush", "airport_brush"},
                               {"Toy Car", "airport_toy_car"}, {"Kite", "airport_kite"}};

// The X-ray view sits in world x 77 to 89; the belt runs 4 units above the inspection spot.
void BuildXRay(Airplane::SceneControllerScaner& xray, SceneObject& root) {
    host::AssetStore& assets = host::Host::Current().assets();
    SceneObject& head = Child(root, "XRayHead", {83, 2.5f, 0});
    // Order 26 draws the scanning bar over the frame (23) and the screen (14).
    art::PaintPicture(head, "round box", {5, 0.3f}, Color{0.45f, 1, 0.55f, 0.85f}, 26);
    xray.scaner = head.transform();
    SceneObject& frame = Child(root, "XRayFrame", {83, 2.5f, 0});
    Draw(frame, "XRayFrame", "airport_xray_frame", {6, 4}, 23);
    // The frame and the suitcase start inactive, while the fields below still refer to them so
    // that the game can show them later.
    frame.SetActive(false);
    xray.squereScaner = frame.transform();
    SceneObject& suitcase = Child(root, "Suitcase", {83, 2.5f, 0});
    suitcase.AddComponent<host::SpriteRenderer>();
    suitcase.SetActive(false);
    xray.chemadan = suitcase.transform();

    SceneObject& view = Child(root, "XRayView", {83, 2.5f, 0});
    Draw(view, "XRayView", "airport_xray_screen", {17, 7}, 14, 512);
    // The screen starts with no width or height. The places hang under an object of their own, not
    // under the screen, so this scale does not squash them.
    view.transform().SetLocalScale({0, 0, 1});
    xray.placesTrans = view.transform();
    SceneObject& placesRoot = Child(root, "XRayPlaces", {83, 2.5f, 0});
    SceneObject& placesObj = Child(placesRoot, "Places");
    // Relative to the places at y 2.5, the belt's origin is at world y 4.5 and the inspection spot
    // below at 0.5: the 4 units between them.
    Child(placesObj, "BeltOrigin", {0, 2, 0});
    Child(placesRoot, "ObjectPlace", {0, -2, 0});
    xray.places = placesRoot.transform();

    for (const XRayItem& item : kXRayItems)
        xray.scunIteams.push_back(art::Drawn(item.name, item.drawing, {1.2f, 1.2f}, Color::white(), 192));
    // One table with default contents, so the list is not empty.
    xray.gameTables.push_back({});

    assets.RegisterTemplate(kSilhouette, [](SceneObject& o) {
        o.AddComponent<host::SpriteMask>();
        art::Paint(Child(o, "Shadow"), "XRayShadow", {1, 1}, Color{0.05f, 0.05f, 0.1f, 1}, 15);
    });
    assets.RegisterTemplate(kSample, [](SceneObject& o) {
        o.AddComponent<host::SpriteRenderer>();
        o.AddComponent<host::BoxCollider>();
    });
    // Both marks use order 31, which keeps them above the scanned things and the scanning bar.
    assets.RegisterTemplate(kRight, [](SceneObject& o) {
        art::PaintPicture(o, "star", {1, 1}, Color{0.3f, 0.9f, 0.3f, 1}, 31);
    });
    assets.RegisterTemplate(kWrong, [](SceneObject& o) {
        art::Paint(o, "XRayWrong", {0.8f, 0.8f}, Color{0.9f, 0.2f, 0.2f, 1}, 31, host::SpriteShape::Circle);
    });
    // Loading works only after the registrations above. A template that is not found leaves its
    // field unset instead of stopping the build.
    if (SceneObject* t = assets.LoadTemplate(kSilhouette)) xray.hideIteamPrefab = t->transform();
    if (SceneObject* t = assets.LoadTemplate(kSample)) xray.prefab = t->GetComponent<host::SpriteRenderer>();
    if (SceneObject* t = assets.LoadTemplate(kRight)) xray.isCorrentPrefab = t->transform();
    if (SceneObject* t = assets.LoadTemplate(kWrong)) xray.isWrongPrefab = t->transform();
}

} // namespace

namespace airport {

// Creates the scene's objects directly, starting from a new root at the origin, so the positions
// of the root's children are also world positions.
void BuildAirportScene() {
    SceneObject& root = SceneObject::Create("Airport");
    SceneObject& cam = Child(root, "Main Camera", {0, 0, -10});
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<host::Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = art::Colour("sky");
    auto& aspect = cam.AddComponent<Airplane::CameraAspect>();
    aspect.camera = camera;
    aspect.SetViewSize(10);
    auto& follow = cam.AddComponent<Airplane::CamraFollow>();
    follow.speed = 3;

    // The hall: a deep floor whose back edge is at y 0.9, where the figures' feet are, and a
    // wall of big windows above it. The plane lands behind the wall, seen through the glass.
    SceneObject& floor = Child(root, "Floor", {30, 0, 0});
    SceneObject& hall = Child(root, "Hall");
    // Nineteen bays stand 10 units apart, from x -40 to 140. The pieces are 10.05 wide, so
    // neighbours overlap slightly and leave no seam.
    for (int i = 0; i < 19; ++i) {
        const float x = -40.0f + 10.0f * float(i);
        // The floor's parent is at x 30, so 30 is taken off again: the first tile has local x -70
        // and world x -40, in line with its wall bay.
        Draw(Child(floor, "Tile" + std::to_string(i), Vector3{x - 30, -4.1f, 0}), "AirportFloor",
             "airport_floor", {10.05f, 10}, 0, 512);
        Draw(Child(hall, "Bay" + std::to_string(i), {x, 7.9f, 0}), "AirportWall", "airport_wall",
             {10.05f, 14}, -1, 768);
    }
    // A plant 2.4 high with its centre at 2.1 has its foot at 0.9, on the floor's back edge. The
    // check-in desk follows the same sum: 3.1 - 2.2 = 0.9.
    for (float x : {-9.0f, 5.5f, 29.0f, 47.0f, 64.0f, 92.0f, 116.0f, 131.0f})
        Draw(Child(hall, "Plant", {x, 2.1f, 0}), "AirportPlant", "airport_plant", {1.4f, 2.4f}, 1, 192);
    Draw(Child(hall, "Departures", {38, 10.4f, 0}), "AirportBoard", "airport_board", {6, 2.6f}, 1, 256);
    Draw(Child(hall, "CheckIn", {10, 3.1f, 0}), "AirportCheckIn", "airport_checkin", {5, 4.4f}, 1, 384);

    SceneObject& conductorObject = Child(root, "Conductor");
    auto& conductor = conductorObject.AddComponent<Airplane::CharecterController>();
    auto& xray = conductorObject.AddComponent<Airplane::SceneControllerScaner>();
    xray.SetEnabled(false);
    conductor.sceneControllerScaner = xray;
    conductor.camraFollow = follow;

    SceneObject& stations = Child(root, "Stations");
    // The index is the station's number, not its order from left to right: station 2 is the X-ray
    // at 83, while station 3 lies back at 50. The 83 and the last 160 must match the X-ray and
    // cabin positions used elsewhere in this function and in BuildXRay.
    const float stationX[] = {0, 20, 83, 50, 120, 140, 160};
    // Hall stations look a little up, so the floor sits low in the view; the cabin frames itself.
    const float stationY[] = {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 0};
    for (int i = 0; i < 7; ++i)
        conductor.scenesPositions.push_back(
            Child(stations, "Station" + std::to_string(i), {stationX[i], stationY[i], 0}).transform());
    SceneObject& points = Child(root, "Points");
    // Points are also found by index, so the empty entries hold their places at the origin. Only
    // 0, 3, 6, 10, 11 and 12 have positions of their own; removing a blank would shift those after
    // it.
    const Vector3 at[] = {{74, 2, 0}, {}, {}, {77, 2, 0}, {},         {},         {100, 0, 0},
                          {},         {}, {}, {10, 2, 0}, {80, 2, 0}, {102, 2, 0}};
    for (int i = 0; i < 13; ++i)
        conductor.points.push_back(Child(points, "Point" + std::to_string(i), at[i]).transform());

    // Bags ride the belt at y 2.2: their bottoms on its top, 0.85 above the floor.
    SceneObject& scaner = Child(root, "Scaner", {83, 2.2f, 0});
    // These are offsets from the scanner at x 83: the belt starts at 59, the inside is at 83 and
    // the exit at 86.
    Child(scaner, "Belt", {-24, 0, 0});
    Child(scaner, "Inside", {0, 0, 0});
    Child(scaner, "Exit", {3, 0, 0});
    // The machine's centre is at y 2.2 + 0.55 = 2.75, and half its height of 3.7 below that is
    // 0.9, so it stands on the floor line.
    Draw(Child(scaner, "Machine", {-1.5f, 0.55f, 0}), "Scaner", "airport_xray", {13, 3.7f}, 3, 256);
    conductor.scaner = scaner.transform();

    SceneObject& people = Child(root, "People");
    const Color tints[] = {{0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.8f, 0.35f, 0.8f, 1}};
    const char* names[] = {"Lion", "Elephant", "Giraffe"};
    const char* drawings[] = {"airport_lion", "airport_elephant", "airport_giraffe"};
    // Names, drawings and tints are parallel arrays: entry i describes one passenger and its bag.
    // The passengers and their places are added in the same order, so their indices agree.
    for (int i = 0; i < 3; ++i) {
        // The three start on the same spot, with centres at y 2 and feet at 0.9. Their separate
        // places, at x -4, 0 and 4, are made just below.
        AirportCharecter& p = MakePerson(people, names[i], {0, 2, 0}, drawings[i]);
        conductor.charecters.push_back(p);
        conductor.charsPosition.push_back(
            Child(people, std::string("Place") + names[i], {-4.0f + 4.0f * float(i), 0, 0}).transform());
        // The bags lie 2 units apart at x 14, 16 and 18, and the tint tells them apart, since they
        // share one drawing.
        SceneObject& bag = Child(root, std::string(names[i]) + "Bag", {14.0f + 2.0f * float(i), 1.4f, 0});
        Draw(bag, std::string(names[i]) + "Bag", "airport_suitcase", {1.2f, 0.9f}, 4, 128, tints[i]);
        bag.AddComponent<host::BoxCollider>().size = {1.2f, 0.9f};
        Child(bag, "PickUp", {-0.8f, 0.6f, 0});
        p.bag = bag.transform();
    }
    for (int i = 0; i < 2; ++i) {
        // Officers are the same kind of figure, but they go into their own list and get neither a
        // bag nor a place.
        AirportCharecter& officer = MakePerson(people, "Officer" + std::to_string(i),
                                               {24.0f + 2.0f * float(i), 2, 0}, "airport_officer");
        conductor.policeMans.push_back(officer);
    }

    BuildXRay(xray, root);

    // One hand for the conductor's taps and the X-ray's drags; they never run at once.
    SceneObject& hintRoot = Child(root, "AirportHint");
    hintRoot.SetActive(false); // filled in before its creation step finds the hand
    auto& hint = hintRoot.AddComponent<Airplane::HowToPlayController>();
    SceneObject& hand = Child(hintRoot, "Hand"); // first child: the conductor takes it as the hand
    hand.AddComponent<host::SpriteRenderer>().sprite = art::Drawn("AirportHand", "hand", {2.4f, 2.4f});
    hand.GetComponent<host::SpriteRenderer>()->sortingOrder = 40;
    hand.SetActive(false);
    hint.hand = hand.transform();
    hint.scenario = "0213";   // a tap where both targets are one, a drag where they differ
    hint.hideWhenNull = true; // the hand shows on its way to a target
    hint.howtosamePos = true; // a tap has one target twice; the belt carries the silhouette on
    hintRoot.SetActive(true);
    conductor.howToPlayController = hint;
    xray.howToPlayController = hint;

    SceneObject& scan = Child(root, "MetalScan", {102, -1, 0});
    // Disabled at once, like the X-ray and the cabin, so that it does not run while the conductor
    // is still at an earlier station.
    auto& metal = scan.AddComponent<Airplane::SceneControllerAnimalScan>();
    metal.SetEnabled(false);
    conductor.sceneControllerAnimalScan = metal;
    // Called after the conductor has its points, passengers and officers, so the builder receives
    // it with those lists filled.
    BuildMetalScan(metal, conductor);
    SceneObject& cabin = Child(root, "Cabin", {160, 0, 0});
    auto& cabinStation = cabin.AddComponent<Airplane::SceneControllerAirplane>();
    cabinStation.SetEnabled(false);
    conductor.sceneControllerAirplane = cabinStation;
    BuildCabin(root, cabin, cam);

    SceneObject& plane = Child(root, "Plane", {-20, 8, 0});
    // Order -2 puts the plane behind the wall at -1.
    Draw(plane, "Plane", "airport_plane", {6, 2}, -2, 256);
    auto& airPlane = plane.AddComponent<Airplane::AirPlane>();
    airPlane.camraFollow = follow;
    airPlane.charecterController = conductor;
    // Starts the glide from (-20, 8) to (0, 3) when the component starts; its end tells the
    // AirPlane set up above.
    plane.AddComponent<PlaneArrival>();

    SceneObject::Create("Back_1", &root.transform()).tag = "SceneType";
}

} // namespace airport

} // namespace content
