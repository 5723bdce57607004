#include "content/plane/PlaneContent.h"

#include "missions/plane/PlaneControlls.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace plane {

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Plane";
        s.map = GameName::Plane;
        s.car.tuning = false;
        s.station = false;
        s.addPanel = [](host::SceneObject& main) { AddPlanePanel(main); };
        return s;
    }();
    return spec;
}

const PanelSpec<PlaneControlls>& Panel() {
    static const PanelSpec<PlaneControlls> panel{"Plane UI", {}};
    return panel;
}

PlaneControlls& AddPlanePanel(host::SceneObject& main) {
    return main.AddComponent<PlaneControlls>();
}

} // namespace plane

void InstallPlane(host::Host&) {}

} // namespace content
