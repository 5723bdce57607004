#include "content/boat/BoatContent.h"

#include "content/boat/AquariumContent.h"
#include "missions/boat/BoatController.h"
#include "missions/boat/BoatControlls.h"
#include "missions/boat/UnderwaterController.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace boat {

namespace {

void BuildBoat(host::SceneObject& root) {
    BoatController& boat = root.AddComponent<BoatController>();
    boat.charecterWithAcua = &BuildDiver(root);
}

} // namespace

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Boat";
        s.map = GameName::Boat;
        s.car.wheels = false;
        s.car.tuning = false;
        s.buildCar = BuildBoat;
        s.station = false;
        s.addPanel = [](host::SceneObject& main) { AddBoatPanel(main); };
        return s;
    }();
    return spec;
}

const PanelSpec<BoatControlls>& Panel() {
    static const PanelSpec<BoatControlls> panel{"Boat UI", {}};
    return panel;
}

BoatControlls& AddBoatPanel(host::SceneObject& main) {
    BoatControlls& panel = main.AddComponent<BoatControlls>();
    panel.underwaterController = &AddAquarium(main);
    return panel;
}

} // namespace boat

void InstallBoat(host::Host&) {}

} // namespace content
