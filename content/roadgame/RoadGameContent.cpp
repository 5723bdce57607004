/*
 * Builds the templates of a road game, from coins and finish flags to whole game modes, and
 * assembles a playable scene around them. A mode's root carries a GameModeApplyer whose list names
 * the objects to be wired, in order. Parts a mode owns are children on that list, while parts it
 * copies are linked by template path and bring a list of their own. BuildTestGame creates the
 * camera, road, wallet and washing objects, and WireRoadGameScene then joins them to the loader,
 * initializer, map and car puzzle. The road and the camera follower stay disabled until the car is
 * set up.
 */
#include "content/roadgame/RoadGameContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"

#include "content/progression/ProgressionContent.h"
#include "content/progression/PuzzleBoxContent.h"
#include "content/vehicle/VehicleScene.h"
#include "driving/barriers/BarierRoadMode.h"
#include "driving/barriers/BarierSpawner.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/camera/GameEffector.h"
#include "driving/coins/Coin.h"
#include "driving/coins/CoinPresenter.h"
#include "driving/coins/CoinSpawner.h"
#include "driving/coins/Wallet.h"
#include "driving/modes/BarierModeCollected.h"
#include "driving/modes/BonusModeComplier.h"
#include "driving/modes/CoinCollectingMode.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/modes/SimpleCoinCollecting.h"
#include "driving/progress/Mission.h"
#include "driving/progress/ProgressBar.h"
#include "driving/progress/ProgressbarController.h"
#include "driving/progress/ProgressbarInterface.h"
#include "driving/progress/RoadProgress.h"
#include "driving/road/Helper.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/RoadPrefab.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneSetups.h"
#include "driving/spawning/Collectable.h"
#include "driving/spawning/ScoreController.h"
#include "driving/spawning/SpawnItem.h"
#include "kit/sound/GameSoundController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "progression/MapPresenter.h"
#include "progression/PuzzleGame.h"
#include "shell/ResponsiveCamera.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

// A road item: its picture variants and a trigger the car's collector touches.
SpawnItem& Item(SceneObject& root, const std::vector<host::Sprite>& looks, Vector2 size) {
    auto& box = root.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    // Sets the trigger alone. The sprites carry their own size, so callers pass the same numbers
    // twice to make touch and picture agree.
    box.size = size;
    auto& picture = root.AddComponent<host::SpriteRenderer>();
    // The list needs at least one look, because front() on an empty vector is undefined. The first
    // one is the picture shown at the start.
    picture.sprite = looks.front();
    picture.sortingOrder = 8;
    auto& item = root.AddComponent<SpawnItem>();
    item.viewVariants = looks;
    item.spriteRenderer = picture;
    return item;
}

// Two shades of one star, both 1 by 1 like the trigger, so the choice of variant does not change
// how easily it is caught.
void BuildCoin(SceneObject& root) {
    Item(root,
         {content::art::Pictured("star", "star", {1, 1}, Color{1, 0.85f, 0.1f, 1}),
          content::art::Pictured("star bright", "star", {1, 1}, Color{1, 0.95f, 0.4f, 1})},
         {1, 1});
    root.AddComponent<Coin>();
}

void BuildFinish(SceneObject& root) {
    Item(root, {host::MakeSprite("finish flag", {1.5f, 4}, Color{0.95f, 0.95f, 0.95f, 1})}, {1.5f, 4});
    root.AddComponent<FinishMode>();
}

void BuildFinalGift(SceneObject& root) {
    Item(root, {host::MakeSprite("final gift", {2, 2}, Color{0.9f, 0.2f, 0.35f, 1})}, {2, 2});
    root.AddComponent<FinalCollector>();
}

// A coin spawner a mode copies into itself: its root lists the spawner, so the copy takes
// the wallet and the road with the mode.
void BuildCoinSpawner(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    auto& spawner = root.AddComponent<CoinSpawner>();
    // Linked as a template, so BuildCoin has to be registered under this path before the spawner
    // is built.
    spawner.coin = FromTemplate<SpawnItem>(roadgame::kCoin);
    applyer.initableComponents.emplace_back(root);
}

