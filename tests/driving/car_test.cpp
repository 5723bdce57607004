/*
 * Runs a car in a small physics world, usually on a straight road at height 0, and checks its
 * parts from creation to the wiring with a scene. Tests flip switches on the engine, clutch or
 * jump, step the clock and read back speed, position, body type, state or animation. A car is
 * either spawned live or held inactive, for setup that must come before its creation step. The
 * named-sound hook and the map animation flag are static and outlive a single test, so they have
 * to be set anew or put back.
 */
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarSound.h"
#include "driving/scene/SceneData.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/DrivingFixture.h"

using namespace host;

namespace {

// A vehicle's taker as the busy rules see it.
struct TestTaker : TakeBehaviour {
    using TakeBehaviour::TakeBehaviour;
    // Both callbacks stay empty because the tests set isTaking and takeIteams by hand.
    void OnPlace(Transform*) override {}
    void OnCharecter(Transform*) override {}
};

// Stands in for the scene's named-sound player.
struct SoundPlayer : Component {};

// An effect zone's component.
struct Puddle : Component, IEffect {
    // Shows that a zone hands over the car once and not again in later frames of the same overlap.
    int calls = 0;
    void GetController(CarBaseController&) override { ++calls; }
    float GetLenght() override { return 4; }
};

// Sits on a trigger object and counts how often something enters it.
struct Ear : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

class CarTest : public vroomtest::DrivingTest {
protected:
    static constexpr float kRest = -0.39f; // the car's origin when it stands on a road at 0

    void SetUp() override {
        DrivingTest::SetUp();
        // The hook is static and the lambda captures this fixture, so it has to be pointed at the
        // current fixture in every set-up. Names are kept in the order they were played.
        CarSound::playNamed() = [this](Component&, const std::string& name) { sounds.push_back(name); };
    }

    // At cruise the car covers about 17 units a second, so the default length lasts well over a
    // minute and a half. A test that needs a place without ground goes past 2000.
    void FlatRoad(float from = -100, float to = 2000) {
        auto& road = SceneObject::Create("Road");
        road.layer = Layers::NameToLayer("Road");
        road.AddComponent<EdgeCollider>().SetPoints({{from, 0}, {to, 0}});
    }
    // A car whose copy is made inactive, so a test can set it up before its creation step.
    CarBaseController& HeldCar(Vector3 at) {
        SceneObject* t = host().assets().LoadTemplate("Driving/Car");
        // A copy takes over the inactive flag, which holds back its creation step. The template
        // has to be switched on again right after, or later copies would start inactive too.
        t->SetActive(false);
        SceneObject& copy = Instantiate(*t, at, Quaternion::Identity());
        t->SetActive(true);
        return *copy.GetComponent<CarBaseController>();
    }

