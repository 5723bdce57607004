/*
 * Plays a monster truck in the fixture's scene and checks the nitro refill, body colours, wheel
 * motors, driver animations, the wash and the panel's own wiring. A test sets up a state through
 * the panel or straight on the truck's fields, moves simulated time on with the step helpers, and
 * reads the result. StepUntil takes a time limit, so a state that is not reached fails the test
 * instead of hanging it. The animation tests depend on order: the driver's first smile blocks
 * other animations, so tests about idling or jumping wait until it is over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "driving/road/Road.h"
#include "driving/road/RoadPrefab.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "tests/missions/MonsterFixture.h"

namespace {

using vroomtest::MonsterTest;

TEST_F(MonsterTest, TheNitroPushGreysTheButtonUntilTheRefillHasRunTenSeconds) {
    // The refill runs from the start, with the button usable.
    StepSeconds(2);
    // A full refill takes 10 seconds, so 2 seconds give 2 / 10 = 0.2.
    EXPECT_NEAR(panel->button->fillAmount, 0.2f, 0.02f);
    EXPECT_TRUE(panel->nitrobutton->interactable);

    MonsterTruck& truck = Driven();
    host::Body& body = *truck.rigidbody();
    // The truck is given a spin first, so that the push setting it to 0 can be seen.
    body.SetAngularVelocity(40);
    const host::Vector2 before = body.velocity();
    const host::Vector2 right = truck.transform().right().xy();
    panel->Nitro();
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0);
    // The change in velocity is projected on the truck's right axis, taken before the push, so the
    // gain is measured along the truck even when it stands on a slope.
    const float gained = (body.velocity() - before).x * right.x + (body.velocity() - before).y * right.y;
    EXPECT_NEAR(gained, 100 / kBodyMass, 100 / kBodyMass * 0.05f);

    struct Check {
        float at; // seconds after the push
        float fill;
        bool usable;
    };
    // Times count from the push and the loop steps only the difference, for example 5 - 0.02 =
    // 4.98 seconds for the second row. The fill is time / 10, and the button stays grey at 9.9 and
    // is usable at 10.1.
    const Check checks[] = {{0.02f, 0, false}, {5, 0.5f, false}, {9.9f, 0.99f, false}, {10.1f, 1, true}};
    float now = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        StepSeconds(c.at - now);
        now = c.at;
        // The counter stops at 10, so the row at 10.1 expects 10.
        EXPECT_NEAR(panel->t, std::min(c.at, 10.0f), 0.05f);
        EXPECT_NEAR(panel->button->fillAmount, c.fill, 0.02f);
        EXPECT_EQ(panel->nitrobutton->interactable, c.usable);
    }
}

TEST_F(MonsterTest, TheRefillStandsWhileItsHolderIsHidden) {
    panel->Nitro();
    panel->button->transform().parent()->object().SetActive(false);
    // Eleven seconds would complete a running refill, so a counter still under 0.1 shows that it
    // stood still while hidden.
    StepSeconds(11);
    EXPECT_FALSE(panel->nitrobutton->interactable);
    EXPECT_LT(panel->t, 0.1f);
}

TEST_F(MonsterTest, ColourPressesCycleThroughTheBodyPictures) {
    MonsterTruck& truck = Driven();
    // Three pictures, starting from index 0, so the third press wraps round to 0.
    const int expected[] = {1, 2, 0, 1, 2};
    for (int i : expected) {
        panel->ChangeCarColor();
        EXPECT_EQ(truck.currnetColor, i);
        EXPECT_EQ(truck.fakeBody->sprite, truck.bodyColors[i]);
    }
    // Without setSprite the index moves and nothing is shown.
    truck.setSprite = false;
    // The index wraps from 2 to 0 while the sprite stays at bodyColors[2], the last picture that
    // was shown.
    panel->ChangeCarColor();
    EXPECT_EQ(truck.currnetColor, 0);
    EXPECT_EQ(truck.fakeBody->sprite, truck.bodyColors[2]);
}

TEST_F(MonsterTest, TheWheelMotorsTakeTheSpeedOfTheTrucksState) {
    MonsterTruck& truck = Driven();
    struct Case {
        const char* name;
        bool motor, nitro, busy, update;
        float speed;
    };
    // Turning the motor off does not stop the wheels by itself: they keep 200 until the truck is
    // also busy. A cleared _update gives 0 even with the motor on, and nitro raises 200 to 650.
    const Case cases[] = {
        {"driving", true, false, false, true, 200},    {"nitro", true, true, false, true, 650},
        {"motor off", false, false, false, true, 200}, {"motor off and busy", false, false, true, true, 0},
        {"stopped", true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.motor)
            truck.engineControlls->TurnOn();
        else
            truck.engineControlls->TurnOff();
        // Each row sets all four inputs again, so nothing carries over from the row before.
        panel->CarNitroTurn(c.nitro);
        EXPECT_EQ(truck.nitro(), c.nitro);
        truck.processObserver->ForceSetProcess(c.busy);
        truck._update = c.update;
        Step(1);
        for (auto& joint : truck.wheelColliders) {
            // The motor stays enabled at speed 0 too, with the same torque, so a stopped truck's
            // wheels are held back rather than left to roll freely.
            EXPECT_TRUE(joint->useMotor);
            EXPECT_FLOAT_EQ(joint->motor.speed, c.speed);
            EXPECT_FLOAT_EQ(joint->motor.maxTorque, 1000);
        }
    }
}

TEST_F(MonsterTest, TheDriverSmilesFirstThenIdlesAndLoopsTheNitroIdleWithNitro) {
    MonsterTruck& truck = Driven();
    host::Skeleton& driver = *truck.charecter;
    // The first idle step on the ground starts the first smile (the pause before it is 0).
    ASSERT_TRUE(StepUntil([&] { return truck.inNotSkippingAnimation; }, Seconds{1}));
    EXPECT_EQ(driver.animationName(), "Idle 4");
    EXPECT_FALSE(driver.loop);

    // Nothing changes the driver during the smile, not even leaving the ground.
    truck.transform().SetPosition(truck.transform().position() + host::Vector3{0, 3, 0});
    // Ten steps in the air would normally start the jump; the state must stay Idle because the
    // smile is still playing.
    PhysicsSteps(10);
    EXPECT_EQ(truck.state, MonsterCharecterState::Idle);
    EXPECT_EQ(driver.animationName(), "Idle 4");

    ASSERT_TRUE(StepUntil([&] { return !truck.inNotSkippingAnimation; }, Seconds{kSmile + 0.1f}));
    EXPECT_EQ(driver.animationName(), "Idle 1");
    EXPECT_TRUE(driver.loop);
    // When the smile ends, idleCount is a whole number from 30 to 99.
    EXPECT_GE(truck.idleCount, 30);
    EXPECT_LT(truck.idleCount, 100);
    EXPECT_EQ(truck.idleCount, std::floor(truck.idleCount));
    // The smile's end handler must be gone, or the end of a later animation would call it as well.
    EXPECT_EQ(driver.animationEnded.Count(), 0u);

    // The truck was lifted during the smile, so it may still have to jump and land. Nitro is tried
    // only once it idles on the ground again.
    ASSERT_TRUE(StepUntil(
        [&] { return truck.state == MonsterCharecterState::Idle && driver.animationName() == "Idle 1"; },
        Seconds{5}));
    panel->CarNitroTurn(true);
    PhysicsSteps(2);
    EXPECT_EQ(driver.animationName(), "Idle 2");
    EXPECT_TRUE(driver.loop);
    // No second smile for a good while.
    StepSeconds(20);
    EXPECT_FALSE(truck.inNotSkippingAnimation);
}

TEST_F(MonsterTest, LeavingTheGroundPlaysTheJumpOnceAndTouchingDownTheLandingBackToIdle) {
    MonsterTruck& truck = Driven();
    host::Skeleton& driver = *truck.charecter;
    ASSERT_TRUE(StepUntil([&] { return truck.idleCount > 0; }, Seconds{3})); // past the first smile
    ASSERT_EQ(driver.animationName(), "Idle 1");

    truck.transform().SetPosition(truck.transform().position() + host::Vector3{0, 3, 0});
    PhysicsSteps(1);
    EXPECT_EQ(truck.state, MonsterCharecterState::Jumping);
    EXPECT_EQ(driver.animationName(), "jumping_01");
    EXPECT_FALSE(driver.loop);
    // One handler waits for the end of the jump animation. More than one would mean that the step
    // had subscribed twice.
    EXPECT_EQ(driver.animationEnded.Count(), 1u);
    PhysicsSteps(5);
    EXPECT_EQ(driver.animationName(), "jumping_01");
    // Five more physics steps of 0.02 seconds make 0.1, so a track time above 0.09 rules out a
    // restart on the way.
    EXPECT_GT(driver.trackTime(), 0.09f); // played on, not restarted

    ASSERT_TRUE(StepUntil([&] { return driver.animationName() == "landing _01"; }, Seconds{3}));
    // The state stays Jumping through the landing animation and turns Idle only when that has
    // ended.
    EXPECT_EQ(truck.state, MonsterCharecterState::Jumping);
    ASSERT_TRUE(StepUntil([&] { return truck.state == MonsterCharecterState::Idle; }, Seconds{kLand + 0.1f}));
    PhysicsSteps(1);
    EXPECT_EQ(driver.animationName(), "Idle 1");
    EXPECT_EQ(driver.animationEnded.Count(), 0u);
}

TEST_F(MonsterTest, ManyStepsOnTheGroundWhileJumpingPlayTheLandingOnceAndItCompletes) {
    MonsterTruck& truck = Driven();
    host::Skeleton& driver = *truck.charecter;
    ASSERT_TRUE(StepUntil([&] { return truck.idleCount > 0; }, Seconds{3}));
    // The state is forced while the wheels are on the ground, so every following step meets the
    // landing condition again.
    truck.state = MonsterCharecterState::Jumping;
    // Starts below any track time, so the first pass cannot count as a restart.
    float last = -1;
    bool restarted = false;
    for (int i = 0; i < 50 && truck.state == MonsterCharecterState::Jumping; ++i) {
        PhysicsSteps(1);
        // The step that completes the landing leaves the loop before the checks, which hold only
        // while the landing plays.
        if (truck.state != MonsterCharecterState::Jumping) break;
        EXPECT_EQ(driver.animationName(), "landing _01");
        // Repeated ground steps must not pile up handlers, or the landing would complete more than
        // once.
        EXPECT_LE(driver.animationEnded.Count(), 1u);
        restarted = restarted || driver.trackTime() < last;
        last = driver.trackTime();
    }
    EXPECT_FALSE(restarted);
    EXPECT_EQ(truck.state, MonsterCharecterState::Idle);
    EXPECT_EQ(driver.animationEnded.Count(), 0u);
}

TEST_F(MonsterTest, ATruckHiddenMidSmileFinishesItWhenShownAgain) {
    MonsterTruck& truck = Driven();
    host::Skeleton& driver = *truck.charecter;
    ASSERT_TRUE(StepUntil([&] { return truck.inNotSkippingAnimation; }, Seconds{1}));
    truck.object().SetActive(false);
    StepSeconds(5);
    // The smile does not run on while the truck is hidden, and its flag must survive, or the
    // driver would be left without a way back to idling.
    EXPECT_TRUE(truck.inNotSkippingAnimation);
    truck.object().SetActive(true);
    // The limit allows for a whole smile, since the truck was hidden soon after it began.
    ASSERT_TRUE(StepUntil([&] { return !truck.inNotSkippingAnimation; }, Seconds{kSmile + 0.1f}));
    PhysicsSteps(1);
    EXPECT_EQ(driver.animationName(), "Idle 1");
    EXPECT_EQ(truck.state, MonsterCharecterState::Idle);
}

TEST_F(MonsterTest, ThePanelsUnsupportedOperationsThrow) {
    // Wash() is not WashGame(): this one throws, while the wash tests below use the other.
    const std::function<void()> calls[] = {[&] { panel->Signal(); }, [&] { panel->Siren(); },
                                           [&] { panel->Dance(); }, [&] { panel->Tuning(); },
                                           [&] { panel->Wash(); }};
    for (const auto& call : calls)
        EXPECT_THROW(call(), NotImplementedOperation);
}

TEST_F(MonsterTest, TheStartStepTakesTheWashEntryAndTheFirstFaceAndTheShadowFollowsTheNitroFace) {
    EXPECT_EQ(panel->washingController.get(), entry);
    EXPECT_TRUE(panel->carCount);
    EXPECT_EQ(panel->carChangeButton->object().GetComponent<host::Image>()->sprite, panel->buttons[0]);

    panel->nitroShadow->transform().SetPosition({5, 7, 0});
    panel->starPanel->transform().SetPosition({-120, 40, 0});
    Step(1);
    // Only x comes from the star panel; the shadow keeps its own y. From (5, 7) and (-120, 40) the
    // result is (-120, 7).
    EXPECT_EQ(panel->nitroShadow->transform().position(), (host::Vector3{-120, 7, 0}));
}

TEST_F(MonsterTest, SetCarWithAListPutsTheLastCarFirst) {
    MonsterTruck* a = &Parked();
    MonsterTruck* b = &Driven();
    // The last car trades places with the first and the middle one stays. A rotation of a, b, a
    // would give a, a, b and fail at index 1.
    panel->SetCar(
        {host::Ref<CarBaseController>(a), host::Ref<CarBaseController>(b), host::Ref<CarBaseController>(a)});
    ASSERT_EQ(panel->monsterTrucks.size(), 3u);
    EXPECT_EQ(panel->monsterTrucks[0].get(), a);
    EXPECT_EQ(panel->monsterTrucks[1].get(), b);
    // With two different cars the trade is visible: a, b becomes b, a. The list also replaces the
    // former three entries instead of adding to them.
    panel->SetCar({host::Ref<CarBaseController>(a), host::Ref<CarBaseController>(b)});
    ASSERT_EQ(panel->monsterTrucks.size(), 2u);
    EXPECT_EQ(panel->monsterTrucks[0].get(), b);
    EXPECT_EQ(panel->monsterTrucks[1].get(), a);
}

TEST_F(MonsterTest, TheWashIsRefusedWhileTheTruckCannotLeaveTheRoad) {
    MonsterTruck& truck = Driven();
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    // Each entry switches one reason for refusal on and off again, so only that reason can explain
    // the refusal.
    const Case cases[] = {
        {"busy", [&](bool on) { truck.processObserver->ForceSetProcess(on); }},
        {"jumping", [&](bool on) { truck.JumpBehaviour()->injumpAniamtion = on; }},
        {"in a garage", [&](bool on) { truck.InGarage = on; }},
        {"stopped", [&](bool on) { SceneController::stoped() = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        panel->WashGame();
        // A refused wash must change nothing: the station stays empty, and the truck stays
        // visible, enabled and dynamic.
        EXPECT_FALSE(station->car);
        EXPECT_TRUE(truck.object().activeSelf());
        EXPECT_TRUE(truck.enabled());
        EXPECT_EQ(truck.rigidbody()->type(), host::BodyType::Dynamic);
        c.set(false);
    }
    EXPECT_TRUE(DrivesOn(truck));
}

TEST_F(MonsterTest, TheWashTakesTheTruckBigAndHandsItBackOnItsWheels) {
    MonsterTruck& truck = Driven();
    StepSeconds(1);
    // Taken after a second on the road, once the suspension has settled. Both later comparisons,
    // on the stage and after the return, measure against these places.
    const std::vector<host::Vector3> axles = Axles(truck);
    panel->WashGame();
    ASSERT_EQ(station->car.get(), &truck.transform());
    EXPECT_TRUE(truck.InGarage);
    EXPECT_EQ(truck.transform().localScale(), (host::Vector3{1.8f, 1.8f, 1.8f}));
    EXPECT_NEAR(truck.transform().position().y, 5, 1e-3f);
    // The motors must be at 0 on the stage, or the wheels would go on turning there.
    for (auto& joint : truck.wheelColliders)
        EXPECT_FLOAT_EQ(joint->motor.speed, 0);
    StepSeconds(3);
    // On the stage the wheels stay on the scaled truck's axles, not pulled back to their joints'
    // road-size anchors.
    const std::vector<host::Vector3> staged = Axles(truck);
    for (std::size_t i = 0; i < staged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(staged[i].x, axles[i].x, 0.1f);
        EXPECT_NEAR(staged[i].y, axles[i].y, 0.1f);
    }

    station->BackToCar();
    // The hand-back takes time, and the truck is ready only when it is out of the garage and
    // enabled again, so both are awaited. The further second lets the wheels settle before they
    // are measured.
    ASSERT_TRUE(StepUntil([&] { return !truck.InGarage && truck.enabled(); }, Seconds{10}));
    StepSeconds(1);
    const std::vector<host::Vector3> now = Axles(truck);
    ASSERT_EQ(now.size(), axles.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(now[i].x, axles[i].x, 0.1f);
        EXPECT_NEAR(now[i].y, axles[i].y, 0.1f);
    }
    EXPECT_TRUE(DrivesOn(truck));
}

TEST_F(MonsterTest, TheMountainButtonLaysTheRoadsSpecialSectionNext) {
    // The fixture road's special section is the station.
    Road* laid = road->road();
    ASSERT_NE(laid, nullptr);
    // The press only asks for the section; it appears when the road next lays a piece. The driving
    // truck gets up to 20 seconds to bring that about.
    panel->GetMountains();
    ASSERT_TRUE(StepUntil(
        [&] {
            // There may be no last piece yet, so the null check comes before its name is read.
            RoadPrefab* last = laid->lastRoad();
            return last && last->object().name.find("Station") != std::string::npos;
        },
        Seconds{20}));
}

} // namespace
