#include "content/train/TrainContent.h"

#include "missions/train/TrainControll.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace train {

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "Train";
        s.map = GameName::Train;
        s.car.wheels = false;
        s.car.tuning = false;
        s.station = false;
        s.addPanel = [](host::SceneObject& main) { AddTrainPanel(main); };
        return s;
    }();
    return spec;
}

const PanelSpec<TrainControll>& Panel() {
    static const PanelSpec<TrainControll> panel{"Train UI", {}};
    return panel;
}

TrainControll& AddTrainPanel(host::SceneObject& main) {
    return main.AddComponent<TrainControll>();
}

} // namespace train

void InstallTrain(host::Host&) {}

} // namespace content
