#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "missions/boat/WaterFish.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/physics/Physics.h"
#include "tests/missions/BoatFixture.h"

using host::SceneObject;

namespace {

class BoatPanelTest : public missiontest::BoatTest {
protected:
    // The driven boat shown and driving at `at`, as the scene's start shows it.
    BoatController& Launch(host::Vector3 at = {0, 0, 0}) {
        if (boats.empty()) MakeBoats(3);
        BoatController& boat = *panel->boatControllers.front();
        if (at.y == 0) at.y = RoadY(at.x).value_or(0) + 0.1f;
        VehicleSwap::Bring(boat, at);
        Step(2);
        return boat;
    }
    // One physics step per frame.
    void Physics(int steps) {
        for (int i = 0; i < steps; ++i)
            Step(1, 0.02f);
    }
    static host::Collision Hit(host::Vector2 relative, host::Vector2 point = {}) {
        host::Collision c;
        c.relativeVelocity = relative;
        c.point = point;
        return c;
    }
    static std::vector<host::ParticleSystem*> Splashes() {
        std::vector<host::ParticleSystem*> found;
        for (auto* p : host::FindComponents<host::ParticleSystem>())
            if (!p->object().IsTemplate() && p->object().name.find("Splash") != std::string::npos)
                found.push_back(p);
        return found;
    }
    static int Waves() { return int(host::FindComponents<WaveController>().size()); }
};

// The thrust of one physics step is 3 x F x dt with F = force x (3 with nitro) + (20 with
// super nitro), and a busy boat or one with its motor off keeps only its fall.
TEST_F(BoatPanelTest, ThePushPerStepFollowsNitroAndSuperNitroAndABusyBoatStops) {
    BoatController& boat = Launch({0, 60, 0}); // high in the air: nothing but gravity and thrust
    host::Body& body = *boat.rigidbody();
    struct Case {
        bool nitro, superNitro;
        float factor;
    };
    const float dt = 0.02f;
    for (Case c : {Case{false, false, kForce}, Case{true, false, 3 * kForce}, Case{false, true, kForce + 20},
                   Case{true, true, 3 * kForce + 20}}) {
        SCOPED_TRACE(std::to_string(c.nitro) + std::to_string(c.superNitro));
        VehicleSwap::Race(boat, c.nitro, c.superNitro);
        boat.transform().SetPosition({0, 60, 0});
        body.SetVelocity({0, 0});
        Physics(10);
        EXPECT_NEAR(body.velocity().x, 10 * 3 * c.factor * dt * dt / body.mass(), 1e-3f);
    }

    struct Stop {
        const char* name;
        std::function<void(bool)> set;
    };
    for (const Stop& s : {Stop{"busy", [&](bool on) { VehicleSwap::Busy(boat, on); }},
                          Stop{"motor off", [&](bool on) {
                                   if (on)
                                       boat.engineControlls->TurnOff();
                                   else
                                       boat.engineControlls->TurnOn();
                               }}}) {
        SCOPED_TRACE(s.name);
        boat.transform().SetPosition({0, 60, 0});
        body.SetVelocity({4, 2});
        s.set(true);
        Physics(1);
        EXPECT_FLOAT_EQ(body.velocity().x, 0);
        EXPECT_NEAR(body.velocity().y, 2 - 9.81f * dt, 0.05f) << "the fall goes on";
        s.set(false);
    }
}

// Tipped past 30 degrees the boat rights itself to under 10; less stays as it is.
TEST_F(BoatPanelTest, ABoatTippedPastThirtyDegreesRightsItselfAndLessStaysTipped) {
    BoatController& boat = Launch({0, 60, 0});
    boat.rigidbody()->SetGravityScale(0); // no torque from the weight
    boat.engineControlls->TurnOff();      // and no push
    boat.engineControlls->TurnOn();
    for (auto [tilt, rights] : {std::pair{31.0f, true}, std::pair{25.0f, false}, std::pair{-40.0f, true}}) {
        SCOPED_TRACE(tilt);
        boat.transform().SetEulerAngles({0, 0, tilt});
        boat.rigidbody()->SetAngularVelocity(0);
        Physics(2);
        EXPECT_EQ(boat.inRotating, rights);
        Physics(100);
        float angle = host::Quaternion::Angle(boat.transform().rotation(), host::Quaternion::Identity());
        EXPECT_FALSE(boat.inRotating);
        if (rights)
            EXPECT_LT(angle, 10);
        else
            EXPECT_NEAR(angle, std::fabs(tilt), 0.5f);
    }
}

// A hit above 9 units/s splashes once at the contact point with ten particles per unit, gone
// 2 s later; a touch sprays floor(|v| + 1) particles each step.
TEST_F(BoatPanelTest, AHardHitSplashesAtTheContactAndEveryTouchSprays) {
    BoatController& boat = Launch();
    for (auto [speed, splashes] : {std::pair{9.0f, 0}, std::pair{9.1f, 1}, std::pair{12.0f, 1}}) {
        SCOPED_TRACE(speed);
        boat.OnCollisionEnter(Hit({0, -speed}, {3, 1}));
        Step();
        auto made = Splashes();
        ASSERT_EQ(int(made.size()), splashes);
        if (!splashes) continue;
        // Its own start burst comes on top of the hit's.
        const long long hit = (long long)std::floor(speed * 10);
        EXPECT_GE(made[0]->emittedCount(), hit);
        EXPECT_LE(made[0]->emittedCount(), hit + made[0]->burstCount);
        EXPECT_GT(hit, 90);
        EXPECT_NEAR(made[0]->transform().position().x, 3, 1e-4f);
        EXPECT_NEAR(made[0]->transform().position().y, 1, 1e-4f);
        StepSeconds(1.9f);
        EXPECT_EQ(Splashes().size(), 1u);
        StepSeconds(0.2f);
        EXPECT_TRUE(Splashes().empty()) << "gone 2 s after the hit";
    }
    host::ParticleSystem& spray = *boat.particleSystem;
    for (auto [v, drops] : {std::pair{host::Vector2{0, 0}, 1}, std::pair{host::Vector2{3, 4}, 6}}) {
        long long before = spray.emittedCount();
        boat.OnCollisionStay(Hit(v));
        EXPECT_EQ(spray.emittedCount() - before, drops);
    }
    // On the road the hull touches every step.
    long long before = spray.emittedCount();
    Physics(10);
    EXPECT_GE(spray.emittedCount() - before, 10);
}

// The panel lists the boats last first; the last one set up is driven and the runner's.
TEST_F(BoatPanelTest, ThePanelListsTheBoatsInReverseAndDrivesTheLast) {
    std::vector<BoatController*> made = MakeBoats(3);
    ASSERT_EQ(panel->boatControllers.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->boatControllers[std::size_t(i)].get(), made[std::size_t(2 - i)]);
    EXPECT_EQ(panel->currentBoat, 0);
    EXPECT_EQ(panel->currentCar(), made[2]);
    EXPECT_EQ(runner->carController(), made[2]);
    for (BoatController* b : made)
        EXPECT_TRUE(b->engineControlls) << "woken though hidden";
}

// A burst: placement near the player, one wave a frame for 10 s, then back on the road.
TEST_F(BoatPanelTest, AWaveBurstMakesAWaveEachFrameForTenSecondsNearTheBoat) {
    BoatController& boat = Launch();
    score->placement = Spawner::SpawnPlacement::RightOnRoad;
    boat.transform().SetPosition({0, 5, 0}); // above the clamp
    boat.rigidbody()->SetGravityScale(0);
    boat.rigidbody()->SetVelocity({0, 0});
    boat.engineControlls->TurnOff();
    panel->CallWawes();
    EXPECT_TRUE(panel->inProcess);
    EXPECT_EQ(score->placement, Spawner::SpawnPlacement::NearToPlayer);
    Step(2);
    int made = 0;
    float highest = -100;
    for (int frame = 0; frame < 30; ++frame) {
        int before = Waves();
        Step();
        made += Waves() - before >= 1;
        for (auto* w : host::FindComponents<WaveController>())
            if (w->transform().localScale().x == 0) highest = std::max(highest, w->transform().position().y);
    }
    EXPECT_GE(made, 29) << "one a frame";
    EXPECT_LE(highest, 3.0f);
    EXPECT_GE(highest, 1.0f);
    StepSeconds(9.5f);
    EXPECT_FALSE(panel->inProcess);
    EXPECT_EQ(score->placement, Spawner::SpawnPlacement::OnRoad) << "the road, not the authored one";
}

// One wave: grows up to its own size, rolls 2 to 10 right, and goes.
TEST_F(BoatPanelTest, AWaveGrowsRollsRightAndGoes) {
    MakeBoats(1);
    SceneObject& wave =
        host::Instantiate(panel->wavePrefab->object(), {4, 1, 0}, host::Quaternion::Identity());
    wave.SetActive(true);
    host::Ref<SceneObject> alive(wave);
    Step();
    WaveController& w = *wave.GetComponent<WaveController>();
    // The wave is gone by the end: keep what it was given.
    const float destination = w.destenationPosition.x, maxScale = w.maxScale;
    float travel = destination - 4;
    EXPECT_GE(travel, 2);
    EXPECT_LE(travel, 10);
    EXPECT_GE(maxScale, 0.1f);
    EXPECT_LE(maxScale, 1);
    float biggest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!alive) return true;
            biggest = std::max(biggest, wave.transform().localScale().x);
            EXPECT_LE(wave.transform().position().x, destination + 1e-3f);
            return false;
        },
        Seconds{10}));
    EXPECT_GT(biggest, 0);
    EXPECT_LE(biggest, maxScale + 1e-4f);
}

