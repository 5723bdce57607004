#include "content/scenes/Scenes.h"

#include "content/airport/AirportContent.h"
#include "content/ambulance/AmbulanceContent.h"
#include "content/police/PoliceContent.h"
#include "content/shell/ShellContent.h"
#include "content/taxi/TaxiContent.h"
#include "platform/core/Scene.h"

namespace content::scenes {

const std::vector<SceneRow>& Table() {
    // The names are the scene-number table's (GameNames); 7, 17 and 18 are not used, 13 is
    // the tests' road game.
    static const std::vector<SceneRow> rows = {
        {0, "Splash", shell::BuildSplash},
        {1, "Main Menu", [](host::Scene& s) { shell::BuildMenu(s); }},
        {2, "Ambulance", [](host::Scene&) { BuildVehicleScene(ambulance::Spec()); }},
        {3, "Fire", kPlaceholderRoad},
        {4, "Ice-Cream", kPlaceholderRoad},
        {5, "Taxi", [](host::Scene&) { BuildVehicleScene(taxi::Spec()); }},
        {6, "School", kPlaceholderRoad},
        {8, "Police", [](host::Scene&) { BuildVehicleScene(police::Spec()); }},
        {9, "Monster Truck", kPlaceholderRoad},
        {10, "Plane", kPlaceholderRoad},
        {11, "Boat", kPlaceholderRoad},
        {12, "Train", kPlaceholderRoad},
        {14, "Airport_Switzerland", kPlaceholderRoad},
        {15, "Airport_Maldives", kPlaceholderRoad},
        {16, "Airport", [](host::Scene&) { airport::BuildAirportScene(); }},
        {19, "Tractor", kPlaceholderRoad},
        {20, "Toy Crane", kPlaceholderRoad},
        {21, "Spy Machine", kPlaceholderRoad},
        {22, "Mining Truck", kPlaceholderRoad},
        {23, "Dump Truck Red", kPlaceholderRoad},
        {24, "MiniBus", kPlaceholderRoad},
        {25, "Manipulator", kPlaceholderRoad},
        {26, "Loader", kPlaceholderRoad},
        {27, "Dump Truck Green", kPlaceholderRoad},
        {28, "Dump Truck Purpule", kPlaceholderRoad},
        {29, "Crane", kPlaceholderRoad},
        {30, "Compact Tractor", kPlaceholderRoad},
    };
    return rows;
}

namespace {
void Register(host::SceneManager& scenes, const SceneRow& row) {
    int n = row.number;
    if (row.build)
        scenes.Register(n, row.name, row.build);
    else
        scenes.Register(n, row.name, [n](host::Scene& s) { shell::BuildPlaceholderGame(s, n); });
}
} // namespace

void Install(host::SceneManager& scenes) {
    for (const SceneRow& row : Table())
        Register(scenes, row);
}

void Install(host::SceneManager& scenes, int number) {
    for (const SceneRow& row : Table())
        if (row.number == number) Register(scenes, row);
}

} // namespace content::scenes
