#pragma once
#include <string>

#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllsBase.h"
#include "progression/MapPresenter.h"

namespace host {
class Host;
class Scene;
} // namespace host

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

} // namespace roadgame
} // namespace content
