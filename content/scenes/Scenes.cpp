/*
 * Holds the list of the app's scenes and registers them with the scene manager. Table supplies the
 * rows, and both Install functions pass them to Register, which chooses between a row's own
 * builder and the placeholder road. Registering only hands over the builder; no scene is built
 * here.
 */
#include "content/scenes/Scenes.h"

#include "content/airport/AirportContent.h"
#include "content/airport/PrologueContent.h"
#include "content/ambulance/AmbulanceContent.h"
#include "content/boat/BoatContent.h"
#include "content/construction/ConstructionContent.h"
#include "content/fire/FireContent.h"
#include "content/gifts/GiftsContent.h"
#include "content/icecream/IceCreamContent.h"
#include "content/icecream/StandAloneContent.h"
#include "content/monster/MonsterContent.h"
#include "content/plane/PlaneContent.h"
#include "content/police/PoliceContent.h"
#include "content/schoolbus/SchoolContent.h"
#include "content/shell/ShellContent.h"
#include "content/taxi/TaxiContent.h"
#include "content/train/TrainContent.h"
#include "platform/core/Scene.h"

namespace content::scenes {

// The rows are made on the first call and the same list is returned afterwards, so references to
// it stay valid. A builder is a plain function pointer, so the lambdas here cannot capture
// anything; that is why the construction games carry their number as a template argument, which
// must equal the number of the row. Each vehicle's Spec is fetched inside its lambda, so making
// the table does not create the specs.
const std::vector<SceneRow>& Table() {
    // The names are the scene-number table's (GameNames); 7, 17 and 18 are not used, 13 is
    // the tests' road game.
    static const std::vector<SceneRow> rows = {
        {0, "Splash", Entry::Start, shell::BuildSplash},
        {1, "Main Menu", Entry::Start,
         [](host::Scene& s) {
             shell::BuildMenu(s);
             // Takes no scene and runs once the menu has been built.
             gifts::PlaceDailyGift();
         }},
        {2, "Ambulance", Entry::Ring, [](host::Scene&) { BuildVehicleScene(ambulance::Spec()); }},
        {3, "Fire", Entry::Ring, [](host::Scene&) { BuildVehicleScene(fire::Spec()); }},
        {4, "Ice-Cream", Entry::Ring, [](host::Scene&) { BuildVehicleScene(icecream::Spec()); }},
        {5, "Taxi", Entry::Ring, [](host::Scene&) { BuildVehicleScene(taxi::Spec()); }},
        {6, "School", Entry::Ring, [](host::Scene&) { BuildVehicleScene(school::Spec()); }},
        {8, "Police", Entry::Ring, [](host::Scene&) { BuildVehicleScene(police::Spec()); }},
        {9, "Monster Truck", Entry::Ring, [](host::Scene&) { BuildVehicleScene(monster::Spec()); }},
        {10, "Plane", Entry::Ring, [](host::Scene&) { BuildVehicleScene(plane::Spec()); }},
        {11, "Boat", Entry::Ring, [](host::Scene&) { BuildVehicleScene(boat::Spec()); }},
        {12, "Train", Entry::Ring, [](host::Scene&) { BuildVehicleScene(train::Spec()); }},
        {13, "Test", Entry::None, BuildStandAloneScene}, // the stand-alone ice-cream car, for testers
        {14, "Airport_Switzerland", Entry::AirportPage,
         [](host::Scene&) { airport::BuildPrologueScene(true); }},
        {15, "Airport_Maldives", Entry::AirportPage,
         [](host::Scene&) { airport::BuildPrologueScene(false); }},
        {16, "Airport", Entry::AirportPage, [](host::Scene&) { airport::BuildAirportScene(); }},
        {19, "Tractor", Entry::Ring, construction::Build<19>},
        {20, "Toy Crane", Entry::Ring, construction::Build<20>},
        {21, "Spy Machine", Entry::Ring, construction::Build<21>},
        {22, "Mining Truck", Entry::Ring, construction::Build<22>},
        {23, "Dump Truck Red", Entry::Ring, construction::Build<23>},
        {24, "MiniBus", Entry::Ring, construction::Build<24>},
        {25, "Manipulator", Entry::Ring, construction::Build<25>},
        {26, "Loader", Entry::Ring, construction::Build<26>},
        {27, "Dump Truck Green", Entry::Ring, construction::Build<27>},
        {28, "Dump Truck Purpule", Entry::Ring, construction::Build<28>},
        {29, "Crane", Entry::Ring, construction::Build<29>},
        {30, "Compact Tractor", Entry::Ring, construction::Build<30>},
    };
    return rows;
}

namespace {
void Register(host::SceneManager& scenes, const SceneRow& row) {
    // A copy for the lambda below, which runs when the scene is built, after this function has
    // returned.
    int n = row.number;
    // A null builder is kPlaceholderRoad, and the number then tells the placeholder which game it
    // stands for.
    if (row.build)
        scenes.Register(n, row.name, row.build);
    else
        scenes.Register(n, row.name, [n](host::Scene& s) { shell::BuildPlaceholderGame(s, n); });
}
} // namespace

// The gift scene is added separately, so code that walks Table does not meet it.
void Install(host::SceneManager& scenes) {
    for (const SceneRow& row : Table())
        Register(scenes, row);
    // The daily gift's scene has no number of its own; it is loaded by its name.
    scenes.Register(kGiftScene, "Gift", gifts::BuildGiftScene);
}

// A number without a row registers nothing and gives no error: 5 registers Taxi alone, 7 nothing.
// The same goes for kGiftScene, because only the table is searched.
void Install(host::SceneManager& scenes, int number) {
    for (const SceneRow& row : Table())
        if (row.number == number) Register(scenes, row);
}

} // namespace content::scenes