    std::vector<std::string> sounds;
};

TEST_F(CarTest, CreationBuildsThePartsOnceAndStartsTheMotor) {
    FlatRoad();
    CarBaseController& car = HeldCar({0, kRest, 0});
    EXPECT_FALSE(car.awakeIsMade);
    // Builds the parts while the object is still inactive. The pointers saved below show whether
    // the regular creation step then builds them a second time.
    car.ForceAwake();
    ASSERT_TRUE(car.awakeIsMade);
    auto engine = car._engine;
    auto jump = car._jumpbehavior;
    car.object().SetActive(true); // the host's own creation step
    EXPECT_EQ(car._engine, engine);
    EXPECT_EQ(car._jumpbehavior, jump);
    // The order is part of the contract, as the later parts tick on what the earlier ones have set
    // in the same frame.
    ASSERT_EQ(car.behaviours.size(), 5u);
    // Tick order: speed meter, focus, engine, clutch, wheels.
    EXPECT_EQ(car.behaviours[0].get(), car._speedMeter.get());
    EXPECT_NE(dynamic_cast<ObjectiveFocuseBehavior*>(car.behaviours[1].get()), nullptr);
    EXPECT_EQ(car.behaviours[2].get(), car._engine.get());
    EXPECT_EQ(car.behaviours[3].get(), car.clutch.get());
    EXPECT_NE(dynamic_cast<WheelBehavior*>(car.behaviours[4].get()), nullptr);
    EXPECT_EQ(car.processObserver->processBehaviours.size(), 1u);
    EXPECT_TRUE(car.motor());
    EXPECT_EQ(car.config.speed, 15.0f);
    // This is an amount on top of the normal speed, not a target: 15 + 13 gives the 28 that the
    // engine test expects under nitro.
    EXPECT_NEAR(car.config.nitroSpeed, 13.0f, 1e-5f);
    EXPECT_EQ(car.rigidbody()->centerOfMass(), Vector2(0, 2));
    ASSERT_TRUE(car.light);
    EXPECT_EQ(car.light->object().name, "Light");
    EXPECT_EQ(car.objectiveFocusPoint->object().name, "ObjectivePoint");
    EXPECT_TRUE(Logged("NightModeTurnOn"));
    StepSeconds(2);
    EXPECT_GT(car.transform().position().x, 20.0f); // it drove off by itself

    // A copy of a live car builds parts of its own.
    SceneObject& second = Instantiate(car.object());
    // A copied object must not go on using the engine or body of the car it came from, or driving
    // one would move the other.
    auto* copy = second.GetComponent<CarBaseController>();
    ASSERT_TRUE(copy->awakeIsMade);
    EXPECT_NE(copy->_engine, car._engine);
    EXPECT_EQ(copy->_rigidbody.get(), second.GetComponent<Body>());
}

struct SpeedCase {
    const char* name;
    bool nitro, superNitro;
    float target;
};

// One car goes through all the cases, so both switches are set explicitly in each and the speed
// eases on from the previous target. Nitro adds 13 to the cruising 15 and super nitro 15, yet both
// together give 41, not the sum of 43.
TEST_F(CarTest, EngineEasesTowardTheTargetOfItsSwitches) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    for (const SpeedCase& c :
         {SpeedCase{"cruise", false, false, 15}, SpeedCase{"nitro", true, false, 28},
          SpeedCase{"super nitro", false, true, 30}, SpeedCase{"both", true, true, 41}}) {
        SCOPED_TRACE(c.name);
        c.nitro ? car.engineControlls->NitroOn() : car.engineControlls->NitroOff();
        c.superNitro ? car.engineControlls->SuperNitroOn() : car.engineControlls->SuperNitroOff();
        StepSeconds(1.5f);
        EXPECT_NEAR(car.m_speed(), c.target, 0.01f);
    }
    // Motor off at 60 frames a second: each frame keeps 75 %.
    car.engineControlls->TurnOff();
    float before = car.m_speed();
    // Each frame starts from the last measured speed, so errors do not add up: 41 falls to 30.75,
    // then to about 23.1. Fifteen frames leave about 1.3 %, which is under the 2 % bound below.
    for (int i = 0; i < 15; ++i) {
        Step(1);
        EXPECT_NEAR(car.m_speed(), before * 0.75f, 1e-3f);
        before = car.m_speed();
    }
    EXPECT_LT(car.m_speed(), 41 * 0.02f);
    // Takes effect at once, with no step in between, and scales the current speed by the given
    // factor.
    car.engineControlls->BackForce(0.5f);
    EXPECT_NEAR(car.m_speed(), before * 0.5f, 1e-5f);
}

TEST_F(CarTest, ClutchMovesTheBodyAlongItsRightAxisAndBoundsItsTilt) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    StepSeconds(2);
    // Up to 0.2 s frames the body advances 1.15 x speed x frame time.
    float x = car.transform().position().x;
    // One frame at a speed of 15 moves the car 1.15 x 15 / 60, about 0.29 units.
    Step(1);
    EXPECT_NEAR(car.transform().position().x - x, 1.15f * 15 * kFrame, 0.01f);
    EXPECT_NEAR(car.rigidbody()->gravityScale(), 1.0f, 1e-3f);

    // Steeper than a right-axis y of 0.5 is turned back in its next frame step, then on
    // toward 30 degrees (up in the air, where nothing else turns it).
    car.transform().SetPosition({x, 200, 0});
    car.transform().SetEulerAngles({0, 0, 60});
    car.rigidbody()->SetAngularVelocity(0);
    Step(1);
    // At 60 degrees the right axis is (0.5, 0.87). Cutting its y to 0.5 leaves (0.5, 0.5), which
    // points at 45 degrees.
    EXPECT_NEAR(car.transform().eulerAngles().z, 45.0f, 0.5f); // right axis (0.5, 0.5)
    // The turning stops at 30 degrees because there the right axis has a y of exactly 0.5, the
    // limit.
    Step(30);
    EXPECT_NEAR(car.transform().eulerAngles().z, 30.0f, 0.5f);
    car.transform().SetPosition({x, kRest, 0});
    car.transform().SetEulerAngles({0, 0, 0});
    Step(5);

    // Start after Disable must not switch the clutch back on.
    car.clutch->Disable();
    car.clutch->Start();
    EXPECT_FALSE(car.clutch->turnOn);
    x = car.transform().position().x;
    // A driven car would cover about 17 units in this second, so half a unit leaves room only for
    // what remains of its motion.
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().x, x, 0.5f); // no longer driven
}

