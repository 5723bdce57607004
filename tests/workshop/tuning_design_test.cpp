// The car design finds the body and wheel renderers of a tuning car and shows a new look.
#include <gtest/gtest.h>

#include "tests/workshop/TuningFixture.h"

namespace {

// Builds a tuning car with the shared fixture, lets one frame run and makes a design for it. The
// design must hold the car's own renderers, so that a look set on it appears on the car.
class TuningDesignTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        AddMainCamera(5);
        fixture.Build();
        Step();
    }
    vroomtest::TuningFixture fixture;
};

TEST_F(TuningDesignTest, FindsTheBodyAndWheelsAndShowsANewLook) {
    auto design = fixture.Design();
    ASSERT_EQ(design->body.get(), fixture.body);
    ASSERT_EQ(design->wheel[0].get(), fixture.wheels[0]);
    ASSERT_EQ(design->wheel[1].get(), fixture.wheels[1]);
    EXPECT_EQ(design->startState.carBody->name, "taxi body");
    EXPECT_EQ(design->startState.wheels[1]->name, "wheel");

    auto sport = fixture.data->GetWheels(fixture.WheelItems()[1]).wheelSprite;
    auto red = fixture.data->GetColor(fixture.ColorItems()[0]).carColorSprite;
    // Both wheels and the body change in one call; the saved start look must stay as it was, since
    // it is what a reset needs.
    design->SetCurrentState({sport, sport}, red);
    EXPECT_EQ(fixture.body->sprite->name, "taxi red");
    EXPECT_EQ(fixture.wheels[0]->sprite->name, "sport");
    EXPECT_EQ(fixture.wheels[1]->sprite->name, "sport");
    EXPECT_EQ(design->startState.carBody->name, "taxi body");
}

} // namespace
