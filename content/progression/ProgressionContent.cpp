/*
 * Puts together the route map of each game and a car puzzle with its pointing hand. Installing
 * only registers builders: when a game's map template is built, the game's name is turned into a
 * list of mode template paths, and the map is assembled around them. The paths are looked up at
 * that moment, so the mode templates must be registered before a map is built, not before this
 * install runs. The puzzle is separate from the map; it is built directly by its caller, with the
 * road, camera and parent handed in.
 */
#include "content/progression/ProgressionContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"

#include <algorithm>
#include <memory>

#include "driving/modes/GameModeApplyer.h"
#include "kit/hints/HowToPlayController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "progression/GameModeScene.h"
#include "progression/MapController.h"
#include "progression/MapPresenter.h"
#include "progression/MapRouter.h"
#include "progression/PuzzleGame.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

const char* kCheckpoint = "MapParts/Checkpoint";
const int kMapOrder = 300; // the map covers the road while it shows

// Drawn at orders 302 and 303, above the map's road at 301 and below its car at 304, so the car
// passes in front of the marker.
void BuildCheckpoint(SceneObject& root) {
    Sprite(root, "checkpoint", {1.2f, 1.2f}, Color{1.0f, 0.82f, 0.15f, 1}, host::SpriteShape::Circle,
           kMapOrder + 2);
    SceneObject& flag = Child(root, "Flag", {0.2f, 0.9f, 0});
    Sprite(flag, "checkpoint flag", {0.6f, 0.4f}, Color{0.85f, 0.15f, 0.15f, 1}, host::SpriteShape::Box,
           kMapOrder + 3);
}

// Builds one picture and one shadow per entry of `shapes`, pushed in step, so index i in both
// lists is the same shape. Colours repeat after six entries. The result is shared as const, so it
// can't be changed through the returned pointer.
std::shared_ptr<const GameInitSprites> ShapeSet(const std::vector<host::SpriteShape>& shapes, float hue) {
    auto set = std::make_shared<GameInitSprites>();
    const Color tints[] = {{0.95f, 0.30f, 0.25f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.30f, 0.80f, 0.35f, 1},
                           {0.95f, 0.80f, 0.20f, 1}, {0.70f, 0.35f, 0.85f, 1}, {0.95f, 0.55f, 0.20f, 1}};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Color c = tints[i % 6];
        // `hue` scales only the red channel. At 1.1 a red of 0.95 becomes 1.045 and is capped at
        // 1; at 0.9 it drops to 0.855.
        c.r = std::min(1.0f, c.r * hue);
        set->sprites.push_back(host::MakeSprite("shape " + std::to_string(i), {1.4f, 1.4f}, c, shapes[i]));
        set->shadows.push_back(host::MakeSprite("shape shadow " + std::to_string(i), {1.4f, 1.4f},
                                                Color{0.2f, 0.2f, 0.25f, 0.6f}, shapes[i]));
    }
    return set;
}

// Returns null, and adds no child, when the path is empty or its template isn't registered; only
// the second case logs a warning. A template without a GameModeApplyer on its root also warns, but
// its entry is still returned, with `gameMode` unset.
GameModeScene* ModeEntry(SceneObject& modes, const std::string& name, const std::string& path) {
    if (path.empty()) return nullptr;
    auto& assets = host::assets();
    if (!assets.HasTemplate(path)) {
        host::Log::Warning("Map route: mode template " + path + " is not registered");
        return nullptr;
    }
    SceneObject& o = Child(modes, name);
    auto& entry = o.AddComponent<GameModeScene>();
    // The entry points at the component on the loaded template itself; no instance of the mode is
    // created here.
    if (SceneObject* t = assets.LoadTemplate(path)) entry.gameMode = t->GetComponent<GameModeApplyer>();
    if (!entry.gameMode) host::Log::Warning("Map route: " + path + " has no game mode root");
    return &entry;
}

} // namespace