TEST_F(CarTest, SpeedMeterAndFocusFollowTheCar) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    StepSeconds(3);
    // The squared move of a frame over the frame time.
    float perFrame = 1.15f * 15 * kFrame;
    // This is not units per second: a frame's move of 0.2875 squared and divided by 1/60 reads
    // about 4.96, although the car covers 17.25 units a second.
    EXPECT_NEAR(car.currentSpeed(), perFrame * perFrame / kFrame, 0.05f);
    EXPECT_EQ(car.GetSpeed(), car.currentSpeed());
    // In the garage the meter reads zero although the car is still moving.
    car.InGarage = true;
    EXPECT_EQ(car.currentSpeed(), 0.0f);
    car.InGarage = false;
    // A frozen frame keeps the last reading instead of dividing by nothing.
    Time::SetTimeScale(0);
    Step(2);
    EXPECT_TRUE(std::isfinite(car.currentSpeed()));
    EXPECT_GT(car.currentSpeed(), 0.0f);
    Time::SetTimeScale(1);
    // The focus point eases slowly, hence the long waits. At cruise it settles at 15/28, about
    // 0.54, which is the speed over the nitro target.
    StepSeconds(6);
    EXPECT_NEAR(car.objectiveFocusPoint->localPosition().x, 15.0f / 28.0f, 0.02f);
    car.engineControlls->SuperNitroOn();
    // Under super nitro the speed of 30 lies above that nitro target of 28, and the point returns
    // to the car's centre line.
    StepSeconds(6);
    EXPECT_NEAR(car.objectiveFocusPoint->localPosition().x, 0.0f, 0.02f);
}

