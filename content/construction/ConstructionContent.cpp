#include "content/construction/ConstructionContent.h"

#include <stdexcept>
#include <string>

#include "platform/core/Host.h"

namespace content {
namespace construction {

namespace {
using K = ConstructionKind;
const host::Vector2 kBody{7.0f, 3.5f};
const host::Vector2 kBigBody{8.0f, 4.0f};
} // namespace

const std::vector<ConstructionRow>& Rows() {
    // Motors only on a row's biggest wheels: two radii at one angular speed would fight.
    static const std::vector<ConstructionRow> rows = {
        {19,
         "Tractor",
         K::Tractor,
         GameName::Tractor,
         {true, false},
         kBody,
         10,
         {0.85f, 0.3f, 0.25f, 1},
         false,
         false},
        {20,
         "Toy Crane",
         K::Tractor,
         GameName::Toy_Crane,
         {true, true},
         kBody,
         10,
         {0.95f, 0.75f, 0.2f, 1},
         false,
         true},
        {21,
         "Spy Machine",
         K::MiniBus,
         GameName::Spy_Machine,
         {},
         kBody,
         10,
         {0.3f, 0.3f, 0.4f, 1},
         false,
         false},
        {22,
         "Mining Truck",
         K::Tractor,
         GameName::MiningTruck,
         {true, true},
         kBigBody,
         11,
         {0.6f, 0.45f, 0.3f, 1},
         false,
         false},
        {23,
         "Dump Truck Red",
         K::Tractor,
         GameName::Dump_Truck,
         {true, true},
         kBody,
         10,
         {0.9f, 0.25f, 0.3f, 1},
         false,
         false},
        {24, "MiniBus", K::MiniBus, GameName::MiniBus, {}, kBody, 10, {0.3f, 0.65f, 0.9f, 1}, false, false},
        {25,
         "Manipulator",
         K::Tractor,
         GameName::Manipulator,
         {true, true, true, true},
         kBody,
         10,
         {0.95f, 0.6f, 0.15f, 1},
         true,
         false},
        {26,
         "Loader",
         K::Tractor,
         GameName::Loader,
         {true, true},
         kBigBody,
         11,
         {0.95f, 0.8f, 0.1f, 1},
         false,
         false},
        {27,
         "Dump Truck Green",
         K::Tractor,
         GameName::Dump_Truck_2,
         {true, true, true},
         kBody,
         10,
         {0.35f, 0.75f, 0.35f, 1},
         false,
         false},
        {28,
         "Dump Truck Purpule",
         K::Tractor,
         GameName::mining_truck_2,
         {true, true},
         kBody,
         10,
         {0.6f, 0.35f, 0.8f, 1},
         false,
         false},
        {29,
         "Crane",
         K::Tractor,
         GameName::Crane,
         {true, true, true},
         kBigBody,
         11,
         {0.95f, 0.55f, 0.1f, 1},
         false,
         true},
        {30,
         "Compact Tractor",
         K::Tractor,
         GameName::Compact_Tractor,
         {true, false},
         kBody,
         10,
         {0.3f, 0.7f, 0.6f, 1},
         false,
         false},
    };
    return rows;
}

const ConstructionRow* RowOf(int scene) {
    for (const ConstructionRow& row : Rows())
        if (row.scene == scene) return &row;
    return nullptr;
}

const VehicleSceneSpec& Spec(int scene) {
    // InstallVehicle keeps pointers into the specs, so they live as long as the program.
    static const std::vector<VehicleSceneSpec> specs = [] {
        std::vector<VehicleSceneSpec> made;
        for (const ConstructionRow& row : Rows()) {
            VehicleSceneSpec s;
            s.game = row.name;
            s.map = row.map;
            s.viewSize = row.viewSize;
            s.puzzle = row.tint;
            made.push_back(std::move(s));
        }
        return made;
    }();
    for (std::size_t i = 0; i < Rows().size(); ++i)
        if (Rows()[i].scene == scene) return specs[i];
    throw std::out_of_range("no construction game in scene " + std::to_string(scene));
}

void InstallConstruction(host::Host&) {}

} // namespace construction
} // namespace content
