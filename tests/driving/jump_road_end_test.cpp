// A jump while the camera the road follows stands still (a gift on show) must not carry the car
// past the laid road's end: it would land on nothing and fall for good.
#include <gtest/gtest.h>

#include <optional>

#include "driving/car/JumpBehaviour.h"
#include "tests/driving/EndlessRoadScene.h"

namespace {

class JumpAtTheRoadEndTest : public vroomtest::EndlessRoadTest {};

TEST_F(JumpAtTheRoadEndTest, AJumpHoldsShortOfTheLaidRoadsEndAndTheCarStaysOnIt) {
    BuildScene();
    follow->update = false; // the camera, and so the road's refill, stands still
    float end = RoadEnd();
    float start = end - 12;
    car->transform().SetPosition({start, RoadY(start).value_or(0) + 1, 0});
    car->_jumpbehavior->upCurve = host::AnimationCurve::Constant(0, 1, 0);
    car->_jumpbehavior->rightCurve = host::AnimationCurve::Constant(0, 1, 1);
    car->engineControlls->TurnOff();
    Step(2);
    car->Jump();
    int frames = 0;
    while (car->JumpBehaviour()->injumpAniamtion && frames++ < 600)
        Step(1);
    ASSERT_FALSE(car->JumpBehaviour()->injumpAniamtion);
    ASSERT_EQ(RoadEnd(), end); // no piece was laid meanwhile
    float x = CarX();
    EXPECT_GT(x, start + 5); // it did jump forward
    EXPECT_LT(x, end);
    StepSeconds(2);
    std::optional<float> ground = RoadY(CarX());
    ASSERT_TRUE(ground);
    EXPECT_GT(car->transform().position().y, *ground - 1); // standing on the road, not falling
}

} // namespace