TEST_F(CarTest, MotorTurnIsRefusedWhileTheCarIsBusy) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    auto taker = std::make_shared<TestTaker>(car, car.transform(), car.engineControlls, car._jumpbehavior,
                                             car.clutch, false);
    // The taker is needed in both places: as the car's current taker and among the behaviours the
    // process observer asks.
    car.takeBehaviour = taker;
    car.AddProcessBehavour(taker);
    EXPECT_TRUE(Logged("distances 1"));
    ASSERT_EQ(taker->distances.size(), 2u);
    Step(1);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool accepted;
    };
    // Taking an item does not block the motor by itself, and items on board lift the block of a
    // jump. A forced process or a map animation blocks it with nothing else going on.
    const Case cases[] = {
        {"idle", [] {}, true},
        {"jumping", [&] { car._jumpbehavior->inProcess(true); }, false},
        {"taking an item", [&] { taker->isTaking = true; }, true},
        {"jumping with items on board",
         [&] {
             car._jumpbehavior->inProcess(true);
             taker->takeIteams.emplace_back(car.transform());
         },
         true},
        {"forced busy", [&] { car.processObserver->ForceSetProcess(true); }, false},
        {"map animating", [] { MapController::inMapAnimation() = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one car, and the map flag is static, so everything a case may have set
        // is undone first. Nitro goes off last, so that nitro() afterwards tells whether this very
        // MotorTurn call was accepted.
        car._jumpbehavior->inProcess(false);
        taker->isTaking = false;
        taker->takeIteams.clear();
        car.processObserver->ForceSetProcess(false);
        MapController::inMapAnimation() = false;
        car.engineControlls->NitroOff();
        c.arrange();
        car.MotorTurn(true);
        EXPECT_EQ(car.nitro(), c.accepted);
    }
    // Left on, the static flag would make cars in later tests refuse the motor.
    MapController::inMapAnimation() = false;
    // A real jump counts too, for its first 80 %.
    car._jumpbehavior->inProcess(false);
    car.processObserver->ForceSetProcess(false);
    car.engineControlls->NitroOff();
    car.Jump();
    // The car counts as busy from the call itself, before any frame has run.
    EXPECT_TRUE(car.inProcess());
    car.MotorTurn(true);
    EXPECT_FALSE(car.nitro());
    EXPECT_EQ(car.GetTaker(), taker.get());
}

TEST_F(CarTest, TakeCallbackRunsOncePerArming) {
    CarBaseController& car = SpawnCar({0, 0, 0});
    int runs = 0;
    // Also shows that the item argument may be left out.
    car.OnTriggerCall(); // nothing armed: nothing happens
    car.AddTriggerCallBack([&](TakeIteam) { ++runs; });
    TakeIteam item(car.transform(), RoadItemType::place);
    car.OnTriggerCall(item);
    // The first call disarms the callback, so the same item reported twice counts once.
    car.OnTriggerCall(item);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(car.triggerCallBack());

    // A mission step that arms the next step keeps it.
    std::vector<RoadItemType> seen;
    // The callback arms a new one while it is running. The old one therefore has to be cleared
    // before it is invoked, since clearing it afterwards would wipe the new one. The three calls
    // below give charecter, then place, then nothing.
    car.AddTriggerCallBack([&](TakeIteam first) {
        seen.push_back(first.itemType);
        car.AddTriggerCallBack([&](TakeIteam second) { seen.push_back(second.itemType); });
    });
    car.OnTriggerCall(TakeIteam(car.transform(), RoadItemType::charecter));
    ASSERT_TRUE(car.triggerCallBack());
    car.OnTriggerCall(item);
    car.OnTriggerCall(item);
    EXPECT_EQ(seen, (std::vector<RoadItemType>{RoadItemType::charecter, RoadItemType::place}));
    // Arming again replaces an armed callback.
    int first = 0, second = 0;
    car.AddTriggerCallBack([&](TakeIteam) { ++first; });
    car.SetTriggerCallBack([&](TakeIteam) { ++second; });
    car.OnTriggerCall();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CarTest, LandingIsReportedOnceWithTheVerticalVelocity) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, 6, 0});
    // With the parts frozen, neither engine nor clutch changes the velocity, so the fall is plain
    // physics.
    car._update = false; // parts frozen: the car only falls, the ground check still runs
    std::vector<float> landings;
    std::vector<float> bodyAtLanding;
    car.OnFallToGround.Add([&](float vy) {
        landings.push_back(vy);
        bodyAtLanding.push_back(car.rigidbody()->velocity().y);
    });
    StepSeconds(3);
    ASSERT_EQ(landings.size(), 1u);
    // With g at 9.81 a fall of six units ends at about 10.8 downward. The loose bound depends only
    // on the sign and the rough size.
    EXPECT_LT(landings[0], -5.0f); // about sqrt(2 g h) after six units
    // The reported value equals the body's velocity at the moment of the callback, so a listener
    // may read either.
    EXPECT_EQ(landings[0], bodyAtLanding[0]);
    EXPECT_TRUE(car.groundSonar->IsGrounded());
    EXPECT_NEAR(car.transform().position().x, 0.0f, 0.05f); // stood still

    // A step whose ray misses leaves the grounded state as it was.
    car.transform().SetPosition({5000, 50, 0});
    Step(2);
    EXPECT_FALSE(car.groundSonar->IsClose());
    EXPECT_TRUE(car.groundSonar->IsGrounded());

    // Becoming grounded without falling is no landing.
    car.transform().SetPosition({0, kRest, 0});
    car.rigidbody()->SetVelocity({0, 0});
    // The flag is cleared by hand while the car stands still. The next check grounds it again, but
    // without a downward speed the landing count stays at 1.
    car.groundSonar->SetIsGrounded(false);
    Step(3);
    EXPECT_TRUE(car.groundSonar->IsGrounded());
    EXPECT_EQ(landings.size(), 1u);
}

