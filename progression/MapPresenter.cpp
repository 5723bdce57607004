/*
 * Loads the map template of one road game, keeps its copy hidden between levels and turns the
 * level count into a game mode. Whichever comes first, the start step or GetCurrentMode, builds
 * the map and sets the count to zero; from then on GetCurrentMode raises the count and asks the
 * route for the mode. Between levels the map is shown, AddProgress drives its car, and RestartGame
 * resets the road and hides the map again. When the map could not be loaded, AddProgress still
 * runs its callback.
 */
#include "progression/MapPresenter.h"

#include <array>
#include <string>

#include "driving/scene/ModuleLoader.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "progression/GameModeScene.h"
#include "progression/MapController.h"
#include "progression/MapRouter.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct MapPresenterState {
    int index = 0;
};
} // namespace

int& MapPresenter::index() {
    return host::Host::Current().State<MapPresenterState>().index;
}

std::string GameNameText(GameName name) {
    // The position in this array is the enum value: Bus is 4, so names[4] must be "Bus". A new
    // member of GameName needs its text at the same place and a larger array size.
    static const std::array<const char*, 22> names = {"Taxi",
                                                      "Ambulance",
                                                      "Fire",
                                                      "Icecream",
                                                      "Bus",
                                                      "Police",
                                                      "MonsterTruck",
                                                      "Plane",
                                                      "Boat",
                                                      "Train",
                                                      "Tractor",
                                                      "MiniBus",
                                                      "Compact_Tractor",
                                                      "Crane",
                                                      "Dump_Truck_2",
                                                      "Dump_Truck",
                                                      "Loader",
                                                      "Manipulator",
                                                      "mining_truck_2",
                                                      "MiningTruck",
                                                      "Spy_Machine",
                                                      "Toy_Crane"};
    int i = int(name);
    if (i < 0 || i >= int(names.size())) return "";
    return names[i];
}

void MapPresenter::OnStart() {
    Init();
}

void MapPresenter::Init() {
    if (initialized_) return;
    // Set before the loading, so a failed load is not tried again; mapController then stays empty
    // and later calls take their no-map branches.
    initialized_ = true;
    // The count belongs to the host and outlives a presenter, so a new presenter has to put it
    // back to zero.
    index() = 0;
    const std::string path = "Map/" + GameNameText(gameName);
    host::SceneObject* authored = host::assets().LoadTemplate(path);
    if (!authored) {
        host::Log::Error("Map template " + path + " is missing; the road game runs without its map");
        return;
    }
    host::SceneObject& copy = host::Instantiate(*authored);
    MapController* map = copy.GetComponent<MapController>();
    if (!map) {
        host::Log::Error("Map template " + path +
                         " has no map controller; the road game runs without its map");
        host::Destroy(copy);
        return;
    }
    mapController = map;
    // Only logged: the map is kept and can still be shown, but GetCurrentMode returns null without
    // a route.
    if (!map->route) host::Log::Error("Map template " + path + " has no route");
    if (host::Camera* camera = host::Camera::main()) {
        host::Vector3 c = camera->transform().position();
        copy.transform().SetPosition({c.x, c.y, 0});
    }
    // The map is set up while its copy is still active, and hidden only afterwards.
    map->InitMap();
    copy.SetActive(false);
}

GameModeScene* MapPresenter::GetCurrentMode() {
    // Must come before the count is read, because the first Init sets it to zero.
    Init();
    int level = index();
    // Counted even when no mode can be returned.
    index() += 1;
    if (!mapController || !mapController->route) {
        host::Log::Error("No map route: level " + std::to_string(level) + " gets no game mode");
        return nullptr;
    }
    // Levels count from 0, so with 5 checkpoints the final level is 4.
    return mapController->route->GetNextLevel(level, mapController->checkpointsCount - 1);
}

float MapPresenter::GetParaboledValue(float value) {
    // Rises from half the value to one and a half times it: for 10, index 0 gives 5, index 5 gives
    // 10, and 10 or more gives 15.
    return value * 0.5f + host::Mathf::Clamp01(float(index()) / 10.0f) * value;
}

void MapPresenter::OpenMap() {
    if (!mapController) {
        host::Log::Error("OpenMap: the road game has no map");
        return;
    }
    mapController->object().SetActive(true);
    mapController->FitToScreen(nullptr);
}

void MapPresenter::CloseMap() {
    if (mapController) mapController->object().SetActive(false);
}

void MapPresenter::AddProgress(Action OnDone) {
    if (!mapController) {
        // Nothing to animate: the level chain goes on.
        host::Log::Error("AddProgress: the road game has no map");
        if (OnDone) OnDone();
        return;
    }
    mapController->LoadProgress();
    mapController->AnimateProgress(std::move(OnDone));
}

void MapPresenter::AddProgress() {
    // The animation may outlast the presenter; the Ref turns the callback into a no-op then.
    host::Ref<MapPresenter> self(this);
    AddProgress([self] {
        if (self) self->RestartGame();
    });
}

void MapPresenter::RestartGame() {
    if (moduleLoader)
        moduleLoader->ResetGame();
    else
        host::Log::Error("RestartGame: the map presenter has no module loader");
    CloseMap();
}
