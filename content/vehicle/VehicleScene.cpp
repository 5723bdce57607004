/*
 * Turns a vehicle's table of values into registered templates and then into a playable scene. A
 * car is made in three steps that pass one `CarParts` along: `BeginCar` creates it, `FinishCar`
 * adds to it, and `WireCar` copies its pointers into the car component. `InstallVehicle` registers
 * the builders by template name and has to run before `BuildVehicleScene`, because the road, the
 * dirt layer and the set-up find their pieces by those names. Several registered builders keep a
 * pointer to the spec, so the spec must outlive them. The panel helpers are driven by
 * `AddVehiclePanel` in the header, which counts the row before it places any button.
 */
#include "content/vehicle/VehicleScene.h"
#include "content/vehicle/PhysicsWheels.h"
#include "content/vehicle/TuningParts.h"
#include "content/vehicle/WashParts.h"

#include <cmath>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "content/road/RoadContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "content/workshop/WashingContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/CoinCollector.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/RoadPrefab.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneSetups.h"
#include "kit/sound/GameSoundController.h"
#include "kit/utility/LoadTransform.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "progression/MapController.h"
#include "shell/ResponsiveCamera.h"
#include "shell/layout/ScreenAnchor.h"
#include "workshop/CarTuning.h"
#include "workshop/DurtController.h"
#include "workshop/Washing.h"

using host::Color;
using host::Keyframe;
using host::SceneObject;

