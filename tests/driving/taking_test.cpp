/*
 * Checks how the car drives to an item, stops, takes it over and drives on. StartTaking marks the
 * taker and the car busy, the car drives until the item is within the stop distance for its type,
 * and the motor goes off. A character or place then lands in the taker's list for that type, and
 * isTaking holds until the vehicle is done with it. The other tests cover the delayed action of
 * ToIteam, the taxi drop-off and items that vanish on the way. Nearly all checks rest on stepping
 * game time, so the order of steps and reads matters.
 */
#include <limits>

#include "tests/driving/EndlessRoadScene.h"

using namespace host;

namespace vroomtest {
namespace {

class Taking : public EndlessRoadTest {
protected:
    // The gap counts from where the car is at the moment of the call, so create the item right
    // before it is used.
    Transform& ItemAhead(float gap) {
        SceneObject& o = SceneObject::Create("Item");
        o.transform().SetPosition({CarX() + gap, 0, 0});
        return o.transform();
    }
    // Arrivals of both types together; a test that sends one item expects this to go from 0 to 1.
    std::size_t Reached() const { return taker->charecters.size() + taker->places.size(); }
};

// The car stops when the item is within the stop distance (x only), one frame after it got there.
TEST_F(Taking, StopsWithinTheStopDistanceOneFrameLater) {
    struct Case {
        const char* name;
        RoadItemType type;
        float gap;
        float distance; // < 0: the default
        float stopAtMost, stopAtLeast;
    };
    // The last two columns bound the gap left after stopping, with 0.35 of slack added to the
    // upper one. The default rows must therefore end between 1.0 and 2.35, the place at 0 between
    // -0.6 and 0.35, where a negative gap means the car is past the item.
    const Case cases[] = {
        {"character, default 2", RoadItemType::charecter, 25, -1, 2.0f, 1.0f},
        {"place, default 2", RoadItemType::place, 25, -1, 2.0f, 1.0f},
        {"place at 0: drives until level", RoadItemType::place, 25, 0, 0.0f, -0.6f},
        {"item behind: reached at once", RoadItemType::charecter, -5, -1, -5.0f, -6.0f},
    };
    BuildScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepSeconds(1);
        // Distances outlive a case, so both return to 2 before the row's own value is applied.
        taker->ChangeDistance(RoadItemType::charecter, 2);
        taker->ChangeDistance(RoadItemType::place, 2);
        if (c.distance >= 0) taker->ChangeDistance(c.type, c.distance);
        Transform& item = ItemAhead(c.gap);
        taker->StartTaking(TakeIteam(item, c.type));
        EXPECT_TRUE(taker->isTaking);
        EXPECT_TRUE(car->inProcess());
        float stop = c.distance >= 0 ? c.distance : 2;
        // A stop distance of 0 becomes the smallest positive float, the value GetDistance also
        // gives for a type without an entry. In practice the car then drives until it is level
        // with the item.
        float reach = std::max(stop, std::numeric_limits<float>::denorm_min());
        // Holds the frame in which the item came within reach, or -1 until then. An item 5 behind
        // gives -5 <= 2, so it counts from the current frame, before any step.
        long long within = item.position().x - CarX() <= reach ? Time::frameCount() : -1;
        for (int i = 0; i < 60 * 10 && Reached() == 0; ++i) {
            Step(1);
            // Noted before the arrival check, so that reach and arrival in the same frame would
            // show up as a failure of the one-frame delay.
            if (within < 0 && item.position().x - CarX() <= reach) within = Time::frameCount();
            if (Reached() == 0) continue;
            EXPECT_EQ(Time::frameCount(), within + 1);
        }
        ASSERT_EQ(Reached(), 1u);
        float gap = item.position().x - CarX();
        EXPECT_LE(gap, c.stopAtMost + 0.35f); // one frame of driving after the check
        EXPECT_GE(gap, c.stopAtLeast);
        EXPECT_FALSE(car->motor());   // turned off on arrival
        EXPECT_TRUE(taker->isTaking); // until the vehicle is done
        EXPECT_TRUE(Logged(c.type == RoadItemType::place ? "GetDistance place" : "GetDistance charecter"));
        // The lists must be empty again, or Reached() would end the next case's loop before its
        // first step. TurnOn is needed because the arrival switched the motor off.
        taker->charecters.clear();
        taker->places.clear();
        taker->isTaking = false; // the vehicle is done
        taker->TurnOn();
    }
}

TEST_F(Taking, OnTakeFollowsTheVehiclesHandOverAndTheCallbackRuns) {
    BuildScene();
    // Here the vehicle lets go by itself, so the test does not clear isTaking or call TurnOn.
    taker->release = true;
    std::vector<RoadItemType> taken, called;
    taker->OnTake.Add([&](TakeIteam t) { taken.push_back(t.itemType); });
    car->AddTriggerCallBack([&](TakeIteam t) { called.push_back(t.itemType); });
    Transform& item = ItemAhead(15);
    taker->StartTaking(TakeIteam(item, RoadItemType::place));
    StepSeconds(3);
    // Comparing whole lists also catches a second call, not only a missing one.
    EXPECT_EQ(called, std::vector<RoadItemType>{RoadItemType::place});
    EXPECT_EQ(taken, std::vector<RoadItemType>{RoadItemType::place});
    EXPECT_FALSE(car->inProcess());
    float x = CarX();
    StepSeconds(1);
    EXPECT_GT(CarX(), x + 5); // driving again
}

TEST_F(Taking, OtherItemTypesStopTheCarAndHandNothingOver) {
    BuildScene();
    int takes = 0;
    taker->OnTake.Add([&](TakeIteam) { ++takes; });
    // A gift has neither a list nor a stop distance of its own: the car still drives up to it and
    // stops, but nothing is handed over and OnTake stays silent.
    taker->StartTaking(TakeIteam(ItemAhead(10), RoadItemType::gift));
    StepSeconds(2);
    EXPECT_EQ(Reached(), 0u);
    EXPECT_EQ(takes, 0);
    EXPECT_FALSE(car->motor());
}

// An item removed while the car drives to it must not leave the car busy for ever.
TEST_F(Taking, ItemRemovedOnTheWayReleasesTheCar) {
    BuildScene();
    Transform& item = ItemAhead(40);
    taker->StartTaking(TakeIteam(item, RoadItemType::charecter));
    // Long enough to be under way and too short to cover 40 units; the next line makes sure of it.
    StepSeconds(0.5f);
    ASSERT_TRUE(car->inProcess());
    Destroy(item.object());
    StepSeconds(0.2f);
    EXPECT_FALSE(taker->isTaking);
    EXPECT_FALSE(car->inProcess());
    EXPECT_TRUE(car->motor());
    EXPECT_EQ(Reached(), 0u);
}

TEST_F(Taking, ToIteamDrivesOnStopsAndActsASecondLater) {
    BuildScene();
    // The motor is switched off first to show that ToIteam starts the car itself.
    taker->TurnOff();
    int acted = 0;
    Transform& hospital = ItemAhead(20);
    taker->ToIteam([&] { ++acted; }, &hospital, RoadItemType::place);
    EXPECT_TRUE(car->motor());
    double arrived = -1;
    for (int i = 0; i < 60 * 10 && acted == 0; ++i) {
        Step(1);
        // Keeps only the first frame with the motor off, as the one-second delay is measured from
        // the stop and not from the call.
        if (arrived < 0 && !car->motor()) arrived = Time::timeAsDouble();
    }
    ASSERT_EQ(acted, 1);
    ASSERT_GE(arrived, 0);
    EXPECT_NEAR(Time::timeAsDouble() - arrived, 1.0, 0.05);
    EXPECT_LE(hospital.position().x - CarX(), 2.0f);
}

// The passenger stands on the place's "Place" at half scale after 1 s; the car drives again at 1.5 s.
TEST_F(Taking, TaxiDropOffTimeline) {
    BuildScene();
    taker->TurnOff();
    // Set by hand because no StartTaking came before; the drop-off has to clear it at the end.
    taker->isTaking = true;
    SceneObject& passenger = SceneObject::Create("Passenger", &car->transform());
    SceneObject& stop = SceneObject::Create("Stop");
    stop.transform().SetPosition({CarX() + 3, 0, 0});
    SceneObject& spot = SceneObject::Create("Place", &stop.transform());
    // The spot lies 1.5 beside and 0.2 above the stop, so a passenger put on the stop itself would
    // fail the position checks.
    spot.transform().SetLocalPosition({1.5f, 0.2f, 0});
    taker->TaxiOnPlace(&stop.transform(), &passenger.transform());
    StepSeconds(0.9f);
    EXPECT_EQ(passenger.transform().parent(), &car->transform());
    // The checks at 0.9 s and 1.1 s close in on the move at 1 s; the last step reaches 1.6 s, just
    // past the restart at 1.5 s.
    StepSeconds(0.2f);
    EXPECT_EQ(passenger.transform().parent(), nullptr);
    EXPECT_NEAR(passenger.transform().position().x, spot.transform().position().x, 1e-4f);
    EXPECT_NEAR(passenger.transform().position().y, spot.transform().position().y, 1e-4f);
    EXPECT_FLOAT_EQ(passenger.transform().localScale().x, 0.5f);
    EXPECT_FALSE(car->motor());
    EXPECT_TRUE(taker->isTaking);
    StepSeconds(0.5f);
    EXPECT_TRUE(car->motor());
    EXPECT_FALSE(taker->isTaking);
}

// A passenger gone by the drop-off's first step still lets the car go on.
TEST_F(Taking, TaxiDropOffWithoutThePassengerStillReleasesTheCar) {
    BuildScene();
    taker->TurnOff();
    taker->isTaking = true;
    SceneObject& passenger = SceneObject::Create("Passenger");
    SceneObject& stop = SceneObject::Create("Stop");
    taker->TaxiOnPlace(&stop.transform(), &passenger.transform());
    StepSeconds(0.5f);
    // Half a second in, the passenger has not been moved yet, so the drop-off finds it gone at its
    // first step.
    Destroy(passenger);
    StepSeconds(1.2f);
    EXPECT_TRUE(car->motor());
    EXPECT_FALSE(taker->isTaking);
    taker->TaxiOnPlace(&stop.transform(), nullptr); // nothing at all
}

TEST_F(Taking, DistancesAndCarriedItems) {
    BuildScene();
    EXPECT_FLOAT_EQ(taker->GetDistance(RoadItemType::charecter), 2);
    EXPECT_FLOAT_EQ(taker->GetDistance(RoadItemType::gift), std::numeric_limits<float>::denorm_min());
    taker->ChangeDistance(RoadItemType::gift, 4); // no entry: no change
    EXPECT_FLOAT_EQ(taker->GetDistance(RoadItemType::gift), std::numeric_limits<float>::denorm_min());
    taker->ChangeDistance(RoadItemType::charecter, 5);
    EXPECT_FLOAT_EQ(taker->GetDistance(RoadItemType::charecter), 5);
    EXPECT_FALSE(car->nonProcessingMission());
    taker->takeIteams.emplace_back(ItemAhead(0));
    EXPECT_EQ(taker->Count(), 1);
    // A carried item counts as a mission even though no taking is in progress, so the two flags
    // have to stay independent.
    EXPECT_TRUE(car->nonProcessingMission());
    EXPECT_FALSE(car->inProcess());
}

} // namespace
} // namespace vroomtest
