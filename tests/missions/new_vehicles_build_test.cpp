/*
 * Builds the ice cream van and the school bus, first on their own roads and then by opening their
 * scenes, and checks that their parts are found. Each test also searches the log, which catches a
 * missing template that no checked field would reveal.
 */
#include <gtest/gtest.h>

#include "driving/car/CarBaseController.h"
#include "missions/icecream/CarController.h"
#include "missions/schoolbus/CarController.h"
#include "platform/core/Host.h"
#include "tests/missions/IceCreamScene.h"
#include "tests/missions/SchoolScene.h"
#include "tests/missions/VehicleGameFixture.h"

namespace {

using missiontest::IceCreamTest;
using missiontest::SchoolTest;
using missiontest::VehicleGameTest;

// The van's and the bus's trees build on their roads and in their shipped scenes, with every
// template they name.
TEST_F(IceCreamTest, TheVanBuildsOnItsRoadWithItsCounter) {
    BuildScene();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->charecterIcescrem);
    EXPECT_EQ(car->iceCream.size(), 4u);
    EXPECT_TRUE(car->signalAnimator);
    EXPECT_TRUE(car->partyParticle);
    EXPECT_FALSE(Logged("template not found"));
}

TEST_F(SchoolTest, TheBusBuildsOnItsRoad) {
    BuildScene();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->signal);
    EXPECT_TRUE(car->partyParticle);
    // The bus starts with nobody in this list.
    EXPECT_EQ(car->getCharecter.size(), 0u);
    EXPECT_FALSE(Logged("template not found"));
}

class NewVehicleScenesTest : public VehicleGameTest, public testing::WithParamInterface<int> {};

TEST_P(NewVehicleScenesTest, TheSceneOpensWithItsCarAndNoMissingTemplate) {
    Open(GetParam());
    // A few steps run first, so templates asked for after loading are logged too.
    Step(5);
    // Scene 4 must hold the van's controller; the other value, 6, the bus's.
    bool found = GetParam() == 4 ? !host::FindComponents<IceCream::CarController>(true).empty()
                                 : !host::FindComponents<SchoolBus::CarController>(true).empty();
    EXPECT_TRUE(found);
    EXPECT_FALSE(Logged("template not found"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, NewVehicleScenesTest, testing::Values(4, 6),
                         [](const testing::TestParamInfo<int>& info) {
                             // The cases are named scene4 and scene6.
                             return "scene" + std::to_string(info.param);
                         });

} // namespace