namespace content {

// The returned struct holds plain pointers to components owned by `root` and its child, so it is
// of use only while the car exists. `focus`, `lamp` and `middle` are still null here; `FinishCar`
// fills them.
CarParts BeginCar(SceneObject& root, const CarLook& look) {
    CarParts parts;
    root.tag = "Car";
    root.layer = host::Layers::NameToLayer("Car");
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = look.colliderSize;
    box.offset = {0, look.colliderY};
    box.friction = 0.6f;
    auto& body = root.AddComponent<host::Body>();
    body.SetMass(look.bodyMass);
    // The clutch bounds the tilt every frame but not the turning speed; without damping a
    // knock on a bump would keep the nose pinned up all through a flight.
    body.SetAngularDamping(4);
    auto& engine = root.AddComponent<host::AudioSource>();
    engine.loop = true;
    engine.SetClip(host::MakeClip(look.engine, 2.0f));

    SceneObject& shell = Child(root, "Body", {0, look.bodyY, 0});
    auto& shellSprite = shell.AddComponent<host::SpriteRenderer>();
    shellSprite.sprite = look.picture();
    // The middle of the car's drawing order: the lamp beam at 4 goes behind the body, and the
    // sprite wheels at 7 go in front.
    shellSprite.sortingOrder = 5;

    parts.body = &body;
    parts.collider = &box;
    parts.engine = &engine;
    parts.shell = &shell;
    parts.shellSprite = &shellSprite;
    return parts;
}

// Needs the `parts` that `BeginCar` returned, since the dirt step dereferences `shell` and
// `shellSprite`. Call it once per car and before `WireCar`, which reads what is filled in here.
void FinishCar(SceneObject& root, const CarLook& look, CarParts& parts) {
    // Joint wheels win over `look.wheels`. With no joint wheels and `wheels` false, neither branch
    // runs and the car gets no wheels from here.
    if (!look.jointWheels.empty()) {
        AddPhysicsWheels(root, look, parts);
    } else if (look.wheels) {
        SceneObject& wheelsGroup = Child(root, "Wheels");
        const float size = look.wheelSize;
        for (auto [name, x] : {std::pair{"WheelBack", -look.wheelX}, std::pair{"WheelFront", look.wheelX}}) {
            // Raised by half its size so the rim rests on the road at the car's origin height.
            // With the default look, the wheels are centred at x -2.1 and 2.1, both at y 0.6.
            SceneObject& w = Child(wheelsGroup, name, {x, size * 0.5f, 0});
            auto& picture = w.AddComponent<host::SpriteRenderer>();
            picture.sprite = art::Pictured("wheel", "wheel", {size, size}, Color::white());
            picture.sortingOrder = 7;
            parts.wheels.emplace_back(w.transform());
        }
    }
    parts.focus = &Child(root, "ObjectivePoint", {0, 2.5f, 0});
    parts.lamp = &Child(root, "Light", {look.lightAt.x, look.lightAt.y, 0});
    // A beam from the lamp forward; its root half hides behind the body.
    auto& beam = parts.lamp->AddComponent<host::SpriteRenderer>();
    beam.sprite = art::Drawn("head light", "light_beam", {4.0f, 1.6f});
    beam.sortingOrder = 4;
    parts.lamp->SetActive(false); // by day
    parts.middle = &Child(root, "Center", {0, 2.0f, 0});
    if (look.tuning) parts.tuning = &Child(root, "Tuning").AddComponent<CarTuningRuntime>();
    if (!look.dirt.empty()) parts.dirt = &AddDirtLayer(*parts.shell, *parts.shellSprite, look);
    // The wash and tuning steps come last, when the body, the tuning entry and the dirt layer they
    // may build on already exist. They take `parts` by reference, so what they add to it reaches
    // `WireCar`.
    AddWashParts(root, look, parts);
    AddTuningParts(root, look, parts);
}

namespace {
// `RegisterDirt` registers under this name and `AddDirtLayer` loads by it, so both must go on
// using the same constant.
const char* const kDirtSprite = "Workshop/DurtSprite";

// One texture pixel per hundredth of a unit, as the dirt sprite draws it.
Vector2Int DirtSize(host::Vector2 size) {
    // Rounds instead of truncating, so a product that lands just below a whole number does not
    // lose a pixel. A 6.4 by 3.2 picture gives 640 by 320.
    return {int(std::lround(size.x * 100)), int(std::lround(size.y * 100))};
}

// The dirt parts ride on the car's body but touch nothing: no mass, no contacts.
void Untouchable(SceneObject& o, host::Collider& c) {
    o.layer = host::Layers::NameToLayer("IgnoreAllPhisics");
    c.isTrigger = true;
    c.density = 0;
}
} // namespace

void RegisterDirt(host::AssetStore& assets, const CarLook& look) {
    // The stamp sprite is shared by all dirty cars, so only the first call registers it. The
    // reference below is named after `look.dirt` and is registered on each call.
    if (!assets.HasTemplate(kDirtSprite))
        assets.RegisterTemplate(kDirtSprite, [](SceneObject& root) {
            auto& sprite = root.AddComponent<host::SpriteRenderer>();
            sprite.maskInteraction = host::SpriteMaskInteraction::VisibleInsideMask; // only on the body
            root.AddComponent<Durt>();
            Untouchable(root, root.AddComponent<host::BoxCollider>());
        });
    const CarLook* table = &look; // the tables live as long as the program
    assets.RegisterTemplate("DurtReferences/" + look.dirt, [table](SceneObject& root) {
        // Drawn at the dirt texture's size, so it lies pixel for pixel over the body.
        host::Vector2 size = table->picture()->size;
        Vector2Int px = DirtSize(size);
        // This local `look` is the texture and hides the car look of the same name; inside the
        // builder the car's values come through `table`. The size is read from the picture when
        // the builder runs, not at registration.
        host::Texture look = host::assets().LoadTexture("art/dirt_" + table->dirt, px.x, px.y);
        root.AddComponent<host::SpriteRenderer>().sprite =
            host::MakeSprite("dirt " + table->dirt, size, Color::white(), look);
    });
}

// `RegisterDirt` must have run first, because the stamp prefab is fetched from its template.
// `body` must already have its picture: its size sets the texture size, the scale of the outline
// and the mask.
DurtController& AddDirtLayer(SceneObject& shell, const host::SpriteRenderer& body, const CarLook& look) {
    host::Vector2 size = body.sprite->size;
    // At the body's origin with scale one, so the stamps (in the body's space) and the sponge
    // (in the dirt sprite's space) meet on the same pixels.
    Child(shell, "Durt");
    SceneObject& area = Child(shell, "Collider");
    area.tag = "Car"; // the sponge rubs where it finds this
    auto& polygon = area.AddComponent<host::PolygonCollider>();
    Untouchable(area, polygon);
    std::vector<host::Vector2> outline;
    // The outline is given in drawing units with y down, so each point is converted to the body's
    // own space at the picture's real size before the collider gets it.
    for (host::Vector2 p : look.dirtArea)
        outline.push_back(art::OnDrawing(p, size));
    polygon.SetPoints(outline);
    // Uses the body's own picture as the mask. The stamp sprites are visible only inside a mask,
    // so dirt that reaches past the car's outline is cut off.
    auto& mask = Child(shell, "Mask").AddComponent<host::SpriteMask>();
    mask.sprite = body.sprite;

    auto& layer = shell.AddComponent<DurtController>();
    // Goes through the same `DirtSize` as the reference texture. If the two were computed
    // differently, stamped and reference pixels would no longer line up.
    layer.textureSize = DirtSize(size);
    layer.bodySort = body.sortingOrder;
    layer.getDurt = true; // these cars have no driven wheel joints to mark them
    layer.referenceSpriteName = look.dirt;
    layer.sprites = {art::Drawn("dirt stamp", "dirt_stamp", {1.6f, 1.2f}, Color::white(), 120)};
    layer.durtSpriteRendererPrefab = FromTemplate<host::SpriteRenderer>(kDirtSprite);
    return layer;
}

// The body, collider, engine, shell, focus, lamp and middle are dereferenced without a check, so
// both `BeginCar` and `FinishCar` must have run. Only tuning, dirt and the elements mask may be
// null. `joints` and `dust` are not handed over here.
void WireCar(CarBaseController& car, const CarParts& parts) {
    car._rigidbody = *parts.body;
    car._collider = *parts.collider;
    car._audioSource = *parts.engine;
    car._spriteRenderer = *parts.shellSprite;
    car._body = parts.shell->transform();
    car.wheels = parts.wheels;
    car.objectiveFocusPoint = parts.focus->transform();
    car.light = parts.lamp->transform();
    car.center = parts.middle->transform();
    if (parts.tuning) car.carTuningRuntime = *parts.tuning;
    if (parts.dirt) car._durtController = *parts.dirt;
    if (parts.elementsMask) car._elementsMask = *parts.elementsMask;
    // Up and down over the jump with a soft start; forward from the first fifth on.
    car.upCurve = host::AnimationCurve{Keyframe{0, 0, 4, 4}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -4, -4}};
    // Starts at 0.2 instead of 0, so there is forward movement from the first moment, climbs to 1
    // at time 0.2 and stays there until the end.
    car.rightCurve =
        host::AnimationCurve{Keyframe{0, 0.2f, 4, 4}, Keyframe{0.2f, 1, 0, 0}, Keyframe{1, 1, 0, 0}};
}

