/*
 * Fills an existing cabin object with scenery, passengers, a tray and a hint hand, and wires each
 * part into the SceneControllerAirplane that must already sit on it. BuildCabin drives the
 * helpers; if that component is missing it returns before building a thing, so the camera gets no
 * party controller either. Passenger number k ties the station's lists together: animals,
 * animalRemens, sleep and sleepZ hold the same passenger at the same index. The landing party
 * hangs under the scene root instead of the cabin, while its controller goes on the camera and is
 * read back from there as the last step.
 */
#include "content/airport/CabinContent.h"

#include <string>
#include <vector>

#include "airport/CharecterController.h"
#include "airport/SceneControllerAirplane.h"
#include "airport/SceneControllerParty.h"
#include "content/Builders.h"
#include "content/art/Art.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content::airport {

namespace {

// BuildTray registers the item template under this key and loads it back with the same key.
constexpr const char* kItem = "Airport/CabinItem";

// Items are drawn at the size the first course gives them (0.6 of a 2-unit tray circle),
// so the later courses, which show them at their own size, look the same.
constexpr float kItemSize = 1.2f;
// Centres of the three seats, indexed by passenger number; k outside 0 to 2 would read past the
// array.
constexpr float kPassengerX[] = {-7, 0, 7};

host::Sprite Item(const std::string& name, const char* drawing, Color tint = Color::white()) {
    return art::Drawn(name, drawing, {kItemSize, kItemSize}, tint);
}

// Returns the figure, not the seat. The two are siblings under the cabin, so moving or scaling the
// returned transform leaves the seat where it is, while the cloud, drop places and belt follow the
// figure.
host::Transform& Passenger(SceneObject& cabin, int k, const char* name, const char* drawing) {
    const float x = kPassengerX[k];
    SceneObject& seat = Child(cabin, std::string("Seat") + name, {x, -0.4f, 0});
    // Paint sets up the renderer with its draw order, then the assignment swaps in the drawn
    // sprite. The same pattern is used wherever a drawing replaces a painted shape.
    art::Paint(seat, "CabinSeat", {3, 4.5f}, Color::white(), -16).sprite =
        art::Drawn("CabinSeat", "cabin_seat", {3, 4.5f});

    SceneObject& p = Child(cabin, name, {x, 0.2f, 0});
    art::Paint(p, name, {2, 3}, Color::white(), -14).sprite = art::Drawn(name, drawing, {2, 3});

    SceneObject& cloud = Child(p, "Cloud", {1.5f, 2.6f, 0});
    // Zero scale hides the cloud and the wish inside it while both stay active. The wish's own
    // 0.65 is relative to the cloud: with the cloud at full scale, a 1.2-unit item shows 0.78
    // wide.
    cloud.transform().SetLocalScale({0, 0, 0});
    art::Paint(cloud, "CabinCloud", {1.6f, 1.3f}, Color::white(), -4, host::SpriteShape::Circle);
    SceneObject& wish = Child(cloud, "Wish");
    wish.transform().SetLocalScale({0.65f, 0.65f, 1});
    wish.AddComponent<host::SpriteRenderer>().sortingOrder = -3;

    // One drop place per course: a drink in the hand, food on the lap, the mask over the eyes.
    SceneObject& places = Child(p, "Place");
    Child(places, "Drink", {0.7f, -0.3f, 0});
    Child(places, "Food", {0, -0.8f, 0});
    Child(places, "Mask", {0, 0.66f, 0});

    SceneObject& belt = Child(p, "Remen", {0, -0.45f, 0});
    art::Paint(belt, "CabinBelt", {1.5f, 0.22f}, Color{0.35f, 0.3f, 0.25f, 1}, -13);
    art::Paint(Child(belt, "Buckle", {-0.5f, 0, 0}), "CabinBuckle", {0.3f, 0.3f},
               Color{0.8f, 0.82f, 0.88f, 1}, -12);
    // The buckle is a child, so switching the belt on or off takes it along.
    belt.SetActive(false);
    return p.transform();
}

// Uses draw orders -20 to -18, which keeps the room behind the seats at -16 and the passengers at
// -14.
void BuildRoom(SceneObject& cabin) {
    art::Paint(Child(cabin, "CabinWall", {0, 0.5f, 0}), "CabinWall", {32, 20}, Color{0.96f, 0.93f, 0.85f, 1},
               -20);
    art::Paint(Child(cabin, "CabinFloor", {0, -7, 0}), "CabinFloor", {32, 5}, Color{0.45f, 0.5f, 0.62f, 1},
               -19);
    art::Paint(Child(cabin, "CabinLuggageRack", {0, 5.6f, 0}), "CabinLuggageRack", {32, 1.4f},
               Color{0.8f, 0.82f, 0.88f, 1}, -18);
    // The centres come out at -10.5, -3.5, 3.5 and 10.5, halfway between the passengers at -7, 0
    // and 7, so no window is centred behind a figure.
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = Child(cabin, "CabinWindow" + std::to_string(i), {-10.5f + 7.0f * float(i), 2.6f, 0});
        art::Paint(w, "CabinWindow", {1.4f, 2}, Color::white(), -18).sprite =
            art::Drawn("CabinWindow", "cabin_window", {1.4f, 2});
    }
}

