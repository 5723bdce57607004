#include <cstdio>
#include <string>

#include "tests/support/DrivingFixture.h"

using namespace host;

namespace {

class DriveTest : public vroomtest::DrivingTest {};

struct Gear {
    const char* name;
    bool nitro;
    bool superNitro;
    float minDistance; // in 60 s
};

// The car moved along its right axis every frame must stay on the road across the joints of
// every kind of piece, however fast it goes.
TEST_F(DriveTest, CarStaysOnAMixedRoadForAMinuteAtEverySpeed) {
    const Gear gears[] = {
        {"cruise", false, false, 900}, {"nitro", true, false, 1500}, {"super nitro", true, true, 2000}};
    for (const Gear& gear : gears) {
        SCOPED_TRACE(gear.name);
        Restart();
        content::InstallDriving(host());
        auto pieces = content::LayRoad(160, {-10, 0, 0});
        ASSERT_EQ(pieces.size(), 160u);
        float roadEnd = pieces.back()->GetRightConnectPoint()->position().x;
        CarBaseController& car = SpawnCar({0, 0.5f, 0});
        Ref<CarBaseController> alive(car);
        Step(1);
        if (gear.nitro) car.MotorTurn(true);
        if (gear.superNitro) car.engineControlls->SuperNitroOn();
        int below = 0, airborne = 0;
        float worst = 1e9f, highest = 0;
        std::string where;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Step(1);
            ASSERT_TRUE(alive);
            Vector3 c = car.transform().TransformPoint({0, 2.0f, 0});
            if (c.x > roadEnd - 5) break;
            auto road = RoadY(c.x);
            ASSERT_TRUE(road.has_value()) << "no road under x " << c.x;
            float clearance = c.y - *road;
            if (clearance < worst) {
                worst = clearance;
                where = "frame " + std::to_string(frame) + " x " + std::to_string(c.x);
            }
            if (clearance < 0) ++below;
            highest = std::max(highest, clearance);
            if (!car.groundSonar->IsClose()) ++airborne;
        }
        EXPECT_EQ(below, 0) << "lowest clearance " << worst << " at " << where;
        // Resting, the collider's middle is 1.6 above the road; much less means sinking in.
        EXPECT_GT(worst, 1.0f) << where;
        EXPECT_GT(car.transform().position().x, gear.minDistance);
        // Hops over crests, yes; flights out of the ground sensor's reach, hardly ever.
        EXPECT_LT(airborne, 60 * 3);
        std::printf("[ drive ] %s: %.0f units, clearance %.2f to %.2f, %d frames out of sonar reach\n",
                    gear.name, car.transform().position().x, worst, highest, airborne);
    }
}

} // namespace