// `car` may be null: the three loaders are still made, but have no receiver for their dancers. The
// slots stand at x 0, 1.2 and 2.4 from the party's origin.
void AddPartyDancers(SceneObject& root, host::Component* car, const std::string& dancerTemplate) {
    SceneObject& party = Child(root, "Party");
    particles::AddPartyCelebration(party);
    for (int i = 0; i < 3; ++i) {
        SceneObject& slot = Child(party, "Dancer " + std::to_string(i), {1.2f * float(i), 0, 0});
        auto& loader = slot.AddComponent<LoadTransform>();
        loader.loadUrl = dancerTemplate;
        if (car) loader.loadin.emplace_back(car);
    }
}

// With both constants true every type passes. Setting one to false drops that button from the row
// count as well as from the panel, so the remaining buttons close up.
bool OnPanel(ControllButtonType type) {
    if (type == ControllButtonType::Wash) return kWashButton;
    if (type == ControllButtonType::Tuning) return kTuningButton;
    return true;
}

// Looks the controller up by type because `BuildVehicleScene` puts it either on the main camera or
// on its own object. Without one in the scene, the press does nothing.
void WashSceneCar() {
    if (auto* wash = host::FindComponent<WashingController>()) wash->WashGame();
}

// Works by exclusion, so a newly added type lands in the row unless it is listed here. Tuning,
// wash and night buttons are in the row, which means `PlaceInRow` overrides the screen position in
// their table entry.
bool InRow(ControllButtonType type) {
    using T = ControllButtonType;
    return type != T::Speed && type != T::Mission && type != T::Jump && type != T::Help;
}

