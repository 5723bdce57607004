/*
 * Fills a host with the game's content by calling one installer after another. The shared parts
 * come first, from sound and particles to the road, then the washing and tuning stations, the
 * vehicles and the panels, with the scene list last. The order matters where one installer builds
 * on another's templates, so a new one belongs after whatever it uses.
 */
#include "content/Content.h"

#include "content/ambulance/AmbulanceContent.h"
#include "content/boat/BoatContent.h"
#include "content/construction/ConstructionContent.h"
#include "content/driving/DrivingContent.h"
#include "content/fire/FireContent.h"
#include "content/gifts/GiftsContent.h"
#include "content/icecream/IceCreamContent.h"
#include "content/icecream/StandAloneContent.h"
#include "content/kit/ParticleContent.h"
#include "content/kit/SoundContent.h"
#include "content/localisation/LocalisationContent.h"
#include "content/monster/MonsterContent.h"
#include "content/panels/PanelsContent.h"
#include "content/plane/PlaneContent.h"
#include "content/police/PoliceContent.h"
#include "content/progression/ProgressionContent.h"
#include "content/road/RoadContent.h"
#include "content/roadgame/RoadGameContent.h"
#include "content/roaditems/RoadItemsContent.h"
#include "content/scenes/Scenes.h"
#include "content/schoolbus/SchoolContent.h"
#include "content/shell/ShellContent.h"
#include "content/taxi/TaxiContent.h"
#include "content/train/TrainContent.h"
#include "content/winter/WinterContent.h"
#include "content/workshop/TuningContent.h"
#include "content/workshop/WashingContent.h"
#include "platform/core/Host.h"

namespace content {

// Changes only the host it is given and reports no result. The benchmarks call it once, right
// after creating the host and before loading a scene.
void Install(host::Host& host) {
    InstallSound(host);
    InstallParticles(host);
    InstallLocalisation(host);
    InstallDriving(host);
    InstallRoad(host);
    InstallRoadItems(host);
    workshop::RegisterWashing(host.assets()); // before the vehicles' stand-in garages
    workshop::RegisterCarTuning(host.assets());
    InstallRoadGame(host);
    InstallProgression(host);
    InstallTaxi(host);
    InstallAmbulance(host);
    InstallPolice(host);
    InstallFire(host);
    InstallBoat(host);
    InstallPlane(host);
    InstallTrain(host);
    InstallIceCream(host);
    InstallStandAloneIceCream(host); // on the van's templates
    InstallSchoolBus(host);
    InstallMonster(host);
    construction::InstallConstruction(host);
    InstallPanels(host);
    InstallWinter(host);
    InstallGifts(host);
    InstallShell(host);
    // Scenes are registered when the templates above are already in place.
    scenes::Install(host.scenes());
}

} // namespace content
