#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/PanelBuilders.h"
#include "content/art/Art.h"
#include "content/progression/ProgressionContent.h"
#include "kit/night/NightModeController.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Ui.h"
#include "progression/MapPresenter.h"
#include "shell/layout/ClearUI.h"

namespace host {
class AssetStore;
class AudioSource;
class Body;
class BoxCollider;
class Host;
class ParticleSystem;
class SpriteRenderer;
class Transform;
class WheelJoint;
} // namespace host

class CarBaseController;
class CarTuningRuntime;
class DurtController;
class IndefeniteController;
class SceneSetups;

// The steps every vehicle scene is built from. A vehicle is a table of what is its own (a
// `VehicleSceneSpec`) plus the few builders no other vehicle shares: its car's decorations,
// its characters and its drop-off place.
namespace content {

// What a vehicle's car has where every car is alike: collider, body, engine, the "Body" picture,
// two wheels, the camera focus, the head light and the centre of mass.
struct CarLook {
    std::string engine;                    // names the engine clip
    std::function<host::Sprite()> picture; // the body picture
    host::Vector2 colliderSize{6.0f, 3.2f};
    float colliderY = 2.0f;
    float bodyY = 2.1f;
    float wheelX = 2.1f;    // the wheels stand this far before and behind the origin
    bool wheels = true;     // false: no "Wheels" (a boat, or a vehicle that makes its own)
    float wheelSize = 1.2f; // the wheel pictures' size
    // Wheels on joints at the drawing's wheel spots (as art::Vehicle gives them), turned by
    // the motors flagged in `motors`, one flag per spot. Any spot makes physics wheels in
    // place of the sprite wheels, whatever `wheels` says.
    std::vector<art::WheelSpot> jointWheels;
    std::vector<bool> motors;
    float bodyMass = 1;
    float wheelMass = 1;
    host::Vector2 lightAt{3.2f, 1.6f};
    bool tuning = true;     // carries a tuning entry "Tuning"
    std::string tuningName; // its family's tuning data (content::TuningData)
    // The dirt layer on "Body": its fully dirty look "DurtReferences/<dirt>", drawn from
    // assets/art/dirt_<dirt>.svg, and the outline where dirt lands, in drawing units (200 x 100,
    // y down, as art::Vehicle gives them). No name, no layer.
    std::string dirt;
    std::vector<host::Vector2> dirtArea;
    // For the wash: the drawing's windows (x, y from the top left, width, height, in drawing
    // units) and the points the clean car sparkles at.
    std::vector<host::Rect> windows;
    std::vector<host::Vector2> shine;
};

// The parts the shared car steps make, for the vehicle's own builder to hang things on.
struct CarParts {
    host::Body* body = nullptr;
    host::BoxCollider* collider = nullptr;
    host::AudioSource* engine = nullptr;
    host::SceneObject* shell = nullptr; // "Body"
    host::SpriteRenderer* shellSprite = nullptr;
    std::vector<host::Ref<host::Transform>> wheels;    // the sprite wheels
    std::vector<host::Ref<host::WheelJoint>> joints;   // the physics wheels, in `jointWheels` order
    std::vector<host::Ref<host::ParticleSystem>> dust; // one per physics wheel
    host::SceneObject* focus = nullptr;
    host::SceneObject* lamp = nullptr;
    host::SceneObject* middle = nullptr;
    CarTuningRuntime* tuning = nullptr;
    DurtController* dirt = nullptr;
    host::SpriteMask* elementsMask = nullptr; // the windows, over the stickers
};

// The car's origin sits between its wheels on the road, its collider above it. Makes the
// collider, the body, the engine and "Body" with its picture; the vehicle adds its own children
// of "Body" and of the car after this step.
CarParts BeginCar(host::SceneObject& root, const CarLook& look);
// Adds the wheels "Wheels" (sprite or physics ones, or none), "ObjectivePoint", "Light" (off by day),
// "Center", the tuning entry and the dirt layer.
void FinishCar(host::SceneObject& root, const CarLook& look, CarParts& parts);
// The dirt layer of a car whose look names one: "Durt", the stamp area "Collider" and the body's
// "Mask" under "Body", and the layer on "Body", getting dirty from the start. Its templates come from
// InstallVehicle.
DurtController& AddDirtLayer(host::SceneObject& shell, const host::SpriteRenderer& body, const CarLook& look);
// Registers the dirt reference "DurtReferences/<look.dirt>" (and the shared dirt sprite), for a
// car look of a scene beyond its spec's own; `look` must live as long as the program.
void RegisterDirt(host::AssetStore& assets, const CarLook& look);
// Hands the car component the shared parts and the jump curves.
void WireCar(CarBaseController& car, const CarParts& parts);
// The set-up's "Party": the celebration and three loaders of the dancer template
// `dancerTemplate`, each handing its dancer to `car` (an ILoadin) when there is one.
void AddPartyDancers(host::SceneObject& root, host::Component* car, const std::string& dancerTemplate);

template <class Car> Car& AddCar(host::SceneObject& root, const CarParts& parts) {
    Car& car = root.AddComponent<Car>();
    WireCar(car, parts);
    return car;
}

// One button of a vehicle's control panel.
template <class Panel> struct PanelButton {
    ControllButtonType type;
    const char* name;
    host::Vector2 at; // fractions of the screen from the bottom left
    host::Color tint;
    void (*press)(Panel&) = nullptr; // on a click
    bool hidden = false;
    void (*hold)(Panel&, bool) = nullptr; // true on press, false on release
};

// The buttons that stand in the same place on every vehicle's bar.
template <class Panel>
PanelButton<Panel> SpeedButton(void (*hold)(Panel&, bool), void (*press)(Panel&) = nullptr) {
    return {ControllButtonType::Speed, "Speed", {0.9f, 0.14f}, {0.3f, 0.8f, 0.3f, 1}, press, false, hold};
}
// Hidden until a call mission shows it.
template <class Panel> PanelButton<Panel> CallButton() {
    return {ControllButtonType::Mission, "Call", {0.5f, 0.8f}, {0.95f, 0.3f, 0.3f, 1}, nullptr, true};
}
template <class Panel> PanelButton<Panel> TuningButton() {
    void (*tuning)(Panel&) = [](Panel& p) { p.Tuning(); };
    return {ControllButtonType::Tuning, "Tuning", {0.46f, 0.14f}, {0.6f, 0.6f, 0.6f, 1}, tuning};
}
// Sends the scene's car to the wash.
void WashSceneCar();
template <class Panel> PanelButton<Panel> WashButton() {
    void (*wash)(Panel&) = [](Panel&) { WashSceneCar(); };
    return {ControllButtonType::Wash, "Wash", {0.58f, 0.14f}, {0.4f, 0.8f, 0.95f, 1}, wash};
}
// Switches the scene between day and night at the press, so a quick tap never goes unseen.
template <class Panel> PanelButton<Panel> NightButton() {
    void (*night)(Panel&, bool) = [](Panel&, bool pressed) {
        if (!pressed) return;
        if (NightModeController* n = NightModeController::instante().get()) n->ChangeMode();
    };
    return {
        ControllButtonType::Night, "Night", {0.17f, 0.9f}, {0.25f, 0.2f, 0.55f, 1}, nullptr, false, night};
}
// Hidden until a jump is offered.
template <class Panel> PanelButton<Panel> JumpButton() {
    void (*jump)(Panel&) = [](Panel& p) { p.Jump(); };
    return {ControllButtonType::Jump, "Jump", {0.72f, 0.4f}, {0.95f, 0.6f, 0.2f, 1}, jump, true};
}

// Every vehicle with a wash and a garage offers both on its panel.
inline constexpr bool kWashButton = true;
inline constexpr bool kTuningButton = true;

// Whether a button of `type` goes on a panel.
bool OnPanel(ControllButtonType type);
// Whether it stands in the bottom row that the bar's `ClearUI` lays out: all but the speed
// pedal, the call, the jump (which follows the car) and the helper above the row.
bool InRow(ControllButtonType type);
// Makes the panel's interface a bottom bar: its canvas keeps one layout for the screen's
// height, a background goes first under the interface, and a `ClearUI` there lays out the row.
ClearUI& AddBarLayout(PanelBar& bar);
// Puts `face` into slot `slot` of the `count` slots of the bottom row, centred as the layout
// spaces four or more.
void PlaceInRow(ClearUI& layout, host::SceneObject& face, std::size_t slot, std::size_t count);
// Keeps `face` at its place on the screen when the screen changes size.
void KeepOnScreen(host::SceneObject& face);

template <class Panel> struct PanelSpec {
    const char* canvas; // the screen canvas the buttons go under
    std::vector<PanelButton<Panel>> buttons;
};

// Adds the vehicle's control panel to `object` with its buttons, in table order, under a
// screen canvas created beside it; the bottom row is laid out by the bar's `ClearUI`.
template <class Panel> Panel& AddVehiclePanel(host::SceneObject& object, const PanelSpec<Panel>& spec) {
    PanelBar bar = AddPanelBar(spec.canvas);
    ClearUI& layout = AddBarLayout(bar);
    Panel& panel = object.AddComponent<Panel>();
    host::Ref<Panel> self(panel);
    std::size_t row = 0, slot = 0;
    for (const PanelButton<Panel>& d : spec.buttons)
        if (OnPanel(d.type) && InRow(d.type)) ++row;
    for (const PanelButton<Panel>& d : spec.buttons) {
        if (!OnPanel(d.type)) continue;
        host::SceneObject& face = AddButtonFace(bar.bar, d.name, d.at, d.tint);
        if (InRow(d.type))
            PlaceInRow(layout, face, slot++, row);
        else if (d.type != ControllButtonType::Jump)
            KeepOnScreen(face);
        if (auto hold = d.hold) {
            // First on the object, so it gets the presses.
            auto& trigger = face.AddComponent<host::EventTrigger>();
            trigger.pointerDown.Add([self, hold](const host::PointerEvent&) {
                if (Panel* p = self.get()) hold(*p, true);
            });
            trigger.pointerUp.Add([self, hold](const host::PointerEvent&) {
                if (Panel* p = self.get()) hold(*p, false);
            });
        }
        host::Button& click = AddControllButton(face, bar.buttons, d.type);
        if (auto press = d.press)
            click.onClick.Add([self, press] {
                if (Panel* p = self.get()) press(*p);
            });
        if (d.hidden) face.SetActive(false);
    }
    panel.mainUI = bar.ui;
    panel.controlButtonsController = bar.buttons;
    panel.jumpButton = bar.buttons.GetButton(ControllButtonType::Jump)
                           ->object()
                           .template GetComponent<host::RectTransform>();
    panel.missionButton = bar.buttons.GetButton(ControllButtonType::Mission)->ClickButton();
    return panel;
}

// A character of the vehicle's road: "Chaercters/<game>/<name>".
struct RoadCharecter {
    std::string name;
    host::Color tint;
};

// What is a vehicle scene's own. Its templates are "<game>/Car" (the car), "<game>/Vehicle" (the
// set-up the scene's initializer loads) and the characters and place below.
struct VehicleSceneSpec {
    std::string game; // the road's game name and the prefix of the vehicle's templates
    GameName map;     // whose checkpoint map the levels follow
    std::optional<progression::RouteModes> route; // its own route; none: the standard one
    CarLook car;
    // Builders are functions, so a table row's builder can carry its row.
    std::function<void(host::SceneObject&)> buildCar;
    // The set-up; none: the car's copy with the scene set-up (see AddVehicleSetup).
    std::function<void(host::SceneObject&)> buildVehicle;
    std::string carName; // the car's name in the scene
    // The characters in the order the road takes them, and their builder.
    std::vector<RoadCharecter> charecters;
    std::function<void(host::SceneObject&, host::Color tint, std::size_t index)> buildCharecter;
    std::string place; // the drop-off place's template; none for a vehicle without one
    std::function<void(host::SceneObject&)> buildPlace;
    bool station = true; // the road lays the station "Road/Station" as a special piece
    // The road piece templates the game drives on; none: the standard ones.
    std::vector<std::string> roadPieces;
    // The templates of its special road sections, in the index order the road is asked for
    // them by; none: the station when `station`. They replace the station: a game that wants
    // both lists "Road/Station" among them.
    std::vector<std::string> roadPlaces;
    std::function<void(host::SceneObject& main)> addPanel;
    host::Color sky;
    host::Color nightSky{0.07f, 0.09f, 0.24f, 1};
    float viewSize = 9; // wide enough for the car and the item it stops at
    host::Color puzzle;
    bool runnerFirst = false;  // the scene runner starts before the panel
    bool washOnCamera = false; // the wash entry sits on the main camera, not on "Washing"
    // The car at the wash: its scale, its height above the wash floor, and whether the switcher
    // hides its body.
    float washScale = 1;
    float washHeight = 0;
    bool washBodyHide = false;