namespace {
// The panel's buttons are 160 units across on a screen 1080 high, whatever its size.
constexpr float kReferenceHeight = 1080;
constexpr float kButton = 160;
const Color kMissionBlue{0.25f, 0.55f, 0.95f, 1};
} // namespace

// Call before `PlaceInRow`, which adds to the layout returned here. `bar.ui` must sit directly
// under the canvas object, as its parent is taken to be the canvas.
ClearUI& AddBarLayout(PanelBar& bar) {
    SceneObject& canvasObject = bar.ui.transform().parent()->object();
    canvasObject.AddComponent<art::CanvasScaler>().referenceHeight = kReferenceHeight;
    // On a screen 720 high the factor is 0.667, so a 160-unit button covers about 107 pixels.
    if (auto* canvas = canvasObject.GetComponent<host::Canvas>()) {
        // Scaled before the buttons are placed on it.
        canvas->scaleFactor = float(host::Screen::height()) / kReferenceHeight;
        canvas->Fit();
    }
    SceneObject& ui = bar.ui.object();
    SceneObject& back = Child(ui, "Background");
    // Siblings are drawn in order, so index 0 keeps the background behind the buttons.
    back.transform().SetSiblingIndex(0);
    auto& backRect = back.AddComponent<host::RectTransform>();
    backRect.anchorMin = backRect.anchorMax = {0.5f, 0};
    // Twice the reference height, centred, which spans the full width of screens up to 2:1.
    backRect.sizeDelta = {kReferenceHeight * 2, kButton};
    auto& backImage = back.AddComponent<host::Image>();
    backImage.color = Color{0, 0, 0, 0.15f};
    backImage.raycastTarget = false; // taps beside the buttons go on to the game
    auto& layout = ui.AddComponent<ClearUI>();
    layout.background = backRect;
    layout.backgroundImage = backImage;
    return layout;
}

// `slot` counts from 0 and must be below `count`. `count` has to be the final number of row
// buttons, since each position is worked out from the centre of the whole row.
void PlaceInRow(ClearUI& layout, SceneObject& face, std::size_t slot, std::size_t count) {
    auto* rect = face.GetComponent<host::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    // Where the layout puts them: 1.1 widths apart, lifted 0.6 of their height.
    float x = kButton * 1.1f * (float(slot) - (float(count) - 1) / 2);
    // The step is 176 units and the height 96. Four buttons stand at x -264, -88, 88 and 264; a
    // single one stands at 0.
    rect->SetAnchoredPosition({x, kButton * 0.6f});
    layout.interfaceButtons.emplace_back(*rect);
}

void KeepOnScreen(SceneObject& face) {
    face.AddComponent<ScreenAnchor>();
}

// Keeps the table's order. These are the same names that end the character template paths in
// `InstallVehicle`.
std::vector<std::string> VehicleSceneSpec::CharecterNames() const {
    std::vector<std::string> names;
    for (const RoadCharecter& c : charecters)
        names.push_back(c.name);
    return names;
}

