/*
 * Parks and restores cars through CarDrivingSwitcher and works the horn, the signal and the wheel
 * motors, checking the state each leaves behind. The road tests take their car and its follow from
 * BuildScene; a parking is EnableCarDriving(false, ...), undone later by a call with true on the
 * same switcher. Sound goes through the replaceable function CarSound::playEffect, which the horn
 * and signal tests set before they act, so that the clip's length is theirs to choose. The
 * wheel-joint car is put together by hand and needs no road.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "driving/car/CarSound.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "driving/parking/PhisicsCarBase.h"
#include "driving/parking/SignalBehaviour.h"
#include "missions/train/TrainCarController.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/WheelJoint.h"
#include "tests/driving/RoadItemsScene.h"

using host::SceneObject;
using host::Vector3;

namespace {

class ParkingTest : public vroomtest::RoadItemsTest {
protected:
    // The horn clip: `length` seconds, or none.
    void HornClip(std::optional<float> length) {
        // Only effect 4 is answered, with the clip's length; another index gets nullopt, as if it
        // had no clip. A play counts just when a clip exists, so a horn without one leaves plays
        // at 0 however often it is asked for.
        CarSound::playEffect() = [this, length](int index) -> std::optional<float> {
            if (index == 4 && length) ++plays;
            return index == 4 ? length : std::nullopt;
        };
    }
    // Returns the signed change in x, so a car rolling backwards gives a negative number.
    float DriveFor(float seconds) {
        float x = car->transform().position().x;
        StepSeconds(seconds);
        return car->transform().position().x - x;
    }
    int plays = 0;
};

TEST_F(ParkingTest, AParkedCarStandsStillAndDrivesAgainAfterRestoring) {
    BuildScene();
    SceneObject& garage = SceneObject::Create("Garage");
    auto& host = garage.AddComponent<vroomtest::TestControlls>(); // any host component
    StepSeconds(1);
    struct Case {
        float parkedFor; // a restore within 1 s must not be caught by the park's late freeze
    };
    // Both rounds use the same car, so the 0.3 s round starts from what the 2 s round restored.
    // Its late freeze, due at 1 s, would fall 0.7 s into the drive that follows and keep it from
    // covering 20 units.
    for (Case c : {Case{2.0f}, Case{0.3f}}) {
        SCOPED_TRACE(c.parkedFor);
        CarDrivingSwitcher switcher(*car, follow, {}, host);
        switcher.EnableCarDriving(false, false);
        EXPECT_TRUE(car->InGarage);
        // The body, the car, its collider and the camera must all be stopped when the call
        // returns, before a step has run.
        EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Static);
        EXPECT_FALSE(car->enabled());
        EXPECT_FALSE(car->collider()->enabled());
        EXPECT_FALSE(follow->update);
        EXPECT_NEAR(DriveFor(c.parkedFor), 0, 1e-3f);
        switcher.EnableCarDriving(true, false);
        EXPECT_FALSE(car->InGarage);
        EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Dynamic);
        EXPECT_TRUE(car->enabled());
        EXPECT_TRUE(follow->update);
        EXPECT_GT(DriveFor(3), 20);
        EXPECT_FLOAT_EQ(car->_carSkeleton->timeScale, 1);
        EXPECT_TRUE(car->clutch->turnOn);
    }
}

TEST_F(ParkingTest, ParkingTwiceKeepsAHiddenFakeBodyHidden) {
    BuildScene();
    SceneObject& fake = SceneObject::Create("Fake", &car->transform());
    car->fakeBody = &fake.AddComponent<host::SpriteRenderer>();
    fake.SetActive(false);
    CarDrivingSwitcher switcher(*car, follow, {}, *car);
    // With true as the second argument the fake stands in for the car's own body while parked. The
    // second round shows that the first left nothing behind: a switcher that took the shown fake
    // for its normal state would leave it shown after restoring.
    for (int i = 0; i < 2; ++i) {
        switcher.EnableCarDriving(false, true);
        EXPECT_TRUE(fake.activeSelf());
        EXPECT_FALSE(car->body()->object().activeSelf());
        switcher.EnableCarDriving(true, true);
        EXPECT_FALSE(fake.activeSelf());
        EXPECT_TRUE(car->body()->object().activeSelf());
    }
}

TEST_F(ParkingTest, AParkedTrainShowsTheBodiesOfItsEngineAndWagons) {
    SceneObject& engine = SceneObject::Create("Train");
    SceneObject& wagon = SceneObject::Create("Wagon");
    std::vector<SceneObject*> bodies, riders;
    // Each part starts as it looks on the move, body hidden and riders shown. Index 0 is the
    // engine and 1 the wagon in the checks below.
    for (SceneObject* part : {&engine, &wagon}) {
        SceneObject& b = SceneObject::Create("BodyTrain", &part->transform());
        b.SetActive(false);
        bodies.push_back(&b);
        riders.push_back(&SceneObject::Create("Charecters", &part->transform()));
    }
    auto& train = engine.AddComponent<TrainCarController>();
    train.vagons = {wagon.transform()};
    Step(1);
    // Only the two parts' transforms are handed over, so the switcher has to reach the BodyTrain
    // and Charecters objects as their children. No camera follows this train, hence the null.
    CarDrivingSwitcher switcher(train, nullptr, {engine.transform(), wagon.transform()}, train);
    switcher.EnableCarDriving(false, false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(bodies[i]->activeSelf()) << i;
        EXPECT_FALSE(riders[i]->activeSelf()) << i;
    }
    switcher.EnableCarDriving(true, false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(bodies[i]->activeSelf()) << i;
        EXPECT_TRUE(riders[i]->activeSelf()) << i;
    }
}

TEST_F(ParkingTest, TheHornSoundsOncePerClip) {
    BuildScene();
    struct Case {
        std::optional<float> clip;
        float busyFor;
    };
    // The horn must still be busy 0.05 s before busyFor and free 0.05 s after it. The 0.5 s clip
    // is thus checked at 0.5 and 0.6 s, and no clip at 0.05 and 0.15 s: even a silent horn is busy
    // for a moment.
    for (Case c : {Case{0.5f, 0.55f}, Case{std::nullopt, 0.1f}}) {
        HornClip(c.clip);
        plays = 0;
        car->Horn();
        EXPECT_TRUE(car->hornBehaviour->inProcess());
        car->Horn(); // while it sounds
        StepSeconds(c.busyFor - 0.05f);
        EXPECT_TRUE(car->hornBehaviour->inProcess());
        StepSeconds(0.1f);
        EXPECT_FALSE(car->hornBehaviour->inProcess());
        car->Horn();
        // The call made while the horn was busy is dropped, so with a clip the first and third
        // calls play, which makes 2.
        EXPECT_EQ(plays, c.clip ? 2 : 0);
        // Lets the third horn run out, or the next round would begin with a busy one.
        StepSeconds(c.busyFor + 0.1f);
    }
}

TEST_F(ParkingTest, TheSignalFiresItsTriggerAlsoWithoutAClip) {
    BuildScene();
    auto& animator = car->object().AddComponent<host::SpriteAnimator>();
    for (std::optional<float> clip : {std::optional<float>{}, std::optional<float>{0.4f}}) {
        HornClip(clip);
        // The trigger from the round before is still set, and would let the check pass without a
        // new signal.
        animator.ResetTrigger("signal");
        SignalBehaviour signal(*car, &animator);
        signal.Signal();
        EXPECT_TRUE(animator.IsTriggerSet("signal"));
        EXPECT_EQ(signal.playingSignal(), bool(clip)); // without a clip it is never busy
    }
}

// A car on wheel-joint motors, in the air.
class PhysicsCarTest : public vroomtest::DrivingTest {
protected:
    // Builds the truck inactive and wakes it once its body, wheels and settings are in place, so
    // that its start-up finds the full lists. Joints, splashes and wheelsActiveMonor share an
    // index: 0 is the wheel at x = -1.5, with a motor, and 1 the wheel at 1.5, without.
    PhisicsCarBase& BuildPhysicsCar() {
        SceneObject& root = SceneObject::Create("Truck");
        root.SetActive(false);
        root.transform().SetPosition({0, 30, 0});
        auto& body = root.AddComponent<host::Body>();
        root.AddComponent<host::BoxCollider>().size = {4, 1};
        auto& truck = root.AddComponent<PhisicsCarBase>();
        truck._rigidbody = body;
        for (float x : {-1.5f, 1.5f}) {
            SceneObject& w = SceneObject::Create("Wheel", &root.transform());
            w.transform().SetLocalPosition({x, -1, 0});
            w.AddComponent<host::Body>();
            w.AddComponent<host::CircleCollider>().radius = 0.5f;
            auto& joint = w.AddComponent<host::WheelJoint>();
            joint.connectedBody = body;
            truck._phisicsWheels.emplace_back(joint);
            SceneObject& p = SceneObject::Create("Splash", &root.transform());
            auto& splash = p.AddComponent<host::ParticleSystem>();
            // With this off, particles counted later come from the wheel and not from the system
            // starting itself.
            splash.playOnStart = false;
            truck.particle.emplace_back(splash);
        }
        truck.wheelsActiveMonor = {true, false};
        root.SetActive(true);
        return truck;
    }
};

TEST_F(PhysicsCarTest, WheelMotorsDriveTheCarAndASpinningWheelSplashes) {
    PhisicsCarBase& truck = BuildPhysicsCar();
    for (auto& b : truck.behaviours)
        EXPECT_EQ(dynamic_cast<ClutchBehaviour*>(b.get()), nullptr);
    ASSERT_EQ(truck.wheelColliders.size(), 2u);
    EXPECT_TRUE(truck.wheelColliders[0]->useMotor);
    EXPECT_FALSE(truck.wheelColliders[1]->useMotor);
    truck.engineControlls->TurnOff(); // motor off, not busy: it still drives
    Step(1);
    EXPECT_FLOAT_EQ(truck.wheelColliders[0]->motor.speed, truck.config.speed);
    EXPECT_FLOAT_EQ(truck.wheelColliders[0]->motor.maxTorque, 1000);
    EXPECT_EQ(truck.particle[0]->particleCount(), 10); // the wheel spins up in the air
    EXPECT_EQ(truck.particle[1]->particleCount(), 0);
    truck.NitroDown();
    Step(1);
    EXPECT_FLOAT_EQ(truck.wheelColliders[0]->motor.speed, truck.config.nitroSpeed);
    // Nitro is released first, so the 0 below is due to _update alone: the motor must be told to
    // stop, not left at its last speed.
    truck.NitroUp();
    truck._update = false;
    Step(1);
    EXPECT_FLOAT_EQ(truck.wheelColliders[0]->motor.speed, 0);
}

} // namespace