namespace progression {

// Makes the hand under `parent` and returns its controller. The root ends up active while the hand
// picture stays hidden.
HowToPlayController& BuildHintHand(host::Transform* parent) {
    SceneObject& root = SceneObject::Create("HowToPlay", parent);
    root.SetActive(false); // filled in before its creation step finds the hand
    auto& hint = root.AddComponent<HowToPlayController>();
    SceneObject& hand = Child(root, "Hand");
    auto& picture = hand.AddComponent<host::SpriteRenderer>();
    // The fingertip is the drawing's centre: the hand points at the spot it stands on.
    picture.sprite = art::Drawn("hint hand", "hand", {3.2f, 3.2f});
    hand.SetActive(false);
    hint.hand = hand.transform();
    hint.scenario = "0213"; // onto the offered part, press, drag it to its place, let go
    root.SetActive(true);
    return hint;
}

// Any name gets the four standard modes, the bonus and the final. Taxi, Fire and Train get their
// call mission put in front, so their regular list has five entries and begins with the mission.
RouteModes RouteOf(const std::string& gameName) {
    RouteModes modes;
    modes.regular = {"Modules/SimpleCoinCollecting", "Modules/BarierModeCollected", "Modules/ModeCompiler",
                     "Modules/CoinCollectingMode"};
    modes.bonus = "Modules/BonusModeComplier";
    // The last level: the progress bar toward the final gift, which ends the game.
    modes.final = "RoadGame/FinalMode";
    // The call-mission games play their own mission between the standard modes.
    if (gameName == "Taxi") modes.regular.insert(modes.regular.begin(), "Modules/TaxiCall");
    if (gameName == "Fire") modes.regular.insert(modes.regular.begin(), "Modules/FireCall");
    if (gameName == "Train") modes.regular.insert(modes.regular.begin(), "Modules/TrainCall");
    return modes;
}

// Fills `root` with the whole map. The layers count up from 300: background, then road and trees,
// then checkpoint and its flag, and the car on top at 304.
void BuildMap(SceneObject& root, const RouteModes& modes, int checkpointsCount) {
    auto& map = root.AddComponent<MapController>();
    auto& route = root.AddComponent<MapRouter>();
    map.route = &route;
    map.checkpointsCount = checkpointsCount;

    SceneObject& bg = Child(root, "Background");
    map.backgound = &Sprite(bg, "map background", {32, 18}, Color{0.62f, 0.84f, 0.45f, 1},
                            host::SpriteShape::Box, kMapOrder);

    SceneObject& road = Child(root, "Route");
    auto& spline = road.AddComponent<host::SplineShape>();
    spline.color = Color{0.87f, 0.76f, 0.52f, 1};
    spline.sortingOrder = kMapOrder + 1;
    const Vector3 points[] = {{-13, -5, 0}, {-7, 3, 0}, {-1, -3, 0}, {5, 4, 0}, {12, -2, 0}};
    for (int i = 0; i < 5; ++i) {
        spline.spline.InsertPointAt(i, points[i]);
        // Each point gets equal and opposite horizontal tangents, so the road runs level through
        // it and bends without a kink.
        spline.spline.SetTangentMode(i, host::TangentMode::Continuous);
        spline.spline.SetLeftTangent(i, {-2, 0, 0});
        spline.spline.SetRightTangent(i, {2, 0, 0});
    }
    // The map and the router share this one spline, so a change to its points reaches both.
    map._mapRoad = &spline;
    route.mapController = &spline;

    SceneObject& car = Child(root, "Car");
    Sprite(car, "map car", {1.4f, 0.8f}, Color{0.90f, 0.22f, 0.20f, 1}, host::SpriteShape::Box,
           kMapOrder + 4);
    map.car = &car.transform();
    map.carIcon = host::MakeSprite("car icon", {1, 0.6f}, Color{0.90f, 0.22f, 0.20f, 1});
    map.missionIcon = host::MakeSprite("mission icon", {0.8f, 0.8f}, Color{0.25f, 0.55f, 0.95f, 1},
                                       host::SpriteShape::Circle);

    // Maps built by other content (test games) do not depend on the install order.
    if (!host::assets().HasTemplate(kCheckpoint))
        host::assets().RegisterTemplate(kCheckpoint, BuildCheckpoint);
    // The map keeps the transform of the template, not of a placed marker, so no checkpoint stands
    // on the map yet.
    if (SceneObject* marker = host::assets().LoadTemplate(kCheckpoint))
        map.checkPointPrefab = &marker->transform();

    SceneObject& nature = Child(root, "Nature");
    auto& natureController = nature.AddComponent<NatureController>();
    const Vector3 trees[] = {{-10, 5, 0}, {-4, -6, 0}, {2, 6, 0}, {8, -6, 0}, {-1, 1, 0}, {10, 5, 0}};
    for (int i = 0; i < 6; ++i) {
        SceneObject& t = Child(nature, "Tree " + std::to_string(i), trees[i]);
        Sprite(t, "map tree", {1.6f, 1.6f}, Color{0.18f, 0.55f, 0.25f, 1}, host::SpriteShape::Circle,
               kMapOrder + 1);
    }
    // Comes after the loop, so all the trees are already children of "Nature" when it runs.
    natureController.Init();
    map.natureController = &natureController;

    using S = host::SpriteShape;
    // Six shapes to a set, matching the six tints, so no colour repeats within a set. The two
    // random sets differ from this one in shape order and in their red.
    map.initSprites = ShapeSet({S::Circle, S::Box, S::Circle, S::Box, S::Circle, S::Box}, 1.0f);
    map.randominitSprites = {ShapeSet({S::Box, S::Box, S::Circle, S::Circle, S::Box, S::Circle}, 0.9f),
                             ShapeSet({S::Circle, S::Circle, S::Box, S::Box, S::Circle, S::Box}, 1.1f)};

    SceneObject& entries = Child(root, "Modes");
    // A mode that can't be found is skipped and the rest close up: without the second one, "Mode
    // 0" is followed directly by "Mode 2" in `gameModeScenes`. The number in the name is therefore
    // the place in `modes.regular`, not in the router's list.
    for (std::size_t i = 0; i < modes.regular.size(); ++i)
        if (auto* e = ModeEntry(entries, "Mode " + std::to_string(i), modes.regular[i]))
            route.gameModeScenes.emplace_back(e);
    // Unlike the regular ones, these two are assigned even when null, so a missing template leaves
    // the router without a bonus or final mode.
    route.bonusModeScene = ModeEntry(entries, "Bonus", modes.bonus);
    route.finalModeScene = ModeEntry(entries, "Final", modes.final);
}

// Builds the puzzle and its tray side by side under `wiring.parent`. The tray is kept out of the
// puzzle root, whose children are just the car parts.
PuzzleGame& BuildCarPuzzle(const PuzzleWiring& wiring, Color bodyColor) {
    SceneObject& root = SceneObject::Create("Puzzle", wiring.parent);
    auto& outline = Sprite(root, "car outline", {6.4f, 3.6f}, Color{0.3f, 0.3f, 0.35f, 0.35f},
                           host::SpriteShape::Box, 18);
    auto& puzzle = root.AddComponent<PuzzleGame>();
    // One faint outline serves as both renderers. At order 18 it lies behind the parts, which are
    // drawn at 20.
    puzzle.rootRenderer = &outline;
    puzzle.puzzleCarRenderer = &outline;
    puzzle.root = &root.transform();
    puzzle.addFactor = 0.2f;

    struct PartArt {
        const char* name;
        Vector3 at;
        Vector2 size;
        host::SpriteShape shape;
        Color tint;
    };
    const Color wheel{0.15f, 0.15f, 0.17f, 1};
    const Color glass{0.65f, 0.85f, 0.95f, 1};
    const PartArt parts[] = {
        {"Body", {0, -0.1f, 0}, {6.2f, 1.8f}, host::SpriteShape::Box, bodyColor},
        {"Cabin", {0.5f, 1.2f, 0}, {3.0f, 1.2f}, host::SpriteShape::Box, glass},
        {"Wheel back", {-1.9f, -1.2f, 0}, {1.4f, 1.4f}, host::SpriteShape::Circle, wheel},
        {"Wheel front", {1.9f, -1.2f, 0}, {1.4f, 1.4f}, host::SpriteShape::Circle, wheel}};
    for (const PartArt& p : parts) {
        SceneObject& part = Child(root, p.name, p.at);
        Sprite(part, std::string("car ") + p.name, p.size, p.tint, p.shape, 20);
        // A second drop place: the part also snaps when dropped near its "Point".
        Child(part, "Point", {0, 0.4f, 0});
    }

    SceneObject& tray = SceneObject::Create("PuzzleTray", wiring.parent);
    // Under the offered part, which the puzzle puts on the same layer at order 0.
    auto& trayPicture =
        Sprite(tray, "puzzle tray", {3, 3}, Color{1, 1, 1, 0.85f}, host::SpriteShape::Box, -1);
    trayPicture.sortingLayerName = "puzzle";
    puzzle.detalSpawnPlace = &tray.transform();
    puzzle.detalSpawnPlaceRenderer = &trayPicture;

    puzzle.infinitController = wiring.road;
    puzzle.cameraFollowController = wiring.camera;
    // A hand supplied by the caller is used as it is; a new one is built only when there is none.
    puzzle.howToPlay = wiring.hint ? wiring.hint : &BuildHintHand(wiring.parent);
    return puzzle;
}

} // namespace progression

void InstallProgression(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate(kCheckpoint, BuildCheckpoint);
    // Registers 22 maps, one for each GameName value from 0 to 21. A game added beyond 21 gets no
    // map until this bound is raised.
    for (int i = 0; i <= 21; ++i) {
        std::string name = GameNameText(GameName(i));
        // `name` is captured by value because the builder runs later, after the loop's own string
        // is gone.
        assets.RegisterTemplate("Map/" + name, [name](SceneObject& root) {
            progression::BuildMap(root, progression::RouteOf(name));
        });
    }
}

} // namespace content