    std::string CarTemplate() const { return game + "/Car"; }
    std::string VehicleTemplate() const { return game + "/Vehicle"; }
    std::vector<std::string> CharecterNames() const;
};

// Registers the vehicle's templates, its map, the standard modes and stand-in garages where
// none are registered yet.
void InstallVehicle(host::Host& host, const VehicleSceneSpec& spec);

// The endless road of the vehicle's game: its own pieces, its first character, its place and
// its special sections (or the station).
IndefeniteController& AddVehicleRoad(host::SceneObject& object, const VehicleSceneSpec& spec,
                                     bool enabled = true);

// The scene set-up with its named-sound player, on a vehicle template's root.
SceneSetups& AddSetups(host::SceneObject& root);
// A copy of the car template `path` under `parent`, named `name`, with a star collector; it waits
// inactive and kinematic until the puzzle hands it over. None without the template.
host::SceneObject* AddParkedCar(host::Transform& parent, const std::string& path, const std::string& name);
// The usual set-up: the scene set-up and the vehicle's one parked car. Returns the car.
host::SceneObject* AddVehicleSetup(host::SceneObject& root, const VehicleSceneSpec& spec);

// Builds the vehicle's scene: main camera with follower, panel and runner, road, wallet, wash
// entry, the road game's loader, initializer, map and puzzle, and the back marker to the menu.
void BuildVehicleScene(const VehicleSceneSpec& spec);

} // namespace content
