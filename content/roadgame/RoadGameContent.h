#pragma once
#include <string>

#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllsBase.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "progression/MapPresenter.h"

namespace host {
class AssetStore;
class Camera;
class Host;
class Scene;
class SceneObject;
} // namespace host

class CameraFollowController;
class GameInitializer;
class IndefeniteController;
class ProgressbarInterface;
class SceneController;
class WashingController;

// The test road game's control panel: the common panel, with the vehicle's own actions left
// empty.
class TestControlls : public ControllsBase<CarBaseController> {
public:
    void Signal() override {}
    void Siren() override {}
    void Dance() override {}
    void Tuning() override {}
    void Wash() override {}
};

namespace content {

// Registers the standard game-mode templates "Modules/<mode>" with their coin, finish and
// coin-spawner parts, and the test road game's vehicle "Vehicles/Test".
void InstallRoadGame(host::Host& host);

// The road game's progress bar at the top of the screen: the track with its fill, the marker
// templates of the events and the finish, and the car icon showing `car`. It waits above the
// screen until a progress slides it in; the levels' progress parts find it in the scene.
ProgressbarInterface& AddProgressBar(const host::Sprite& car);

// The parts of a road-game scene that the runner, the module loader, the initializer, the map
// and the car puzzle are wired to.
struct RoadGameSceneParts {
    host::SceneObject& main; // the main camera: the runner, the panel and the follower
    CameraFollowController& follower;
    host::Camera& camera;
    SceneController& runner;
    host::SceneObject& roadObject;
    IndefeniteController& road;
    host::SceneObject& walletObject;
    WashingController& wash;
};
// Adds the module loader, the initializer of `vehicle`, the map of `game` and the car puzzle
// (its body in `puzzleColor`), and wires the runner to them. Returns the initializer.
GameInitializer& WireRoadGameScene(const RoadGameSceneParts& parts, const std::string& vehicle, GameName game,
                                   host::Color puzzleColor = {0.90f, 0.22f, 0.20f, 1});

namespace roadgame {

// The test road game. It has no row of its own in the scene table; whoever runs it gives it
// one (tests register it under the test scene number).
inline constexpr int kTestScene = 13;
inline const std::string kTestGameName = "Test";
// A map key outside the game table: the test map's template is "Map/", which no real game uses.
inline constexpr GameName kTestMap = static_cast<GameName>(-1);

// Asset paths of the parts.
inline const std::string kVehicle = "Vehicles/Test";
inline const std::string kCoin = "RoadGame/Coin";
inline const std::string kFinish = "RoadGame/Finish";
inline const std::string kFinalGift = "RoadGame/FinalGift";
inline const std::string kCoinSpawner = "RoadGame/CoinSpawner";
inline const std::string kFinalMode = "RoadGame/FinalMode";

// Registers the test game's two-level map (near coins, then the final progress with its
// gift), stand-in wash and tuning templates where none are registered, and the scene under
// `sceneNumber`.
void InstallTestGame(host::Host& host, int sceneNumber = kTestScene);
// Fills `scene` with the test road game.
void BuildTestGame(host::Scene& scene);
// The parts a call mode starts: the distance mission of a call (its road progress and the
// score controller that places the final gift) and the obstacle road with jump zones and
// stars, registered as "<prefix>/Mission" and "<prefix>/BarierRoad".
void BuildCallMission(host::SceneObject& root);
void BuildCallBarierRoad(host::SceneObject& root);
void RegisterCallModeParts(host::AssetStore& assets, const std::string& prefix);
// Stand-in wash and tuning templates, where none are registered.
void RegisterStandInGarages(host::AssetStore& assets);

} // namespace roadgame
} // namespace content