// The belt close-up of one passenger: the two belt halves that the player pushes together.
host::Transform& BeltCloseUp(SceneObject& cabin, int k) {
    // The close-ups of all passengers lie on the same spot with the same draw orders, so they
    // would overlap if more than one were active.
    SceneObject& closeUp = Child(cabin, "BeltCloseUp" + std::to_string(k), {0, 0.5f, 0});
    art::PaintPicture(closeUp, "round box", {9, 4}, Color{0.3f, 0.45f, 0.8f, 1}, 20);
    // The halves start with centres 4.4 apart and are 3 wide each, which leaves a gap of 1.4 to
    // close.
    SceneObject& remen = Child(closeUp, "Remen");
    art::Paint(Child(remen, "Tongue", {-2.2f, 0, 0}), "BeltTongue", {3, 0.8f}, Color{0.35f, 0.3f, 0.25f, 1},
               21);
    art::Paint(Child(remen, "Buckle", {2.2f, 0, 0}), "BeltBuckle", {3, 0.8f}, Color{0.85f, 0.25f, 0.2f, 1},
               21);
    closeUp.SetActive(false);
    return closeUp.transform();
}

// The tray picture and the items' parent are siblings at the same point. The picture is scaled by
// 2.3, and as its children the circles and slots would be stretched and spread by that factor too.
void BuildTray(Airplane::SceneControllerAirplane& station, SceneObject& cabin) {
    SceneObject& tray = Child(cabin, "Tray", {0, -4.6f, 0});
    art::PaintPicture(tray, "round box", {4.2f, 1.1f}, Color{0.75f, 0.55f, 0.35f, 1}, -2);
    tray.transform().SetLocalScale({2.3f, 2.3f, 2});
    station.padnos = tray.transform();

    SceneObject& items = Child(cabin, "TrayItems", {0, -4.6f, 0});
    SceneObject& circles = Child(items, "Circles");
    SceneObject& slots = Child(items, "Places");
    // Circle j and slot j share the same x: -3, 0 and 3. Circles are 2 wide, so neighbours stay 1
    // unit apart.
    for (int j = 0; j < 3; ++j) {
        const float x = -3.0f + 3.0f * float(j);
        art::Paint(Child(circles, "Circle" + std::to_string(j), {x, 0, 0}), "TrayCircle", {2, 2},
                   Color{1, 0.95f, 0.8f, 1}, -1, host::SpriteShape::Circle);
        Child(slots, "Slot" + std::to_string(j), {x, 0, -1});
    }
    station.sceneTransform = items.transform();

    host::AssetStore& assets = host::Host::Current().assets();
    // Registration has to come before the load below, which looks the template up by key. If the
    // load gives null, the station's prefab stays as it was.
    assets.RegisterTemplate(kItem, [](SceneObject& o) {
        o.AddComponent<host::SpriteRenderer>().sortingOrder = 1;
        o.AddComponent<host::BoxCollider>();
    });
    if (SceneObject* t = assets.LoadTemplate(kItem)) station.prefab = t->GetComponent<host::SpriteRenderer>();
}

// The object stays inactive while the component is attached and its fields are set, and is
// switched on as the last step. Setting the hand or scenario after that would be too late for the
// creation step.
Airplane::HowToPlayController& BuildHint(SceneObject& cabin) {
    SceneObject& root = Child(cabin, "CabinHint");
    root.SetActive(false); // filled in before its creation step finds the hand
    auto& hint = root.AddComponent<Airplane::HowToPlayController>();
    SceneObject& hand = Child(root, "Hand");
    hand.AddComponent<host::SpriteRenderer>().sprite = art::Drawn("hint hand", "hand", {2.4f, 2.4f});
    hand.GetComponent<host::SpriteRenderer>()->sortingOrder = 40;
    // The hand is switched off on its own account, so it stays hidden when the root becomes
    // active.
    hand.SetActive(false);
    hint.hand = hand.transform();
    hint.scenario = "0213";   // onto the item, press, carry it to the passenger, let go
    hint.hideWhenNull = true; // the hand shows itself once it moves
    root.SetActive(true);
    return hint;
}

