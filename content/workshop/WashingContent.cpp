/*
 * Builds the whole car wash as one template: the stage with its animals, the tool icons, the
 * tools, the objects to be copied and the helpers. BuildWashing puts a SpreyController on the root
 * and passes it through the builders, which create children and store references to them in its
 * fields. The stage has to come before the tools, because the hose is hung on the giraffe the
 * stage made. Tools, masks, drops and hints start inactive, so at first just the stage, the icons
 * and the back button's canvas are switched on. Several children are found by position, so their
 * order matters.
 */
#include "content/workshop/WashingContent.h"

#include <string>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/SoundContent.h"
#include "content/workshop/GiraffeSkeleton.h"
#include "content/workshop/StationBackButton.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/Wallet.h"
#include "kit/hints/HowToPlay.h"
#include "kit/hosts/EmptyMono.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Assets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "workshop/Washing.h"
#include "workshop/wash/StarLockManager.h"
#include "workshop/wash/WashingCostTab.h"
#include "workshop/wash/WashingGiraff.h"
#include "workshop/wash/Water.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content::workshop {

namespace {
// Everything of the wash draws above the road scenery it stands in for.
constexpr int kStage = 2;   // the floor
constexpr int kTools = 30;  // icons and tools, above the car and its dirt
constexpr int kAnimals = 3; // beside the car

// `drawing` serves both as the sprite's name and as the drawing to load. The order only ranks
// sprites within one sorting layer, so a high order on "Default" does not lift a sprite over
// another layer.
host::SpriteRenderer& Art(SceneObject& o, const std::string& drawing, Vector2 size, int order,
                          const std::string& layer = "Default") {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn(drawing, drawing, size);
    r.sortingOrder = order;
    r.sortingLayerName = layer;
    return r;
}

// A tool object: its picture and a collider to grab it by; put away until picked.
SceneObject& Tool(SceneObject& root, const std::string& name, const std::string& drawing, Vector2 size) {
    SceneObject& tool = Child(root, name);
    // On the "hand" layer at 32, one above the particles' 31, so foam and mist come out from
    // behind the tool.
    Art(tool, drawing, size, kTools + 2, "hand");
    tool.AddComponent<host::BoxCollider>().size = size;
    tool.GetComponent<host::BoxCollider>()->isTrigger = true;
    tool.SetActive(false);
    return tool;
}

// Sets up a steady stream that stays off until something plays it. At 20 particles a second, each
// living 0.6 seconds, about 12 are in the air at once.
host::ParticleSystem& Particles(SceneObject& o, Color colour, float size) {
    auto& p = o.AddComponent<host::ParticleSystem>();
    p.startColor = colour;
    p.startSize = size;
    p.startSpeed = 1.5f;
    p.startLifetime = 0.6f;
    p.burstCount = 0;
    // With no burst, this rate is the sole source of particles.
    p.rateOverTime = 20;
    p.loop = true;
    p.playOnStart = false;
    p.sortingLayerName = "hand";
    p.sortingOrder = kTools + 1;
    return p;
}

void BuildStage(SceneObject& root, SpreyController& station) {
    SceneObject& floor = Child(root, "Floor", {0, -2.5f, 0});
    // One order above the band, so the tiles cover it across the middle 26 units and the plain
    // band shows from there out to 40 on each side.
    Art(floor, "wash_floor", {26, 2.4f}, kStage + 1);
    // The tiles go on past the picture's ends, whatever the view's width.
    Sprite(Child(floor, "Band"), "wash floor band", {80, 2.4f}, Color{0.82f, 0.85f, 0.89f, 1},
           host::SpriteShape::Box, kStage);
    station.floor = floor.transform();
    // The car's origin stands on the floor, right under the station.
    station.carPoint = Child(root, "CarPoint", {0, -2.5f, 0}).transform();
    // Four units above the car's point, which leaves room for the icon row at 4.6; z -10 keeps the
    // camera back from the drawings at z 0.
    station.cameraWashingPoint = Child(root, "CameraPoint", {0, 1.5f, -10}).transform();
    // Two empty holders, kept apart from the fixed parts of the stage.
    station.backStuff = Child(root, "BackStuff").transform();
    station.durt = Child(root, "Durt").transform();

    SceneObject& fox = Child(root, "Fox", {-9, -1.2f, 0});
    station.fox = Art(fox, "wash_fox", {3.2f, 3.6f}, kAnimals);
    // The giraffe stands at the right edge and bends left, over the car, to shower it.
    SceneObject& giraffe = Child(root, "Giraffe", {9, -3.8f, 0});
    // The negative x mirrors the skeleton, whose neck bends right as drawn. The same 1.65 both
    // ways keeps its proportions and makes the 4.6 unit figure about 7.6 tall.
    giraffe.transform().SetLocalScale({-1.65f, 1.65f, 1});
    auto& skeleton = giraffe.AddComponent<host::Skeleton>();
    skeleton.data = content::GiraffeSkeleton();
    // Must match an animation name in GiraffeSkeleton exactly.
    skeleton.startingAnimation = "Idle 1";
    skeleton.loop = true;
    skeleton.sortingOrder = kAnimals;
    // Not drawn: it only gives the station the giraffe's width to keep it inside the screen.
    station.giraff = Art(giraffe, "wash_giraffe", {2.4f, 4.6f}, kAnimals);
    station.giraff->SetEnabled(false);
    station.washingGiraff = giraffe.AddComponent<WashingGiraff>();
    station.washingGiraff->skeletonAnimation = skeleton;
    SceneObject& lights = Child(root, "Lights", {0, 8, 0});
    station.lights = Art(lights, "wash_lights", {16, 1.2f}, kAnimals);
}

void BuildIcons(SceneObject& root, SpreyController& station) {
    SceneObject& row = Child(root, "Icons", {0, 4.6f, 0});
    const char* drawings[] = {"wash_sponge", "wash_spray", "wash_brush", "wash_hose", "wash_dryer"};
    for (int k = 0; k < 5; ++k) {
        // Counting from the middle icon centres the row: k 0 to 4 gives x -5.2, -2.6, 0, 2.6 and
        // 5.2.
        SceneObject& icon = Child(row, std::string("Icon_") + drawings[k], {float(k - 2) * 2.6f, 0, 0});
        Art(icon, drawings[k], {1.9f, 1.9f}, kTools);
        // Slightly larger than the 1.9 picture for easier hits; at 2.6 apart, neighbouring boxes
        // still leave a 0.5 gap.
        icon.AddComponent<host::BoxCollider>().size = {2.1f, 2.1f};
        icon.GetComponent<host::BoxCollider>()->isTrigger = true;
        // The list runs sponge, spray, brush, hose, dryer, the same order in which BuildTools
        // makes the tools. Keep the two in step when adding one.
        station.instrumentIcons.emplace_back(icon.transform());
    }
}

void BuildTools(SceneObject& root, SpreyController& station) {
    // The sponge's foam comes from its first child.
    SceneObject& sponge = Tool(root, "Sponge", "wash_sponge", {2.0f, 1.5f});
    Particles(Child(sponge, "Foam"), Color{1, 1, 1, 0.8f}, 0.3f);
    station.soup = sponge.transform();

    // The spray: its nozzle "Point", the mist on its third child, a squeeze animation.
    SceneObject& spray = Tool(root, "Spray", "wash_spray", {1.4f, 2.2f});
    Child(spray, "Point", {0.6f, 0.8f, 0});
    // An empty object that also keeps "Mist" in third place; removing or moving it would shift the
    // mist's index.
    Child(spray, "Trigger");
    // Placed exactly on "Point", so the mist leaves from the nozzle.
    Particles(Child(spray, "Mist", {0.6f, 0.8f, 0}), Color{0.7f, 0.85f, 1, 0.7f}, 0.15f);
    auto& squeeze = spray.AddComponent<host::SpriteAnimator>();
    squeeze.states = {{"idle", 1, true}, {"sprey", 0.3f, false}};
    squeeze.defaultState = "idle";
    // The state names here and in defaultState have to match those listed in `states`.
    squeeze.transitions = {{"idle", "sprey", "sprey", {}, false}, {"sprey", "idle", "", {}, true}};
    station.spreyTransform = spray.transform();

    SceneObject& brush = Tool(root, "Brush", "wash_brush", {1.6f, 2.2f});
    Child(brush, "Point", {0, 0.8f, 0});
    station.brush = brush.transform();

    // The giraffe holds the hose in its mouth, so the hose stays with it, not on the car.
    host::Transform& giraffe = station.washingGiraff->transform();
    SceneObject& hose = Tool(root, "Hose", "wash_hose", {1.6f, 1.6f});
    // Passing false keeps the hose's local values instead of its place in the world; position and
    // scale are then set in the giraffe's own units.
    hose.transform().SetParent(&giraffe, false);
    // With the giraffe at (9, -3.8) and scaled by -1.65 and 1.65, this lands at x 9 - 2.475 =
    // 6.525 and y -3.8 + 6.27 = 2.47.
    hose.transform().SetLocalPosition({1.5f, 3.8f, 0});
    // Undoes the giraffe's enlargement: 1.65 * (1 / 1.65) = 1, so the hose keeps its 1.6 size.
    // Both axes use the positive y scale, which leaves the hose mirrored along with the giraffe;
    // dividing by x would turn it back.
    hose.transform().SetLocalScale({1 / giraffe.localScale().y, 1 / giraffe.localScale().y, 1});
    Particles(Child(hose, "Shower", {0.6f, -0.4f, 0}), Color{0.55f, 0.75f, 1, 0.8f}, 0.2f);
    station.shlang = hose.transform();

    SceneObject& dryer = Tool(root, "Dryer", "wash_dryer", {2.4f, 1.8f});
    SceneObject& points = Child(dryer, "Points");
    // Three points along the lower edge of the dryer, whose 1.8 tall picture ends 0.9 below its
    // centre.
    for (float x : {-0.7f, 0.0f, 0.7f})
        Child(points, "Point", {x, -0.9f, 0});
    SceneObject& winds = Child(dryer, "Winds", {0, -1.2f, 0});
    Particles(winds, Color{1, 1, 1, 0.5f}, 0.25f);
    // Shares the winds' position and matches the dryer's 2.4 width.
    auto& windsMask = Child(dryer, "WindsMask", {0, -1.2f, 0}).AddComponent<host::SpriteMask>();
    windsMask.sprite = art::Pictured("dryer winds", "round box", {2.4f, 1.6f}, Color::white());
    station.drayer = dryer.transform();
}

// Makes the objects the station uses as patterns. Each is switched off before its transform is
// stored, so the pattern itself does not show in the scene.
void BuildTemplates(SceneObject& root, SpreyController& station) {
    // The sponge's clean mask: its picture is the eraser's shape.
    SceneObject& mask = Child(root, "CleanMask");
    auto& eraser = mask.AddComponent<host::SpriteMask>();
    eraser.sprite = art::Pictured("sponge eraser", "circle", {0.9f, 0.9f}, Color::white());
    mask.SetActive(false);
    station.mask = mask.transform();

    // A separate mask from the sponge's, since the brush wipes a taller, box-shaped patch.
    SceneObject& brushMask = Child(root, "BrushMask");
    brushMask.AddComponent<host::SpriteMask>().sprite =
        art::Pictured("brush eraser", "round box", {0.8f, 1.1f}, Color::white());
    brushMask.SetActive(false);
    station.brushMask = brushMask.transform();

    SceneObject& bubble = Child(root, "Bubble");
    // On the "durt" layer the bubble's 8 lies over the window glass at 7, and the drop's 9 lies
    // over both.
    Art(bubble, "wash_bubble", {0.5f, 0.5f}, 8, "durt");
    bubble.AddComponent<EmptyMono>();
    // Half of the 0.5 picture, so the collider follows the bubble's outline.
    bubble.AddComponent<host::CircleCollider>().radius = 0.25f;
    bubble.GetComponent<host::CircleCollider>()->isTrigger = true;
    bubble.tag = "Bubble";
    bubble.SetActive(false);
    station.bubble = bubble.transform();

    SceneObject& drop = Child(root, "Drop");
    Art(drop, "wash_drop", {0.3f, 0.4f}, 9, "durt");
    drop.AddComponent<Water>();
    drop.SetActive(false);
    station.water = drop.transform();

    SceneObject& sparks = Child(root, "BrushParticle");
    Particles(sparks, Color{0.8f, 0.95f, 1, 0.9f}, 0.12f);
    sparks.SetActive(false);
    station.paritcle = sparks.transform();

    SceneObject& sparkle = Child(root, "Sparkle");
    // Drawn on the "hand" layer at 30, so it stays behind a held tool at 32.
    Art(sparkle, "wash_sparkle", {1.2f, 1.2f}, kTools, "hand");
    sparkle.SetActive(false);
    station.shineTransform = sparkle.transform();

    station.audioClip = {sound::Clip("Rub_0"), sound::Clip("Rub_1")};
}

void BuildHelpers(SceneObject& root, SpreyController& station) {
    SceneObject& hint = Child(root, "HowToPlay");
    auto& howToPlay = hint.AddComponent<HowToPlay>();
    SceneObject& hand = Child(hint, "Hand");
    // At 35 the pointing hand covers the tools it points at, which sit at 32 on the same layer.
    Art(hand, "hand", {1.6f, 1.6f}, kTools + 5, "hand");
    hand.SetActive(false);
    howToPlay.pointer = hand.transform();
    station.howToPlay = howToPlay;

    SceneObject& locks = Child(root, "StarLockManager");
    auto& lockManager = locks.AddComponent<StarLockManager>();
    SceneObject& lock = Child(locks, "Lock");
    // The field takes the lock's renderer rather than its transform, so the lock is hidden through
    // its own object on the next line.
    lockManager.lockPrefab = Art(lock, "gift_lock", {0.8f, 0.8f}, kTools + 3);
    lock.SetActive(false);
    station.starLockManager = lockManager;

    SceneObject& tab = Child(root, "CostTab");
    auto& cost = tab.AddComponent<WashingCostTab>();
    // The tab's background is at 33 and the star at 34, so the star is not hidden behind it.
    cost.spriteRenderer =
        art::Paint(tab, "cost tab", {1.4f, 0.7f}, Color{1, 1, 1, 0.9f}, kTools + 3, host::SpriteShape::Box);
    SceneObject& star = Child(tab, "Star", {-0.35f, 0, 0});
    art::PaintPicture(star, "star", {0.5f, 0.5f}, art::Colour("coin"), kTools + 4);
    cost.star = star.transform();
    // Right of centre, opposite the star at -0.35, so the two share the 1.4 wide tab.
    SceneObject& count = Child(tab, "Count", {0.3f, 0, 0});
    auto& text = count.AddComponent<host::RichText>();
    text.text = "0";
    text.fontSize = 40;
    text.color = Color{0.2f, 0.2f, 0.3f, 1};
    cost.text = text;
    tab.SetActive(false);
    station.washingCostTab = cost;
}

// The wash's own back button, where the app's one stands; shown only during a visit.
void BuildBackButton(SceneObject& root, SpreyController& station) {
    station.backButton = BuildStationBackButton(root, "WashBackCanvas");
}

void BuildWashing(SceneObject& root) {
    root.name = "Washing";
    // Added before the builders run, because each of them writes into it.
    auto& station = root.AddComponent<SpreyController>();
    BuildStage(root, station);
    BuildIcons(root, station);
    // Reads station.washingGiraff, so it cannot move above BuildStage.
    BuildTools(root, station);
    BuildTemplates(root, station);
    BuildHelpers(root, station);
    BuildBackButton(root, station);
}
} // namespace

void RegisterWashing(host::AssetStore& assets) {
    // Registers the builder function itself, not a finished object; the path is the name the wash
    // is requested by.
    assets.RegisterTemplate("ScenesPrefabs/Washing", BuildWashing);
}

} // namespace content::workshop