// `spec` is kept by address in the map builder, the default set-up builder and the dirt reference,
// so a temporary or local spec must not be passed.
void InstallVehicle(host::Host& host, const VehicleSceneSpec& spec) {
    auto& assets = host.assets();
    // This one template serves as the sign that the shared road game is installed, so several
    // vehicles can be installed without repeating it.
    if (!assets.HasTemplate("Modules/SimpleCoinCollecting")) InstallRoadGame(host);
    for (std::size_t i = 0; i < spec.charecters.size(); ++i) {
        // The builder, tint and index are captured by value because the registered function
        // outlives this loop. The index tells one shared builder which character it is making.
        auto build = spec.buildCharecter;
        Color tint = spec.charecters[i].tint;
        assets.RegisterTemplate("Chaercters/" + spec.game + "/" + spec.charecters[i].name,
                                [build, tint, i](SceneObject& root) { build(root, tint, i); });
    }
    if (!spec.place.empty()) assets.RegisterTemplate(spec.place, spec.buildPlace);
    if (!spec.car.dirt.empty()) RegisterDirt(assets, spec.car);
    assets.RegisterTemplate(spec.CarTemplate(), spec.buildCar);
    // The tables live as long as the program.
    const VehicleSceneSpec* table = &spec;
    if (spec.buildVehicle)
        assets.RegisterTemplate(spec.VehicleTemplate(), spec.buildVehicle);
    else
        assets.RegisterTemplate(spec.VehicleTemplate(),
                                [table](SceneObject& root) { AddVehicleSetup(root, *table); });
    roadgame::RegisterStandInGarages(assets);
    progression::RouteModes route = spec.route.value_or(progression::RouteOf(spec.game));
    // Registered under `spec.map`, while the default route above comes from `spec.game`; the two
    // can differ. `BuildMap` must run before the lookup, since the controller is expected to come
    // from it, and without one the icons are skipped.
    assets.RegisterTemplate("Map/" + GameNameText(spec.map), [route, table](SceneObject& root) {
        progression::BuildMap(root, route);
        // The progress bar shows the map's car, the vehicle itself, and its mission picture.
        if (auto* map = root.GetComponent<MapController>()) {
            map->carIcon = table->car.picture();
            map->missionIcon = art::Pictured("mission marker", "person", {0.8f, 0.8f}, kMissionBlue);
        }
    });
}

IndefeniteController& AddVehicleRoad(SceneObject& object, const VehicleSceneSpec& spec, bool enabled) {
    IndefeniteController& road = AddEndlessRoad(object, enabled);
    // The items that came with the endless road are always replaced, but its road pieces only when
    // the spec names its own. If none of those names loads, the piece list stays empty and does
    // not fall back to the standard pieces.
    road.prefabs.clear();
    auto& assets = host::assets();
    if (!spec.roadPieces.empty()) {
        road.roadPrefabs.clear();
        for (const std::string& name : spec.roadPieces)
            if (SceneObject* t = assets.LoadTemplate(name))
                if (auto* piece = t->GetComponent<RoadPrefab>()) road.roadPrefabs.emplace_back(piece);
    }
    // A path with no template is skipped silently, so a misspelt name shows up only as an item
    // absent from the road.
    auto item = [&](RoadItemType type, const std::string& path) {
        if (SceneObject* t = assets.LoadTemplate(path))
            road.prefabs.push_back({type, t->transform(), 0, true});
    };
    // Only the first character becomes a road item; the full list of names is handed over
    // separately below.
    if (!spec.charecters.empty())
        item(RoadItemType::charecter, "Chaercters/" + spec.game + "/" + spec.charecters.front().name);
    if (!spec.place.empty()) item(RoadItemType::place, spec.place);
    // The order matters, because sections are asked for by index. A section whose template is
    // absent is skipped, which moves the later ones down by one.
    if (!spec.roadPlaces.empty())
        for (const std::string& section : spec.roadPlaces)
            item(RoadItemType::roadPlace, section);
    else if (spec.station)
        item(RoadItemType::roadPlace, "Road/Station");
    road.gameName = spec.game;
    road.charecreNames = spec.CharecterNames();
    return road;
}