// A mode template: the root applier and the mode on its child, listed first.
template <class M> M& ModeRoot(SceneObject& root, const std::string& name) {
    // M needs a finish member that accepts a SpawnItem template. The mode is returned so that each
    // builder can link its own parts, and a builder that appends to the list puts its parts after
    // the mode.
    auto& applyer = root.AddComponent<GameModeApplyer>();
    SceneObject& modeObject = Child(root, name);
    M& mode = modeObject.AddComponent<M>();
    mode.finish = FromTemplate<SpawnItem>(roadgame::kFinish);
    applyer.initableComponents.emplace_back(modeObject);
    return mode;
}

void BuildSimpleCoinCollecting(SceneObject& root) {
    auto& mode = ModeRoot<SimpleCoinCollecting>(root, "SimpleCoinCollecting");
    // A template, not a child, so it is not listed here: BuildCoinSpawner gives it a root that
    // lists itself.
    mode.coinSpawner = FromTemplate<CoinSpawner>(roadgame::kCoinSpawner);
}

void BuildCoinCollectingMode(SceneObject& root) {
    auto& mode = ModeRoot<CoinCollectingMode>(root, "CoinCollectingMode");
    mode.coinSpawner = FromTemplate<CoinSpawner>(roadgame::kCoinSpawner);
}

void BuildBonusModeComplier(SceneObject& root) {
    auto& mode = ModeRoot<BonusModeComplier>(root, "BonusModeComplier");
    // Authored inside the mode, so listed with it.
    SceneObject& coins = Child(root, "CoinSpawner");
    auto& spawner = coins.AddComponent<CoinSpawner>();
    spawner.coin = FromTemplate<SpawnItem>(roadgame::kCoin);
    mode.coinSpawner = spawner;
    // ModeRoot has already added the applyer, so the lookup finds one. The list becomes the mode,
    // then the coins.
    root.GetComponent<GameModeApplyer>()->initableComponents.emplace_back(coins);
}

// Barriers with jump zones and stars over them; the finish comes after enough barriers.
void BuildBarierModeCollected(SceneObject& root) {
    auto& mode = ModeRoot<BarierModeCollected>(root, "BarierModeCollected");
    SceneObject& barierRoad = Child(root, "BarierRoad");
    auto& road = barierRoad.AddComponent<BarierRoadMode>();
    SceneObject& spawnerObject = Child(barierRoad, "BarierSpawner");
    auto& spawner = spawnerObject.AddComponent<BarierSpawner>();
    // Without the barrier template the spawner's list stays empty and the rest of the mode is
    // still built.
    if (auto* barier = FromTemplate<SpawnItem>("Driving/Barier")) spawner.bariers.emplace_back(barier);
    SceneObject& coinsObject = Child(barierRoad, "CoinSpawner");
    auto& coins = coinsObject.AddComponent<CoinSpawner>();
    coins.coin = FromTemplate<SpawnItem>(roadgame::kCoin);
    road.barierSpawner = spawner;
    road.helper = FromTemplate<Helper>("Driving/JumpZone");
    road.coinSpawner = coins;
    mode.barierRoadMode = road;
    auto& list = root.GetComponent<GameModeApplyer>()->initableComponents;
    // ModeRoot has put the mode on the list already. Inserting at the front gives road, barrier
    // spawner, coin spawner, mode, so the parts come before the mode that uses them.
    list.insert(list.begin(), {barierRoad, spawnerObject, coinsObject});
}

