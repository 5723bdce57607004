#pragma once
#include <vector>

#include "content/vehicle/VehicleScene.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "progression/MapPresenter.h"

namespace host {
class Host;
class Scene;
} // namespace host

namespace content {
namespace construction {

// Which car and panel classes a construction game drives with.
enum class ConstructionKind { Tractor, MiniBus };

// One construction game. Its picture and wheel spots are the carousel's, art::Vehicle(scene).
struct ConstructionRow {
    int scene;
    const char* name; // as the scene table names it; the prefix of its templates
    ConstructionKind kind;
    GameName map;
    std::vector<bool> motors; // per drawn wheel; none: sprite wheels
    host::Vector2 size;       // the body picture's size in world units
    float viewSize;
    host::Color tint; // the puzzle's
    bool chain;       // drives on a track
    bool cane;        // carries a crane
};

// Scenes 19 to 30, in scene order.
const std::vector<ConstructionRow>& Rows();
// None for a scene outside the table.
const ConstructionRow* RowOf(int scene);
// The scene's spec, made from its row once; a scene outside the table has none and throws.
const VehicleSceneSpec& Spec(int scene);

template <int N> void Build(host::Scene&) {
    BuildVehicleScene(Spec(N));
}

// Registers every construction game's templates and map.
void InstallConstruction(host::Host& host);

} // namespace construction
} // namespace content
