#include <algorithm>
#include <cmath>

#include "kit/airport/HowToPlayController.h"
#include "tests/airport/AirportScene.h"

namespace airporttest {
namespace {

using host::Transform;
using host::Vector3;

float Dist2D(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The conductor and the X-ray share the authored hand; a child who waits is shown each step.
class AirportHallHintTest : public AirportTest {
protected:
    void SetUp() override {
        AirportTest::SetUp();
        ASSERT_NE(conductor->howToPlayController.get(), nullptr);
    }
    Airplane::HowToPlayController& Hint() { return *conductor->howToPlayController; }
    bool HandOut() { return Hint().inAnima && Hint().hand && Hint().hand->object().activeInHierarchy(); }

    // Idles until the hand shows on `target`.
    void ExpectHandOn(Transform& target, StepLimit limit = Seconds{8}) {
        ASSERT_TRUE(StepUntil(
            [&] { return HandOut() && Dist2D(Hint().hand->position(), target.position()) < 0.3f; }, limit));
    }
    // A press on nothing in particular, below the middle of the view.
    void ExpectAPressHides() {
        TapWorld(follow->transform().position() + Vector3{5, -4, 10});
        EXPECT_TRUE(
            StepUntil([&] { return !Hint().inAnima && !Hint().hand->object().activeSelf(); }, Frames{30}));
    }
};

TEST_F(AirportHallHintTest, ConductorAndXRayShareTheAuthoredHand) {
    EXPECT_EQ(conductor->howToPlayController.get(),
              conductor->sceneControllerScaner->howToPlayController.get());
    EXPECT_EQ(Hint().hand.get(), Hint().transform().GetChild(0));
    EXPECT_NE(Hint().hand->object().GetComponent<host::SpriteRenderer>(), nullptr);
}

TEST_F(AirportHallHintTest, IdleAtThePassengerChoiceTheHandTapsAPassenger) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    ASSERT_TRUE(StepUntil([&] { return HandOut(); }, Seconds{8}));
    Transform* on = Hint().target1.get();
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on, Hint().target2.get());
    bool aPassenger = false;
    for (int k = 0; k < 3; ++k)
        aPassenger |= on == &Passenger(k).transform();
    EXPECT_TRUE(aPassenger);
    ExpectHandOn(*on);
    // It presses: the hand shrinks to half and comes back while it stays on the passenger.
    const float full = Hint().hand->localScale().x;
    ASSERT_TRUE(StepUntil([&] { return Hint().hand->localScale().x < 0.6f * full; }, Seconds{2}));
    ExpectAPressHides();
    EXPECT_FALSE(conductor->currentCharecter);
}

TEST_F(AirportHallHintTest, IdleAtTheCheckInTheHandTapsTheBag) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    TapWorld(Passenger(1).position());
    const Vector3 checkIn = conductor->points[10]->position();
    ASSERT_TRUE(StepUntil([&] { return Dist2D(Passenger(1).position(), checkIn) <= 0.1f; }));
    ExpectHandOn(*Passenger(1).bag);
    ExpectAPressHides();
    // The hint keeps coming back until the bag is taken.
    ExpectHandOn(*Passenger(1).bag);
}

// The hint only demonstrates while the silhouette passes within reach of the sample, so an
// idle child sees it once every turn or two of the belt.
TEST_F(AirportHallHintTest, IdleOnTheXRayBeltTheHandDragsTheSampleToItsSilhouette) {
    ToXRayBelt();
    ASSERT_TRUE(StepUntil([&] { return SampleReady(); }));
    Transform& sample = Sample();
    ExpectHandOn(sample, Seconds{30});
    Transform* silhouette = Hint().target2.get();
    ASSERT_NE(silhouette, nullptr);
    EXPECT_EQ(silhouette->object().name, sample.object().name);
    // Pressed on the sample, it heads for the silhouette on the moving belt.
    const float away = Dist2D(Hint().hand->position(), silhouette->position());
    float closest = away, smallest = 1;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!HandOut()) return true;
            closest = std::min(closest, Dist2D(Hint().hand->position(), silhouette->position()));
            smallest = std::min(smallest, Hint().hand->localScale().x);
            return false;
        },
        Seconds{4}));
    EXPECT_LT(closest, away - 1);
    EXPECT_LT(smallest, 0.6f);

    ExpectHandOn(sample, Seconds{30});
    ExpectAPressHides();
    EXPECT_FALSE(Hint().hand->object().activeSelf());
}

} // namespace
} // namespace airporttest