// The last level: a progress over the road with the final gift at its end.
void BuildFinalMode(SceneObject& root) {
    auto& applyer = root.AddComponent<GameModeApplyer>();
    SceneObject& progressObject = Child(root, "RoadProgress");
    auto& progress = progressObject.AddComponent<RoadProgress>();
    SceneObject& scoreObject = Child(root, "ScoreController");
    auto& score = scoreObject.AddComponent<ScoreController>();
    score.isActive = true; // the mode shows the scene's progress bar as it starts
    SceneObject& modeObject = Child(root, "ProgressbarController");
    auto& mode = modeObject.AddComponent<ProgressbarController>();
    mode.roadProgress = progress;
    mode.scoreController = score;
    mode.finish = FromTemplate<SpawnItem>(roadgame::kFinish);
    // A single event, whose first field is left null; the gift template and the type are what set
    // it up.
    mode.gameEventIteams = {ProgressGameEventIteam{nullptr, FromTemplate<SpawnItem>(roadgame::kFinalGift),
                                                   ProgressEventType::Gift}};
    // Progress and score come before the mode that holds references to both. This builder does not
    // use ModeRoot, so it sets the whole list itself.
    applyer.initableComponents = {progressObject, scoreObject, modeObject};
}

// The vehicle: the driving car with a star collector, inactive and kinematic until the
// puzzle hands it over.
void BuildVehicle(SceneObject& root) {
    SceneSetups& setups = AddSetups(root);
    // If no car comes back, the setups are still there but their car is left unset.
    if (SceneObject* car = AddParkedCar(root.transform(), "Driving/Car", "Car"))
        setups.car = car->GetComponent<CarBaseController>();
}

} // namespace

// The coin, finish, gift and coin spawner go in before the modes that ask for them by path. Keep
// that order when adding a template that another one refers to.
void InstallRoadGame(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate(roadgame::kCoin, BuildCoin);
    assets.RegisterTemplate(roadgame::kFinish, BuildFinish);
    assets.RegisterTemplate(roadgame::kFinalGift, BuildFinalGift);
    assets.RegisterTemplate(roadgame::kCoinSpawner, BuildCoinSpawner);
    assets.RegisterTemplate("Modules/SimpleCoinCollecting", BuildSimpleCoinCollecting);
    assets.RegisterTemplate("Modules/CoinCollectingMode", BuildCoinCollectingMode);
    assets.RegisterTemplate("Modules/BonusModeComplier", BuildBonusModeComplier);
    assets.RegisterTemplate("Modules/BarierModeCollected", BuildBarierModeCollected);
    // Built in the puzzle box code, which registers its own templates on demand, so this line does
    // not depend on InstallPuzzleBox having run.
    assets.RegisterTemplate("Modules/ModeCompiler", puzzlebox::BuildModeCompiler);
    assets.RegisterTemplate(roadgame::kFinalMode, BuildFinalMode);
    assets.RegisterTemplate(roadgame::kVehicle, BuildVehicle);
}