TEST_F(CarTest, JumpLeavesTheRoadAndLandsBackOnIt) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    auto& coin = SceneObject::Create("coin");
    // Parked far behind the car while it gets up to speed, and moved into the jump's path once the
    // start position is known.
    coin.transform().SetPosition({-500, 0, 0});
    auto& coinCollider = coin.AddComponent<CircleCollider>();
    coinCollider.isTrigger = true;
    coinCollider.radius = 0.5f;
    auto& coinEar = coin.AddComponent<Ear>();
    int landings = 0;
    car.OnFallToGround.Add([&](float) { ++landings; });
    StepSeconds(1);
    float start = car.transform().position().x;
    coin.transform().SetPosition({start + 16, 4.5f, 0}); // above the car's path, within the jump
    // Kept for comparison after the landing, because the scale must come back to this value once
    // the jump is over.
    Vector3 scale = car.transform().localScale();
    car.Jump();
    EXPECT_TRUE(car.inProcess());
    EXPECT_TRUE(car.JumpBehaviour()->injumpAniamtion);
    // The body type and the clutch are read after a step, since the jump takes hold of the car in
    // its first frame.
    Step(1);
    EXPECT_EQ(car.rigidbody()->type(), BodyType::Kinematic);
    EXPECT_FALSE(car.clutch->turnOn);
    float peak = 0;
    // Read one frame after the jump began, which the 0.05 s tolerance below covers.
    double t0 = host().clock().gameTime;
    while (car.inProcess()) {
        Step(1);
        peak = std::max(peak, car.transform().position().y);
    }
    EXPECT_NEAR(host().clock().gameTime - t0, 1.6, 0.05); // busy for the first 80 %
    while (car.JumpBehaviour()->injumpAniamtion)
        Step(1);
    // The whole jump lasts 2 s. For the last 0.4 s the car is no longer busy although the
    // animation still runs, so inProcess and injumpAniamtion are not interchangeable.
    EXPECT_NEAR(host().clock().gameTime - t0, 2.0, 0.05);
    EXPECT_GT(peak, 2.0f);
    EXPECT_EQ(car.rigidbody()->type(), BodyType::Dynamic);
    EXPECT_TRUE(car.clutch->turnOn);
    EXPECT_EQ(coinEar.enters, 1); // the kinematic car met the standing trigger
    // Gives the body, now dynamic again, time to settle on the road before the landing is counted.
    StepSeconds(1.5f);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(car.groundSonar->IsGrounded());
    EXPECT_NEAR(car.transform().position().y, kRest, 0.05f);
    EXPECT_NEAR(car.transform().localScale().x, scale.x, 0.01f);
    EXPECT_NEAR(car.transform().localScale().y, scale.y, 0.01f);
    EXPECT_GT(car.transform().position().x, start + 30);
}

// With the up curve held at 0, any height left over comes from the least lift of 0.5.
TEST_F(CarTest, FlatJumpCurveStillLiftsHalfAUnitAndStopJumpReleasesTheCar) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    car._jumpbehavior->upCurve = AnimationCurve::Constant(0, 1, 0);
    car._jumpbehavior->rightCurve = AnimationCurve::Constant(0, 1, 1);
    Step(10);
    car.Jump();
    // Halfway through the 2 s jump, so the stop below interrupts it while the car is still busy.
    StepSeconds(1);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.02f); // ground 0 plus the least lift
    EXPECT_TRUE(car.inProcess());
    car._jumpbehavior->StopJump();
    // The release is complete when StopJump returns: the flags, the clutch and the body type are
    // right without a further step.
    EXPECT_FALSE(car.inProcess());
    EXPECT_FALSE(car.JumpBehaviour()->injumpAniamtion);
    EXPECT_TRUE(car.clutch->turnOn);
    EXPECT_EQ(car.rigidbody()->type(), BodyType::Dynamic);
    float y = car.transform().position().y;
    StepSeconds(1);
    EXPECT_LT(car.transform().position().y, y); // the routine no longer holds it up
}

