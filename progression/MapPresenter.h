#pragma once
#include <functional>
#include <string>

#include "driving/scene/ModuleLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progression/GameModeScene.h"
#include "progression/MapController.h"

// The key of a road game's map; the member's name is the map's name in the asset store.
enum class GameName : int {
    Taxi = 0,
    Ambulance = 1,
    Fire = 2,
    Icecream = 3,
    Bus = 4,
    Police = 5,
    MonsterTruck = 6,
    Plane = 7,
    Boat = 8,
    Train = 9,
    Tractor = 10,
    MiniBus = 11,
    Compact_Tractor = 12,
    Crane = 13,
    Dump_Truck_2 = 14,
    Dump_Truck = 15,
    Loader = 16,
    Manipulator = 17,
    mining_truck_2 = 18,
    MiningTruck = 19,
    Spy_Machine = 20,
    Toy_Crane = 21,
};

// The member's name; empty outside the table.
std::string GameNameText(GameName name);

// The road scene's one contact with the checkpoint map and the level route: picks each
// level's mode, counts the levels and shows the map between them.
class MapPresenter : public host::Component {
public:
    using Action = std::function<void()>;

    host::Ref<ModuleLoader> moduleLoader;   // authored
    host::Ref<MapController> mapController; // the map loaded at start
    GameName gameName = GameName::Taxi;     // authored

    // Levels started since the presenter started (a level numbered L plays with L + 1).
    static int& index();

    // The mode of the next level, counting it. None when the map is missing or has no mode.
    GameModeScene* GetCurrentMode();
    // value x 0.5 + clamp01(index / 10) x value.
    static float GetParaboledValue(float value);

    void OpenMap();
    void CloseMap();
    // Animates the map's car to the current level's checkpoint, then runs `OnDone`. Without
    // a map `OnDone` runs at once, so the level chain goes on.
    void AddProgress(Action OnDone);
    void AddProgress();
    void RestartGame();

    // Loads and hides the map; runs once (its start step, or the first request before that).
    void Init();

    // Before the scene runner's start.
    int ExecutionOrder() const override { return -100; }
    void OnStart() override;

private:
    bool initialized_ = false;
};