namespace {
// On a screen 1080 high; the bar keeps its size for the screen's height.
constexpr float kBarReferenceHeight = 1080;
const Vector2 kBarSize{820, 72};
// Centred in the bar, this leaves 60 free at either end and 23 above and below.
const Vector2 kTrackSize{700, 26};

// Sets the size only. Anchors, pivot and position keep their defaults, and callers such as the
// fill and the car icon change them afterwards.
host::RectTransform& UiPart(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& o = Child(parent, name);
    auto& rect = o.AddComponent<host::RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

host::Image& UiPicture(host::RectTransform& rect, std::string_view kind, Color colour) {
    auto& image = rect.object().AddComponent<host::Image>();
    art::Picture(image, kind, colour);
    // The bar is for looking at only, so it must not catch touches meant for what lies under it.
    image.raycastTarget = false;
    return image;
}

// A marker: its first child shows the event's picture, drawn `picture` until it has one.
host::RectTransform& Marker(SceneObject& parent, const std::string& name, float size,
                            std::string_view picture, Color colour) {
    host::RectTransform& marker = UiPart(parent, name, {size, size});
    // The picture sits on a child rather than on the marker, because the event's picture is shown
    // by the marker's first child. Keep the icon first if more children are added.
    auto& icon = UiPart(marker.object(), "Icon", {size, size}).object().AddComponent<host::Image>();
    // Tinted in the picture, not the image: an event's own picture shows in its own colours.
    icon.sprite = art::Pictured(name + " marker", picture, {1, 1}, colour);
    icon.raycastTarget = false;
    marker.object().SetActive(false); // a template: its copies are shown
    return marker;
}
} // namespace

// Builds the bar from the outside in, then adds two components: ProgressBar on the moving root,
// which holds the track, fill, markers and car icon, and the returned ProgressbarInterface on the
// canvas.
ProgressbarInterface& AddProgressBar(const host::Sprite& car) {
    SceneObject& canvasObject = art::ScreenCanvas("ProgressCanvas", 6, kBarReferenceHeight);

    host::RectTransform& root = UiPart(canvasObject, "Progressbar", kBarSize); // the moved root
    UiPicture(root, "round box", Color{1, 1, 1, 0.85f});
    host::RectTransform& track = UiPart(root.object(), "Panel", kTrackSize);
    UiPicture(track, "round box", Color{0.35f, 0.38f, 0.45f, 1});
    // Grows rightwards from the track's left end.
    host::RectTransform& fill = UiPart(track.object(), "Fill", {0, kTrackSize.y});
    // Anchored and pivoted at the middle of the left edge, so a change of width moves only the
    // right edge: a width of 350 covers the left half of the 700 track. It starts at width 0,
    // which is an empty bar.
    fill.anchorMin = fill.anchorMax = fill.pivot = {0, 0.5f};
    fill.SetAnchoredPosition({0, 0});
    UiPicture(fill, "round box", Color{0.3f, 0.8f, 0.35f, 1});
    // Both markers are hidden patterns handed to the bar as prefabs, the finish drawn larger, 60
    // against 48.
    host::RectTransform& event = Marker(root.object(), "Event", 48, "circle", Color{0.25f, 0.55f, 0.95f, 1});
    host::RectTransform& finish = Marker(root.object(), "Finish", 60, "star", art::Colour("star"));
    host::RectTransform& icon = UiPart(root.object(), "CarIcon", {124, 62});
    // A quarter of the icon's height of 62 is 15.5, so that much hangs below the point it rides on
    // and the rest stands above it.
    icon.pivot = {0.5f, 0.25f}; // rides on the fill
    auto& iconImage = icon.object().AddComponent<host::Image>();
    iconImage.sprite = car;
    iconImage.raycastTarget = false;

    auto& bar = root.object().AddComponent<ProgressBar>();
    bar._panel = track;
    bar._fillBar = fill;
    bar._eventPrefab = event;
    bar._eventFinishPrefab = finish;
    bar._carIcon = icon;
    // Placed on the canvas and not on the root it refers to, so it stays where it is while the
    // root moves.
    auto& slide = canvasObject.AddComponent<ProgressbarInterface>();
    slide.progressbar = root;
    // The same object as the line above, once as its rectangle and once as its plain transform.
    slide.progressbarRoot = root.transform();
    slide.carIcon = icon;
    return slide;
}

// Creates the loader, the initializer, the map and the puzzle, and links them with the parts the
// caller made. The loader comes first because the map and the runner both refer to it. The
// initializer is returned so the caller can add what differs between scenes.
GameInitializer& WireRoadGameScene(const RoadGameSceneParts& parts, const std::string& vehicle, GameName game,
                                   host::Color puzzleColor) {
    SceneObject& loaderObject = SceneObject::Create("ModuleLoader");
    auto& loader = loaderObject.AddComponent<ModuleLoader>();
    // Objects rather than components: the camera parts, the road and the wallet are reached
    // through the objects they sit on.
    loader.loadedSceneData = {parts.main, parts.roadObject, parts.walletObject};

    SceneObject& initializerObject = SceneObject::Create("GameInitializer");
    auto& initializer = initializerObject.AddComponent<GameInitializer>();
    // A template path, such as the one InstallRoadGame registers with BuildVehicle.
    initializer.sceneResurce = vehicle;
    // A reference into the component, so the assignments below write to the initializer itself; a
    // copy would lose them.
    SceneData& data = initializer.sceneData;
    data.CameraFollower = parts.follower;
    data.controllsGameObject = parts.main;
    data.sceneController = parts.runner;
    data.indefeniteController = parts.road;
    data.washingController = parts.wash;
    data.camera = parts.camera;

    SceneObject& mapObject = SceneObject::Create("MapPresenter");
    auto& map = mapObject.AddComponent<MapPresenter>();
    map.moduleLoader = loader;
    // InstallTestGame registers its map under "Map/" followed by the text of this same value, so
    // the two have to name the same game.
    map.gameName = game;

    // Road and camera are passed on. The two nulls leave the hint hand to the puzzle builder and
    // put the puzzle at the scene root.
    PuzzleGame& puzzle =
        progression::BuildCarPuzzle({&parts.road, &parts.follower, nullptr, nullptr}, puzzleColor);
    // The runner is linked last, once the puzzle, map and loader it refers to all exist.
    parts.runner.puzzleGame = puzzle;
    parts.runner.cameraFollower = parts.follower;
    parts.runner.indefeniteController = parts.road;
    parts.runner.map = map;
    parts.runner.moduleLoader = loader;
    return initializer;
}

namespace roadgame {

void InstallTestGame(host::Host& host, int sceneNumber) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Map/" + GameNameText(kTestMap), [](SceneObject& root) {
        // A short route: one regular mode and the final one, with two checkpoints in place of the
        // default five.
        progression::BuildMap(root, {{"Modules/SimpleCoinCollecting"}, "", kFinalMode}, 2);
    });
    // Runs after any garages registered earlier, which are then kept.
    RegisterStandInGarages(assets);
    host.scenes().Register(sceneNumber, kTestGameName, BuildTestGame);
}