TEST_F(CarTest, JumpOverAGapKeepsTheLastGroundHeight) {
    // Two road pieces at height 10 leave a gap from x 20 to 60. Being away from 0, they tell a
    // remembered ground height from a default one.
    for (auto [name, from, to] :
         {std::tuple{"NearRoad", -100.0f, 20.0f}, std::tuple{"FarRoad", 60.0f, 400.0f}}) {
        auto& road = SceneObject::Create(name);
        road.layer = Layers::NameToLayer("Road");
        road.AddComponent<EdgeCollider>().SetPoints({{from, 10}, {to, 10}});
    }
    CarBaseController& car = SpawnCar({10, 10 + kRest, 0});
    car._jumpbehavior->upCurve = AnimationCurve::Constant(0, 1, 0);
    car._jumpbehavior->rightCurve = AnimationCurve::Constant(0, 1, 1);
    car.engineControlls->TurnOff();
    car.Jump();
    float lowest = 100;
    while (car.JumpBehaviour()->injumpAniamtion) {
        Step(1);
        // Only positions at least two units past the edge of the near road are sampled, so the
        // reading belongs to the gap.
        if (car.transform().position().x > 22) lowest = std::min(lowest, car.transform().position().y);
    }
    // Over the gap the car rides on at the last road height instead of dropping to 0.5.
    EXPECT_GE(lowest, 10.49f);
    EXPECT_GT(car.transform().position().x, 20.0f);
}

TEST_F(CarTest, StateSystemPlaysBreakingOnceThenStops) {
    FlatRoad();
    // Held inactive because GameSound has to be in place before the creation step runs.
    CarBaseController& car = HeldCar({0, kRest, 0});
    auto& player = SceneObject::Create("sounds").AddComponent<SoundPlayer>();
    car.GameSound = player;
    car.object().SetActive(true);
    ASSERT_TRUE(car._stateSystem);
    int nitros = 0;
    car.OnNitro.Add([&] { ++nitros; });
    // The state advances by one per frame, so started can be seen for a single frame before
    // acselerate.
    Step(1);
    EXPECT_EQ(car._stateSystem->currentState, CarState::started);
    Step(1);
    EXPECT_EQ(car._stateSystem->currentState, CarState::acselerate);
    Skeleton& skeleton = *car._carSkeleton;
    EXPECT_EQ(skeleton.animationName(), "driving normal");

    car.engineControlls->NitroOn();
    Step(1);
    EXPECT_EQ(car._stateSystem->currentState, CarState::nitroAcselerate);
    EXPECT_EQ(nitros, 1);
    EXPECT_EQ(skeleton.animationName(), "driving fast");
    car.engineControlls->NitroOff();
    Step(1);
    EXPECT_EQ(car._stateSystem->currentState, CarState::acselerate);

    // Drops the sounds of starting and nitro, so the comparison below sees braking alone.
    sounds.clear();
    car.engineControlls->TurnOff();
    Step(1);
    EXPECT_EQ(car._stateSystem->currentState, CarState::breaking);
    EXPECT_EQ(skeleton.animationName(), "Braking");
    // The state reaches stoped one frame after breaking while the braking animation is still
    // playing. Animation and state do not change together, and the sound is tied to that one
    // breaking frame.
    Step(1);
    EXPECT_EQ(car._stateSystem->currentState, CarState::stoped);
    EXPECT_EQ(sounds, std::vector<std::string>{"Breaking"});
    StepSeconds(0.5f); // the braking animation ends
    EXPECT_EQ(skeleton.animationName(), "stoped");
    EXPECT_TRUE(skeleton.loop);

    car.engineControlls->TurnOn();
    Step(1);
    EXPECT_EQ(skeleton.animationName(), "Start driving");
    // The starting animation plays once and then hands over to the normal driving loop.
    StepSeconds(0.6f);
    EXPECT_EQ(skeleton.animationName(), "driving normal");
    EXPECT_GT(car.audioSource()->pitch, 0.0f);

    // The states go on changing, but they no longer choose the animation, so nitro leaves the
    // current one in place.
    car.SetNonStateAnimation(true);
    car.engineControlls->NitroOn();
    Step(2);
    EXPECT_EQ(skeleton.animationName(), "driving normal"); // the vehicle game plays its own
}