// The party view lies right of the cabin: a night sky over the runway the plane lands on.
void BuildParty(SceneObject& root, SceneObject& camera) {
    const Vector3 view{220, 6, 0};
    SceneObject& party = Child(root, "Party", view);
    art::Paint(Child(party, "PartySky", {0, 2, 0}), "PartySky", {70, 34}, Color{0.1f, 0.12f, 0.3f, 1}, -30);
    art::Paint(Child(party, "PartyGround", {0, -11, 0}), "PartyGround", {70, 6}, Color{0.25f, 0.5f, 0.3f, 1},
               -29);
    art::Paint(Child(party, "Runway", {0, -8.6f, 0}), "Runway", {56, 1.2f}, Color{0.35f, 0.35f, 0.4f, 1},
               -28);
    for (int i = 0; i < 8; ++i)
        art::Paint(Child(party, "RunwayLight" + std::to_string(i), {-24.5f + 7.0f * float(i), -8.6f, 0}),
                   "RunwayLight", {1.6f, 0.2f}, Color{1, 0.95f, 0.6f, 1}, -27);

    // Placed under the root, not the party, so its position includes the view offset: it starts at
    // (184, 18) in root space. PlanePoint works out at (214, -0.6) in the same space, 30 units to
    // the right and 18.6 lower.
    SceneObject& plane = Child(root, "PartyPlane", view + Vector3{-36, 12, 0});
    art::Paint(plane, "PartyPlane", {8, 4}, Color::white(), 2).sprite =
        art::Drawn("PartyPlane", "plane", {8, 4});
    SceneObject& stand = Child(party, "PlanePoint", {-6, -6.6f, 0});

    auto& p = camera.AddComponent<Airplane::SceneControllerParty>();
    p.plane = plane.transform();
    p.planePoint = stand.transform();
    p.camera = camera.transform();
    // The follower must already be on the camera, since it is looked up once here.
    p.camraFollow = camera.GetComponent<Airplane::CamraFollow>();
    p.cameraPoint = party.transform();

    // Positions are relative to the party and pair with the colours by index; a longer loop needs
    // both arrays extended.
    const Vector2 at[] = {{-14, 6}, {-5, 10}, {4, 7}, {12, 11}, {18, 5}};
    const Color colours[] = {{1, 0.35f, 0.35f, 1},
                             {1, 0.85f, 0.3f, 1},
                             {0.4f, 0.9f, 1, 1},
                             {0.6f, 1, 0.45f, 1},
                             {1, 0.5f, 0.95f, 1}};
    for (int i = 0; i < 5; ++i) {
        SceneObject& salut = Child(party, "Salut" + std::to_string(i), {at[i].x, at[i].y, 0});
        art::Paint(salut, "SalutSpark" + std::to_string(i), {0.7f, 0.7f}, colours[i], 4,
                   host::SpriteShape::Circle);
        SceneObject& burst = Child(salut, "Burst");
        art::Paint(burst, "SalutBurst" + std::to_string(i), {5, 5}, colours[i], 5).sprite =
            art::Drawn("SalutBurst" + std::to_string(i), "cabin_burst", {5, 5}, colours[i]);
        // Only the small spark shows at first. The burst is a child of the transform stored in
        // saluts, so it moves along with it.
        burst.SetActive(false);
        p.saluts.push_back(salut.transform());
    }
}

} // namespace

void BuildCabin(SceneObject& root, SceneObject& cabin, SceneObject& camera) {
    auto* station = cabin.GetComponent<Airplane::SceneControllerAirplane>();
    if (!station) return;
    BuildRoom(cabin);
    const char* names[] = {"Bear", "Bunny", "Fox"};
    const char* drawings[] = {"cabin_bear", "cabin_bunny", "cabin_fox"};
    for (int k = 0; k < 3; ++k) {
        // These lists are appended to, so a second call on the same station would double them and
        // break the shared index.
        station->animals.push_back(Passenger(cabin, k, names[k], drawings[k]));
        station->animalRemens.push_back(BeltCloseUp(cabin, k));
    }

    station->drinks = {Item("Juice", "cabin_juice"), Item("Milk", "cabin_milk"),
                       Item("Water", "cabin_water")};
    station->eat = {Item("Sandwich", "cabin_sandwich"), Item("Apple", "cabin_apple"),
                    Item("Cake", "cabin_cake")};
    const Color masks[] = {{0.55f, 0.7f, 1, 1}, {1, 0.6f, 0.8f, 1}, {0.6f, 0.9f, 0.55f, 1}};
    for (int k = 0; k < 3; ++k) {
        // One drawing serves every passenger, told apart by tint. It is 1.2 by 0.6, half as high
        // as the other items.
        station->sleep.push_back(
            art::Drawn(std::string("Mask") + names[k], "cabin_mask", {kItemSize, kItemSize / 2}, masks[k]));
        station->sleepZ.push_back(art::Drawn(std::string("Sleepy") + names[k], "cabin_zzz", {1.2f, 1.2f}));
    }
    // Same size and colour as the belt in Passenger; change both together, or the belt will look
    // different from the one worn.
    station->remenSprite = art::Shape("CabinBelt", {1.5f, 0.22f}, Color{0.35f, 0.3f, 0.25f, 1});

    BuildTray(*station, cabin);
    station->howToPlayController = BuildHint(cabin);
    BuildParty(root, camera);
    // Works only after BuildParty, which adds this component to the camera.
    station->sceneControllerParty = camera.GetComponent<Airplane::SceneControllerParty>();
}

} // namespace content::airport