// The distance mission of a call: its road progress and the score controller that places
// the final gift.
void BuildCallMission(SceneObject& root) {
    // Mission sits on the root beside the applyer, and the list at the end names only its two
    // child parts, progress before score.
    auto& applyer = root.AddComponent<GameModeApplyer>();
    auto& mission = root.AddComponent<Mission>();
    SceneObject& progressObject = Child(root, "RoadProgress");
    auto& progress = progressObject.AddComponent<RoadProgress>();
    SceneObject& scoreObject = Child(root, "ScoreController");
    auto& score = scoreObject.AddComponent<ScoreController>();
    mission.roadProgress = progress;
    mission.scoreController = score;
    // Only the type is set; the event's other fields keep their defaults.
    mission.gameEventIteam.type = ProgressEventType::Mission;
    applyer.initableComponents = {progressObject, scoreObject};
}

// Obstacles with jump zones and stars over them.
void BuildCallBarierRoad(SceneObject& root) {
    // The same barrier setup as in BuildBarierModeCollected, except that BarierRoadMode sits on
    // the root and no finish or surrounding mode is added.
    auto& applyer = root.AddComponent<GameModeApplyer>();
    auto& mode = root.AddComponent<BarierRoadMode>();
    SceneObject& spawnerObject = Child(root, "BarierSpawner");
    auto& spawner = spawnerObject.AddComponent<BarierSpawner>();
    // A missing barrier template leaves the list empty rather than adding a null entry.
    if (auto* barier = FromTemplate<SpawnItem>("Driving/Barier")) spawner.bariers.emplace_back(barier);
    SceneObject& coinsObject = Child(root, "CoinSpawner");
    auto& coins = coinsObject.AddComponent<CoinSpawner>();
    coins.coin = FromTemplate<SpawnItem>("Driving/Coin");
    mode.barierSpawner = spawner;
    mode.helper = FromTemplate<Helper>("Driving/JumpZone");
    mode.coinSpawner = coins;
    // The root comes first because it carries BarierRoadMode itself, followed by its two spawners.
    applyer.initableComponents = {root, spawnerObject, coinsObject};
}

