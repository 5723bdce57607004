/*
 * Lays out the metal scan in world coordinates around the station's object, fills the station's
 * fields and connects the button to its AnimalScan. Both templates are registered first, because
 * the station's prefab and later each passenger's puff are loaded from them. Handing out
 * belongings comes last and goes through the conductor's passenger list, so that list and the
 * conductor's camera follower must be set before the call. One table of belongings supplies both
 * the small worn sprites and the large ones the station shows, which keeps their names and
 * drawings in step.
 */
#include "content/airport/MetalScanContent.h"

#include <string>
#include <vector>

#include "airport/CharecterController.h"
#include "airport/Passengers.h"
#include "airport/SceneControllerAnimalScan.h"
#include "content/Builders.h"
#include "content/art/Art.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "shell/SceneButton.h"

using host::Color;
using host::SceneObject;
using host::Vector3;

namespace content {

namespace airport {

namespace {

constexpr const char* kItem = "Airport/MetalItem";
// Registered in BuildMetalScan and loaded in GiveBelongings, so no passenger may be equipped
// before the registration.
constexpr const char* kPuff = "Airport/Puff";
// Shared by the large sprites and the item template's collider, so the touch area matches the
// picture.
constexpr float kItemSize = 1.7f;
constexpr float kWornSize = 0.5f;

// The name labels the worn object, its entry in animalStuffs and both sizes of sprite, so it has
// to be unique within the table.
struct Belonging {
    const char* name;
    const char* drawing;
};
const Belonging kKeys{"Keys", "scan_keys"}, kWatch{"Watch", "scan_watch"}, kSpoon{"Spoon", "scan_spoon"},
    kBell{"Bell", "scan_bell"}, kTeddy{"Teddy", "scan_teddy"}, kApple{"Apple", "scan_apple"},
    kBook{"Book", "scan_book"}, kBall{"Ball", "scan_ball"};
// Each kind once. Whatever appears in kCarried must be listed here too, or the station would have
// no large sprite for it.
const Belonging kAll[] = {kKeys, kWatch, kSpoon, kBell, kTeddy, kApple, kBook, kBall};

// Per passenger, in turn order: each pair starts with its metal thing (metals = {true, false}).
const std::vector<Belonging> kCarried[] = {
    {kKeys, kTeddy, kWatch, kApple, kSpoon, kBook},
    {kBell, kBall, kKeys, kApple, kWatch, kBook},
    {kSpoon, kBall, kBell, kTeddy, kKeys, kBook},
};
// Where the six things sit on a passenger's figure (1.4 x 2.2).
const Vector3 kWornAt[] = {{-0.55f, 0.35f, 0}, {0.55f, 0.35f, 0}, {-0.55f, -0.25f, 0},
                           {0.55f, -0.25f, 0}, {-0.3f, -0.8f, 0}, {0.3f, -0.8f, 0}};

// Hangs the things on the passenger as children and records them in its belongings; a passenger
// without that part is left untouched. With the first list, Keys goes to (-0.55, 0.35) and Teddy
// to (0.55, 0.35), so a pair shares one row.
void GiveBelongings(AirportCharecter& passenger, const std::vector<Belonging>& carried) {
    auto* belongings = passenger.airportAnimalCharecter.get();
    if (!belongings) return;
    if (SceneObject* puff = host::assets().LoadTemplate(kPuff)) belongings->destroyPrefab = puff->transform();
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const Belonging& b = carried[i];
        // The remainder keeps the index within the six positions; a seventh thing (i = 6) would
        // land on the first one again.
        SceneObject& worn = Child(passenger.object(), b.name, kWornAt[i % std::size(kWornAt)]);
        auto& r = worn.AddComponent<host::SpriteRenderer>();
        r.sprite = art::Drawn(b.name, b.drawing, {kWornSize, kWornSize}, Color::white(), 64);
        r.sortingOrder = 7;
        // Both lists grow together, so from empty lists entry i names the same thing in each. The
        // order is that of kCarried, which carries the metal pairing.
        belongings->animalStuffs.push_back({b.name, worn.transform()});
        belongings->allStuff.push_back(r.sprite);
    }
}

} // namespace

void BuildMetalScan(Airplane::SceneControllerAnimalScan& scan, Airplane::CharecterController& conductor) {
    SceneObject& root = scan.object();
    // Subtracting the root's position turns a world point into a local one, which holds as long as
    // the root is neither rotated nor scaled. With the root at (100, 0), for example, at(102, 2)
    // gives the local point (2, 2).
    const Vector3 origin = root.transform().position();
    // Children are placed by world point; the camera looks at (104, 1.5) during the turns.
    auto at = [&](float x, float y) { return Vector3{x, y, 0} - origin; };

    host::AssetStore& assets = host::assets();
    assets.RegisterTemplate(kItem, [](SceneObject& o) {
        // Order 30 puts an item above the round places at 20 and the box at 18, yet below the hint
        // hand at 40.
        o.AddComponent<host::SpriteRenderer>().sortingOrder = 30;
        o.AddComponent<host::BoxCollider>().size = {kItemSize, kItemSize};
    });
    assets.RegisterTemplate(kPuff, [](SceneObject& o) {
        art::PaintPicture(o, "circle", {0.8f, 0.8f}, Color{1, 1, 1, 0.85f}, 31);
    });
    if (SceneObject* t = assets.LoadTemplate(kItem)) scan.prefab = t->transform();

    // The passenger stands at the view's origin; the booth behind rises from the floor.
    SceneObject& view = Child(root, "ScannerView", at(102, 2));
    // Draw orders build the depth here: booth 2, holder 3, worn things 7, scanner 8 and beam 9, so
    // the light passes over the passenger's things and the arch.
    art::PaintPicture(Child(view, "Booth", {0, 0.9f, 0}), "round box", {5, 4.8f},
                      Color{0.3f, 0.42f, 0.62f, 1}, 2);
    scan.scanerRender = view.transform();

    SceneObject& holder = Child(root, "ScannerHolder", at(102, 0.75f));
    art::PaintPicture(holder, "round box", {2.2f, 0.3f}, art::Colour("star"), 3);
    scan.scannerHolder = holder;

    SceneObject& scanner = Child(root, "Scanner", at(102, 2.1f));
    scanner.AddComponent<host::SpriteRenderer>().sprite =
        art::Drawn("Scanner", "scan_scanner", {3.23f, 3.8f});
    scanner.GetComponent<host::SpriteRenderer>()->sortingOrder = 8;
    scan.scnaer = scanner.transform();
    // The station gets this empty parent, so moving or scaling it carries the beam along. At 1.5
    // times its width the 1.7 beam measures 2.55, against 3.23 for the scanner drawing.
    SceneObject& light = Child(scanner, "ScannerLight");
    // Narrow enough that at its widest (x 1.5) the sweep stays inside the arch.
    art::Paint(Child(light, "Beam"), "ScannerBeam", {1.7f, 3}, Color{0.4f, 1, 0.5f, 0.35f}, 9);
    scan.scanerLight = light.transform();

    for (int k = 0; k < 2; ++k) {
        // Index 0 is the upper place. The centres are 2.8 apart and the circles 2.1 across,
        // leaving 0.7 between them.
        SceneObject& place = Child(root, "Place" + std::to_string(k), at(107.8f, k == 0 ? 4.2f : 1.4f));
        art::PaintPicture(place, "circle", {2.1f, 2.1f}, Color{0.85f, 0.92f, 1, 1}, 20);
        place.SetActive(false);
        scan.places.push_back(place.transform());
    }
    // Goes with the order inside each kCarried pair; swapping the flags alone would mark Teddy as
    // metal and Keys as not.
    scan.metals = {true, false};

    SceneObject& sign = Child(root, "QuestionSign", at(107.8f, 6.3f));
    sign.AddComponent<host::SpriteRenderer>().sprite =
        art::Drawn("QuestionSign", "scan_question", {1.3f, 1.3f});
    sign.GetComponent<host::SpriteRenderer>()->sortingOrder = 12;
    sign.SetActive(false);
    scan.questionSign = sign;

    SceneObject& box = Child(root, "MetalBox", at(111.8f, 2.6f));
    box.AddComponent<host::SpriteRenderer>().sprite = art::Drawn("MetalBox", "scan_box", {2.8f, 2.24f});
    box.GetComponent<host::SpriteRenderer>()->sortingOrder = 18;
    scan.box = box.transform();

    // The button on its console beside the scanner, in view before and during the turns.
    art::Paint(Child(root, "ScannerConsole", at(98.6f, 1.5f)), "ScannerConsole", {0.9f, 2},
               Color{0.45f, 0.5f, 0.6f, 1}, 3);
    SceneObject& button = Child(root, "ScannerButton", at(98.6f, 2.9f));
    art::PaintPicture(button, "round box", {1.3f, 1.3f}, art::Colour("button dark"), 12);
    // As large as the painted face, so a press on its edge counts too.
    button.AddComponent<host::BoxCollider>().size = {1.3f, 1.3f};
    art::PaintPicture(Child(button, "Ready"), "circle", {0.85f, 0.85f}, art::Colour("gas"), 13);
    // Lies on the Ready light with the same size and draw order, so one of the two should be
    // active at a time.
    SceneObject& busy = Child(button, "Busy");
    art::PaintPicture(busy, "circle", {0.85f, 0.85f}, Color{0.6f, 0.6f, 0.65f, 1}, 13);
    busy.SetActive(false);
    auto& press = button.AddComponent<Airplane::SceneButton>();
    // The handler holds a Ref and tests it on every press; once the Ref is empty, a press does
    // nothing.
    host::Ref<Airplane::SceneControllerAnimalScan> station(scan);
    press.myPressEvent.Add(scan, [station] {
        if (station) station->AnimalScan();
    });
    scan.scanerButtonTransform = button.transform();

    SceneObject& hintRoot = Child(root, "MetalScanHint");
    hintRoot.SetActive(false); // filled in before its creation step finds the hand
    auto& hint = hintRoot.AddComponent<Airplane::HowToPlayController>();
    SceneObject& hand = Child(hintRoot, "Hand");
    hand.AddComponent<host::SpriteRenderer>().sprite = art::Drawn("MetalScanHand", "hand", {2.4f, 2.4f});
    hand.GetComponent<host::SpriteRenderer>()->sortingOrder = 40;
    // Off separately from its parent, so activating the hint does not show the hand.
    hand.SetActive(false);
    hint.hand = hand.transform();
    hint.scenario = "0213";   // onto the first target, press, over to the second, let go
    hint.hideWhenNull = true; // the hand shows on its way to a target
    hint.howtosamePos = true; // a tap on the button: both targets are one
    hintRoot.SetActive(true);
    scan.howToPlayController = hint;

    // Copied once, so a follower given to the conductor later does not reach the station.
    scan.camraFollow = conductor.camraFollow;
    for (const Belonging& b : kAll)
        scan.stuff.push_back(art::Drawn(b.name, b.drawing, {kItemSize, kItemSize}));
    // Empty entries are skipped but still use up their index, so a passenger's list depends on its
    // position. A fourth passenger would get the first list again.
    for (std::size_t i = 0; i < conductor.charecters.size(); ++i)
        if (auto* p = conductor.charecters[i].get()) GiveBelongings(*p, kCarried[i % std::size(kCarried)]);
}

} // namespace airport

} // namespace content
