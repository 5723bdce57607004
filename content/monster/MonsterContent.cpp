#include "content/monster/MonsterContent.h"

#include "missions/monster/MinsterCarChange.h"
#include "platform/core/Host.h"

namespace content {

void InstallMonster(host::Host&) {}

namespace monster {

const VehicleSceneSpec& Spec() {
    static const VehicleSceneSpec spec = [] {
        VehicleSceneSpec s;
        s.game = "MonsterTruck";
        s.map = GameName::MonsterTruck;
        s.addPanel = AddMonsterPanel;
        return s;
    }();
    return spec;
}

const PanelSpec<MinsterCarChange>& Panel() {
    static const PanelSpec<MinsterCarChange> panel{"MonsterTruckCanvas", {}};
    return panel;
}

void AddMonsterPanel(host::SceneObject&) {}

} // namespace monster
} // namespace content