// Leaves `car` unset. `AddVehicleSetup` fills it in, and a vehicle with its own set-up builder has
// to do so itself.
SceneSetups& AddSetups(SceneObject& root) {
    auto& setups = root.AddComponent<SceneSetups>();
    // The wash plays its tools' clips through this player.
    auto& source = root.AddComponent<host::AudioSource>();
    // Zero makes the sound flat, so its loudness does not depend on where the camera is.
    source.spatialBlend = 0;
    auto& sounds = root.AddComponent<GameSoundController>();
    sounds.audioSource = source;
    // Each item's name is also its clip's name, so the wash can ask for a sound by the name in
    // `kWashClips`.
    for (const char* name : workshop::kWashClips)
        sounds.gameSoundItems.push_back({name, sound::Clip(name)});
    setups.gamesound = sounds;
    return setups;
}

SceneObject* AddParkedCar(host::Transform& parent, const std::string& path, const std::string& name) {
    SceneObject* tpl = host::assets().LoadTemplate(path);
    if (!tpl) return nullptr;
    SceneObject& car = host::Instantiate(*tpl, {0, 3, 0}, host::Quaternion::Identity(), &parent);
    car.name = name;
    car.AddComponent<CoinCollector>();
    // A kinematic body ignores gravity and forces, so the car does not drop from its starting
    // height of 3. A car without a body is accepted.
    if (auto* body = car.GetComponent<host::Body>()) body->SetType(host::BodyType::Kinematic);
    car.SetActive(false);
    return &car;
}

SceneObject* AddVehicleSetup(SceneObject& root, const VehicleSceneSpec& spec) {
    SceneSetups& setups = AddSetups(root);
    SceneObject* car = AddParkedCar(root.transform(), spec.CarTemplate(), spec.carName);
    // Asks for the base class, so any vehicle's own car component is found. If the car template is
    // absent, `setups.car` stays unset and null is returned.
    if (car) setups.car = car->GetComponent<CarBaseController>();
    return car;
}

// `spec.addPanel` is called unconditionally and must be set. The objects are created first and
// joined by `WireRoadGameScene` near the end, which needs all of them.
void BuildVehicleScene(const VehicleSceneSpec& spec) {
    // The runner, the panel and the camera follower share the main camera.
    SceneObject& main = SceneObject::Create("MainCamera");
    CameraFollowController& follower = AddFollowCamera(main);
    // The camera and its aspect component are expected from `AddFollowCamera` and are used without
    // a check.
    auto& camera = *main.GetComponent<host::Camera>();
    AddNightMode(camera, spec.sky, spec.nightSky);
    main.GetComponent<ResponsiveCamera::CameraAspect>()->SetViewSize(spec.viewSize);
    follower.SetEnabled(false); // the car's start enables it
    // Components on one object start in the order they were added, so this flag decides whether
    // the runner starts before or after the panel. Exactly one runner is added either way.
    SceneController* runner = spec.runnerFirst ? &main.AddComponent<SceneController>() : nullptr;
    spec.addPanel(main);
    if (!runner) runner = &main.AddComponent<SceneController>();

    SceneObject& roadObject = SceneObject::Create("Road");
    IndefeniteController& road = AddVehicleRoad(roadObject, spec, false); // the car's wiring enables it

    SceneObject& walletObject = SceneObject::Create("Wallet");
    AddWallet(walletObject, true);
    AddProgressBar(spec.car.picture());

    auto& wash = spec.washOnCamera ? main.AddComponent<WashingController>()
                                   : SceneObject::Create("Washing").AddComponent<WashingController>();
    wash.scale = spec.washScale;
    wash.height = spec.washHeight;
    wash.bodyHide = spec.washBodyHide;

    GameInitializer& initializer =
        WireRoadGameScene({main, follower, camera, *runner, roadObject, road, walletObject, wash},
                          spec.VehicleTemplate(), spec.map, spec.puzzle);
    // A car with no tuning name, or an unknown one, gets an empty offer here, not a null one.
    initializer.carObject = TuningData(spec.car.tuningName);

    // The back button returns to the main menu.
    SceneObject::Create("Back_1").tag = "SceneType";
}

} // namespace content