TEST_F(CarTest, NightModeSwitchesTheHeadLight) {
    auto& sky = SceneObject::Create("Sky");
    // Created before the car, so that the car can find it and subscribe during its own creation.
    auto& night = sky.AddComponent<NightModeController>();
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    ASSERT_TRUE(car.light);
    EXPECT_FALSE(car.light->object().activeSelf());
    EXPECT_EQ(car._nightModeController.get(), &night);
    night.ChangeMode();
    EXPECT_TRUE(car.light->object().activeSelf());
    Step(1);
    night.ChangeMode();
    EXPECT_FALSE(car.light->object().activeSelf());
    // A destroyed car no longer listens.
    std::size_t listeners = night.ModeChanged.Count();
    Destroy(car.object());
    Step(1);
    EXPECT_EQ(night.ModeChanged.Count(), listeners - 1);
    // Would call into the destroyed car if its subscription were still there.
    night.ChangeMode();
}

TEST_F(CarTest, EffectZonesAreHandedTheCar) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    // The box reaches from the road up to height 2, so a car on the road has to pass through it.
    // The tag and the effect component are set separately, because the car reacts to the tag first
    // and then looks for the effect.
    auto zone = [](const std::string& name, float x, bool effect) -> SceneObject& {
        auto& o = SceneObject::Create(name);
        o.tag = "effect";
        o.transform().SetPosition({x, 1, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2};
        if (effect) o.AddComponent<Puddle>();
        return o;
    };
    SceneObject& puddle = zone("puddle", 12, true);
    SceneObject& plain = zone("plain", 30, false);
    plain.tag = "Untagged";
    SceneObject& bare = zone("bare", 80, false);
    // At about 17 units a second the car is at most near 26 here: past the puddle at 12 and short
    // of the next zone at 30. The later waits are chosen the same way, with the last zone at 80.
    StepSeconds(1.5f);
    EXPECT_EQ(puddle.GetComponent<Puddle>()->calls, 1);
    // The cast to the interface is needed because a class with two bases holds them at different
    // addresses.
    EXPECT_EQ(car.effector.get(), static_cast<IEffect*>(puddle.GetComponent<Puddle>()));
    StepSeconds(1.0f); // past the untagged zone: nothing changes
    EXPECT_GT(car.transform().position().x, 32.0f);
    // effector is the last zone met, not the one the car is in: it stays set long after the car
    // has left the puddle.
    EXPECT_TRUE(car.effector);
    StepSeconds(2.5f); // an "effect" zone without an effect clears it
    EXPECT_GT(car.transform().position().x, bare.transform().position().x);
    EXPECT_FALSE(car.effector);
}

// A control panel stand-in.
struct Panel : Component, IControlls {
    // Handed out by ui(), and null until a test sets it.
    Transform* screen = nullptr;
    std::vector<Transform*> cars;
    int carLists = 0;
    Transform* ui() const override { return screen; }
    // Keeps the calls instead of just the last car, so a repeated wiring shows up as a second
    // entry.
    void SetCar(Transform* car) override { cars.push_back(car); }
    void SetCar(const std::vector<Ref<CarBaseController>>&) override { ++carLists; }
};