// Presses while diving, during a burst or while busy are dropped.
TEST_F(BoatPanelTest, PressesWhileDivingDuringABurstOrBusyAreDropped) {
    BoatController& boat = Launch();
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"diving", [&](bool on) { boat.isDiving = on; }},
        {"a burst", [&](bool on) { panel->inProcess = on; }},
        {"busy", [&](bool on) { VehicleSwap::Busy(boat, on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        panel->ChangeBoat();
        panel->BoatWashing();
        panel->AquaDrowing();
        if (std::string(c.name) != "busy") panel->CallWawes(); // a busy boat may have waves
        Step(2);
        EXPECT_EQ(panel->inProcess, std::string(c.name) == "a burst") << "no swap, no burst";
        EXPECT_FALSE(washing->car) << "no wash";
        EXPECT_TRUE(boat.object().activeSelf());
        EXPECT_EQ(Waves(), 0);
        StepSeconds(1.5f);
        EXPECT_TRUE(boat.charecterInBoat->object().activeSelf()) << "the captain stays aboard";
        EXPECT_EQ(panel->currentBoat, 0);
        c.set(false);
    }
}

// With one boat the change button does nothing: the boat stays shown and driving.
TEST_F(BoatPanelTest, AChangeWithOneBoatDoesNothing) {
    MakeBoats(1);
    BoatController& boat = Launch();
    boat.force = 300; // enough to slide on the fixture's road
    panel->ChangeBoat();
    EXPECT_FALSE(panel->inProcess);
    float x = boat.transform().position().x;
    StepSeconds(2);
    EXPECT_FALSE(panel->inProcess);
    EXPECT_TRUE(boat.object().activeSelf());
    EXPECT_GT(boat.transform().position().x, x + 1);
}

TEST_F(BoatPanelTest, TheOperationsOtherVehiclesHaveAreRefused) {
    MakeBoats(1);
    for (auto op : {&BoatControlls::Signal, &BoatControlls::Siren, &BoatControlls::Dance,
                    &BoatControlls::Tuning, &BoatControlls::Wash})
        EXPECT_THROW((panel->*op)(), NotImplementedOperation);
}

// A fish shrinks away after one to three whole seconds.
TEST_F(BoatPanelTest, AFishShrinksAwayAfterItsTime) {
    SceneObject& fish = SceneObject::Create("Fish");
    fish.AddComponent<WaterFish>();
    host::Ref<SceneObject> alive(fish);
    Step();
    const float time = std::round(fish.GetComponent<WaterFish>()->time + kFrame);
    EXPECT_TRUE(time == 1 || time == 2 || time == 3) << time;
    StepSeconds(time - 0.1f);
    EXPECT_FLOAT_EQ(fish.transform().localScale().x, 1);
    ASSERT_TRUE(alive);
    StepSeconds(0.4f);
    EXPECT_FALSE(alive) << "shrunk away and gone";
}

} // namespace
