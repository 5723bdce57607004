#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/missions/TaxiScene.h"
#include "tests/support/ParamNames.h"

using host::Transform;
using missiontest::TaxiTest;

namespace {

class DanceTest : public TaxiTest {
protected:
    // The dancers as the loader brings them: three under one party group, hidden.
    void LoadDancers() {
        host::SceneObject& group = host::SceneObject::Create("Party");
        for (int i = 0; i < 3; ++i) {
            host::SceneObject& d =
                host::Instantiate(*host().assets().LoadTemplate("Taxi/Dancer"), &group.transform());
            d.SetActive(false);
            car->SetObjects(d, 0);
        }
    }
    int Particles() const {
        int n = 0;
        for (auto* r : host::FindComponents<host::SpriteRenderer>())
            if (r->sprite && r->sprite->name == "party star") ++n;
        return n;
    }
};

TEST_F(DanceTest, APartyStopsTheTaxiShowsTheDancersASecondLaterAndEndsWithTheTaxiDrivingAgain) {
    BuildScene();
    LoadDancers();
    StepSeconds(1);
    ASSERT_TRUE(Driving());
    bool done = false;
    car->Music([&] { done = true; });
    EXPECT_TRUE(car->inProcess());
    EXPECT_FALSE(Driving());
    StepSeconds(0.9f);
    EXPECT_FALSE(car->charecters[0]->object().activeSelf());
    StepSeconds(0.2f);
    for (auto& d : car->charecters)
        EXPECT_TRUE(d->object().activeSelf());
    host::Vector3 group = car->charecters[0]->parent()->position();
    EXPECT_NEAR(group.x, CarX() + 1, 0.5f);
    // Each dancer and the taxi pop one at the start (a second one when the next physics step
    // is still near the low point).
    EXPECT_GE(Particles(), 3 + 1);
    EXPECT_LE(Particles(), 2 * (3 + 1));
    EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Kinematic);
    car->Music(nullptr); // ignored while dancing
    StepSeconds(4.5f);
    EXPECT_TRUE(car->inProcess());
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{2}));
    EXPECT_TRUE(done);
    for (auto& d : car->charecters)
        EXPECT_FALSE(d->object().activeSelf());
    EXPECT_TRUE(Driving());
    EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_FALSE(Logged("Rigds")); // not the taxi
}

TEST_F(DanceTest, AStandingTaxiStaysStandingAfterItsParty) {
    BuildScene();
    LoadDancers();
    car->engineControlls->TurnOff();
    car->Music(nullptr);
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{8}));
    EXPECT_FALSE(Driving());
}

// The dancers come from the loader a moment after the scene starts; a party before that
// must still end.
TEST_F(DanceTest, APartyBeforeTheDancersHaveLoadedEndsAndTheTaxiDrivesOn) {
    BuildScene();
    StepSeconds(1);
    bool done = false;
    car->Music([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{8}));
    EXPECT_TRUE(done);
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(car->denceBehaviour->isDanceing());
}

TEST_F(DanceTest, TheDanceButtonLooksDownWhileThePartyRunsAndAheadAfterwards) {
    BuildScene();
    LoadDancers();
    StepSeconds(1);
    panel->Music();
    EXPECT_NEAR(follow->forwordVector.y, -3, 1e-4);
    EXPECT_NEAR(follow->forwordVector.x, 0, 1e-4);
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{8}));
    EXPECT_NEAR(follow->forwordVector.x, follow->forwordValue, 1e-4);
}

} // namespace