TEST_F(CarTest, InitSceneWiresTheCarOnceAndRefreshesTheRest) {
    CarBaseController& car = SpawnCar({0, 0, 0});
    auto& runner = SceneObject::Create("MainCamera");
    SceneData data;
    data.CameraFollower = runner.AddComponent<CameraFollowController>();
    data.sceneController = runner.AddComponent<SceneController>();
    auto& panel = runner.AddComponent<Panel>();
    panel.screen = &SceneObject::Create("Controls").transform();
    data.controllsGameObject = runner;
    // Looks up the panel on controllsGameObject, so the panel component has to be there and the
    // field set before this call.
    data.InitControlls();
    ASSERT_EQ(data.controlls.get(), static_cast<IControlls*>(&panel));
    auto& roadObject = SceneObject::Create("Road");
    data.indefeniteController = roadObject.AddComponent<IndefeniteController>();
    auto& wash = SceneObject::Create("Washing");
    data.washingController = wash.AddComponent<WashingController>();
    data.spreyController = wash.AddComponent<SpreyController>();
    data.carTuning = SceneObject::Create("CarTuning").AddComponent<CarTuning>();
    data.gameSoundController = SceneObject::Create("Sounds").AddComponent<SoundPlayer>();
    data.cars = {car};

    car.InitScene(data, {});
    EXPECT_TRUE(car.isSceneInited);
    // The camera gets two different targets: the car itself as the main one, and the car's focus
    // point as the one to follow.
    EXPECT_EQ(data.CameraFollower->mainTarget.get(), &car.transform());
    EXPECT_EQ(data.CameraFollower->tartget.get(), car.objectiveFocusPoint.get());
    EXPECT_EQ(panel.cars, std::vector<Transform*>{&car.transform()});
    EXPECT_EQ(panel.carLists, 1);
    EXPECT_EQ(data.sceneController->carController(), &car);
    EXPECT_EQ(data.indefeniteController->Car(), &car.transform());
    EXPECT_EQ(car.GameSound.get(), data.gameSoundController.get());
    EXPECT_EQ(data.spreyController->carController.get(), &car);
    // The spray controller receives the panel's UI root, not the panel.
    EXPECT_EQ(data.spreyController->carConvasControls.get(), panel.screen);
    EXPECT_EQ(data.spreyController->cameraFollow.get(), data.CameraFollower.get());
    EXPECT_EQ(data.washingController->car.get(), &car);
    EXPECT_EQ(data.washingController->spreyController.get(), data.spreyController.get());
    EXPECT_EQ(data.carTuning->indefeniteController.get(), data.indefeniteController.get());
    EXPECT_EQ(data.carTuning->cameraFollow.get(), data.CameraFollower.get());

    // A second call refreshes the tuning and sound only.
    data.gameSoundController = SceneObject::Create("OtherSounds").AddComponent<SoundPlayer>();
    data.carTuning = SceneObject::Create("OtherTuning").AddComponent<CarTuning>();
    car.InitScene(data, {});
    // The panel still has its single entry, so the second call did not wire the car again.
    EXPECT_EQ(panel.cars.size(), 1u);
    EXPECT_EQ(car.GameSound.get(), data.gameSoundController.get());
    EXPECT_EQ(car.tuning.get(), data.carTuning.get());
}

TEST_F(CarTest, HornBrakesAndTheDriveOutOfView) {
    FlatRoad();
    CarBaseController& car = SpawnCar({0, kRest, 0});
    // Two presses without a step between them, so the second falls within the first one's sound.
    car.Horn();
    car.Horn();
    int horns = 0;
    for (auto& l : logs())
        horns += l == "Horn";
    EXPECT_EQ(horns, 1); // the second press came while it sounded
    EXPECT_TRUE(car.hornBehaviour->inProcess());
    StepSeconds(0.15f);
    EXPECT_FALSE(car.hornBehaviour->inProcess());

    auto& cam = SceneObject::Create("Camera");
    // The tag is what makes this the main camera, and with it the view the car has to leave.
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 5;
    auto out = car.StartRoutine(car.IEGoOutOfCamera());
    // The motor has to stay on while the car is still in view, and goes off only when the routine
    // ends.
    StepSeconds(0.2f);
    EXPECT_TRUE(car.motor());
    while (out.Running())
        Step(1);
    EXPECT_FALSE(car.motor());
    EXPECT_GE(car.transform().position().x, 15.0f);

    // The diagnostic key brakes and logs the speed until it is gone.
    car.engineControlls->TurnOn();
    StepSeconds(1);
    Input::Get().PressKey("K");
    Step(2);
    Input::Get().ReleaseKey("K");
    EXPECT_FALSE(car.motor());
    EXPECT_TRUE(Logged("Speed :"));

    // Deactivating makes the body static and hides its picture, while the car object itself stays
    // usable for the call that brings it back.
    car.CarActivate(false);
    EXPECT_EQ(car.rigidbody()->type(), BodyType::Static);
    EXPECT_FALSE(car.body()->object().activeSelf());
    car.CarActivate(true);
    EXPECT_EQ(car.rigidbody()->type(), BodyType::Dynamic);
}

} // namespace