// The prefix keeps the paths of different callers apart: a prefix "Call" gives "Call/Mission" and
// "Call/BarierRoad". Taken paths are not checked here, so give each caller its own.
void RegisterCallModeParts(host::AssetStore& assets, const std::string& prefix) {
    assets.RegisterTemplate(prefix + "/Mission", BuildCallMission);
    assets.RegisterTemplate(prefix + "/BarierRoad", BuildCallBarierRoad);
}

// Each path is checked separately, so one existing garage is kept while the other is filled in.
// The check sees only what is registered by now, so real garages have to be registered before this
// call.
void RegisterStandInGarages(host::AssetStore& assets) {
    // Until the garages exist: they take no car.
    if (!assets.HasTemplate("ScenesPrefabs/CarTuning"))
        assets.RegisterTemplate("ScenesPrefabs/CarTuning",
                                [](SceneObject& root) { root.AddComponent<CarTuning>(); });
    if (!assets.HasTemplate("ScenesPrefabs/Washing"))
        assets.RegisterTemplate("ScenesPrefabs/Washing",
                                [](SceneObject& root) { root.AddComponent<SpreyController>(); });
}

void BuildTestGame(host::Scene&) {
    // The runner, the panel and the camera follower share the main camera: the runner takes
    // the panel from its own object and, at the game's end, from the follower's.
    SceneObject& main = SceneObject::Create("MainCamera");
    main.tag = "MainCamera";
    main.transform().SetLocalPosition({0, 0, -10});
    auto& camera = main.AddComponent<host::Camera>();
    camera.orthographicSize = 8;
    // The aspect is linked to the camera on this same object, which is also the one handed on in
    // the parts below.
    auto& aspect = main.AddComponent<ResponsiveCamera::CameraAspect>();
    aspect.camera = camera;
    auto& follower = main.AddComponent<CameraFollowController>();
    follower.SetEnabled(false); // the car's start enables it
    // WireRoadGameScene passes this object on as controllsGameObject, so the controls belong here.
    main.AddComponent<TestControlls>();
    auto& runner = main.AddComponent<SceneController>();
    auto& shake = main.AddComponent<CameraEffectsController>();
    shake._cameraFollow = follower;
    SceneObject& landingSound = SceneObject::Create("LandingSound");
    landingSound.AddComponent<AudioGameController>();

    SceneObject& roadObject = SceneObject::Create("Road");
    auto& road = roadObject.AddComponent<IndefeniteController>();
    road.SetEnabled(false); // the car's wiring enables it
    // A piece that does not load is skipped. Only these two shapes are offered, and no items or
    // characters are set for this road.
    for (const char* piece : {"Driving/Road/Straight", "Driving/Road/Hill"})
        if (auto* prefab = FromTemplate<RoadPrefab>(piece)) road.roadPrefabs.emplace_back(prefab);
    road.gameName = kTestGameName;

    SceneObject& walletObject = SceneObject::Create("Wallet");
    auto& wallet = walletObject.AddComponent<Wallet>();
    // Set while the scene is being built, before the wallet starts.
    wallet.loadOnStart = true;
    walletObject.AddComponent<CoinPresenter>(); // counts each star once it has flown in

    SceneObject& washObject = SceneObject::Create("Washing");
    auto& wash = washObject.AddComponent<WashingController>();

    // Filled by position, so the order has to match the fields of RoadGameSceneParts. The puzzle
    // colour is left at its default.
    GameInitializer& initializer = WireRoadGameScene(
        {main, follower, camera, runner, roadObject, road, walletObject, wash}, kVehicle, kTestMap);
    // WireRoadGameScene does not fill this list, because it depends on the scene: here the camera
    // object with its shake and the landing sound.
    initializer.sceneData.carInitialsObject = {main, landingSound};
}

} // namespace roadgame
} // namespace content
