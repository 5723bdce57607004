/*
 * Checks the steps that exchange one driven car for another on a road. The first tests take the
 * helpers singly: view edges, screen points, camera drift, bringing a car in, driving it out and
 * the busy flag. The later ones follow what must move along with the driver's seat: the road's
 * taker, the armed callback, the runner's car, the landing effects and the wash. Most run on a
 * small road built from a spec with two plain cars; the last opens a whole road game and resets
 * the level after a hand-over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Builders.h"
#include "content/roadgame/RoadGameContent.h"
#include "driving/camera/GameEffector.h"
#include "driving/car/CarBaseController.h"
#include "driving/scene/SceneController.h"
#include "driving/taking/TakeBehaviour.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/support/VehicleRoadFixture.h"
#include "workshop/Washing.h"

namespace {

// The two placing hooks do nothing, so a test can see which taker received an order without a
// place or a character acting on it.
struct TestTaker : TakeBehaviour {
    using TakeBehaviour::TakeBehaviour;
    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform*) override {}
};

// A panel that can be pointed at another car's taker, as a swap does.
struct SwapPanel : TestControlls {
    using ControllsBase<CarBaseController>::TakeCar;
};

// Builds a short road with one character and no station. The cars are spawned by each test, since
// the number and their state differ.
class VehicleSwapTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        spec.game = "SwapTest";
        spec.station = false;
        spec.charecters = {{"Kid", {0.2f, 0.7f, 0.3f, 1}}};
        // The path joins the folder, the spec's game and the character's name, so it must change
        // together with both. It is registered before the road is built from that spec.
        host().assets().RegisterTemplate("Chaercters/SwapTest/Kid", [](host::SceneObject& root) {
            content::Sprite(root, "kid", {0.8f, 1.6f}, {0.2f, 0.7f, 0.3f, 1});
        });
        BuildRoad(spec);
    }
    void TearDown() override {
        // The pause flag is static and outlives the test. It is cleared here, so a test that stops
        // early while paused does not leave the next one paused.
        SceneController::stoped() = false;
        VehicleRoadTest::TearDown();
    }

    // Spawns a car 0.3 above the road at x, or above height 0 where the road gives no height
    // there. The car gets a taker of its own, so two cars can be told apart by their takers.
    CarBaseController& CarWithTaker(float x) {
        CarBaseController& car = SpawnCar({x, RoadY(x).value_or(0) + 0.3f, 0});
        auto taker = std::make_shared<TestTaker>(car, car.transform(), car.engineControlls, car._jumpbehavior,
                                                 car.clutch, true);
        // The link goes both ways: the taker refers to its car, and the car keeps the taker in a
        // shared pointer, which the road's weak reference depends on.
        taker->carBaseController = car;
        car.takeBehaviour = taker;
        return car;
    }

    content::VehicleSceneSpec spec;
};

TEST_F(VehicleSwapTest, TheViewEdgesFollowTheScreenShape) {
    host::Camera& cam = *host::Camera::main();
    cam.transform().SetPosition({10, 0, -10});
    // No frame runs between placing the camera and reading the edges, so the follower cannot move
    // it away from x 10.
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1920, 1080}, Case{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        host::Screen::SetSize(c.width, c.height);
        // An orthographic camera's size is half its view height, so half the width is that size
        // times width over height: about 1.78 times the size at 1920x1080 and 0.56 times at
        // 1080x1920.
        float half = cam.orthographicSize * float(c.width) / float(c.height);
        EXPECT_NEAR(VehicleSwap::LeftEdge(), 10 - half, 0.01f);
        EXPECT_NEAR(VehicleSwap::RightEdge(), 10 + half, 0.01f);
    }
}

TEST_F(VehicleSwapTest, ScreenPointsLandOnTheViewsEdgesAtZeroDepth) {
    host::Camera& cam = *host::Camera::main();
    // Without a target the follower has no car to pull the camera to, so it stays where the test
    // puts it.
    follow->SetTarget(nullptr);
    cam.transform().SetPosition({10, 2, -10});
    const float w = float(host::Screen::width()), h = float(host::Screen::height());
    struct Case {
        float x, y;
        float wantX, wantY;
    };
    // Screen y grows upwards from the bottom: h / 2 lands on the camera's own height 2, h lands
    // one camera size above it and 0 one size below.
    for (Case c : {Case{0, h / 2, VehicleSwap::LeftEdge(), 2},
                   Case{w, h, VehicleSwap::RightEdge(), 2 + cam.orthographicSize},
                   Case{0, 0, VehicleSwap::LeftEdge(), 2 - cam.orthographicSize}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        host::Vector3 p = VehicleSwap::ScreenPoint(c.x, c.y);
        EXPECT_NEAR(p.x, c.wantX, 0.01f);
        EXPECT_NEAR(p.y, c.wantY, 0.01f);
        EXPECT_EQ(p.z, 0);
    }
}

// The boat, plane and train swaps drift the camera themselves, one physics step at a time.
TEST_F(VehicleSwapTest, DriftStepMovesTheCameraRightAtItsSpeedPerSecond) {
    CarBaseController& car = SpawnCar({0, 5, 0});
    follow->SetTarget(nullptr);
    const float x0 = VehicleSwap::CameraX(follow);
    // The follower is passed to the routine as a parameter, not captured. A coroutine's parameters
    // are copied into its frame, while captures live in the lambda, which is gone after this
    // statement.
    host::Ref<CameraFollowController> follower(*follow);
    host::RoutineHandle drift = car.StartRoutine([](host::Ref<CameraFollowController> f) -> host::Routine {
        for (int i = 0; i < 50; ++i) { // one second of physics steps
            VehicleSwap::DriftStep(f.get(), VehicleSwap::kTrainDrift);
            co_await host::NextPhysicsStep{};
        }
    }(follower));
    StepUntil([&] { return !drift.Running(); });
    // Fifty steps make one second, so the distance covered equals the speed itself. The depth must
    // stay at -10, as a drift is sideways only.
    EXPECT_NEAR(VehicleSwap::CameraX(follow) - x0, VehicleSwap::kTrainDrift, 0.05f);
    EXPECT_NEAR(follow->transform().position().z, -10, 1e-4f);
    VehicleSwap::DriftStep(nullptr, VehicleSwap::kPlaneEntryDrift); // no follower: nothing moves
    EXPECT_NEAR(VehicleSwap::CameraX(follow) - x0, VehicleSwap::kTrainDrift, 0.05f);
}

TEST_F(VehicleSwapTest, BringPlacesAParkedCarShownOnADynamicBody) {
    CarBaseController& car = SpawnCar({0, 5, 0});
    // Hidden and kinematic is the parked state. Bring has to undo both, or the car would stay
    // invisible or hang in the air.
    car.rigidbody()->SetType(host::BodyType::Kinematic);
    car.object().SetActive(false);
    VehicleSwap::Bring(car, {-6, 4, 0});
    EXPECT_TRUE(car.object().activeInHierarchy());
    EXPECT_EQ(car.rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_NEAR(car.transform().position().x, -6, 0.01f);
    float y = car.transform().position().y;
    StepSeconds(0.5f);
    EXPECT_LT(car.transform().position().y, y); // it falls to the road, as a driven car does
}

TEST_F(VehicleSwapTest, DriveOutEndsPastTheCameraAndAPausedFireSwapWaits) {
    CarBaseController& car = SpawnCar({0, 5, 0});
    // A kinematic car is not pulled down or driven by physics, so its distance from the camera
    // changes only when the test places it.
    car.rigidbody()->SetType(host::BodyType::Kinematic);
    follow->SetTarget(nullptr);
    float cameraX = follow->CurrentPosition().x;
    host::RoutineHandle out = car.StartRoutine(VehicleSwap::DriveOut(car, follow, VehicleSwap::kFire));
    Step(3);
    EXPECT_TRUE(out.Running());
    SceneController::stoped() = true;
    // At 21 units right of the camera the car is far enough out to end the routine, so only the
    // pause can still hold it. Clearing the flag lets it finish within two frames.
    car.transform().SetPosition({cameraX + 21, 5, 0});
    Step(3);
    EXPECT_TRUE(out.Running()) << "a paused game holds the fire swap";
    SceneController::stoped() = false;
    Step(2);
    EXPECT_FALSE(out.Running());
}

TEST_F(VehicleSwapTest, TheBusyFlagMakesTheCarBusyUntilCleared) {
    CarBaseController& car = SpawnCar({0, 5, 0});
    Step();
    VehicleSwap::Busy(car, true);
    EXPECT_TRUE(car.inProcess());
    VehicleSwap::Busy(car, false);
    EXPECT_FALSE(car.inProcess());
}

// After a swap the panel's road items go to the driven car's taker, not the hidden car's.
TEST_F(VehicleSwapTest, TheShownPanelsRoadItemsFollowTheTakenCar) {
    auto& panel = camera->AddComponent<SwapPanel>();
    CarBaseController& first = CarWithTaker(0);
    CarBaseController& second = CarWithTaker(-10);
    Step();
    panel._carController = first;
    // Showing the controls is what hands the current car's taker to the road, so the panel's car
    // has to be set first.
    panel.ShowControlls();
    EXPECT_EQ(road->takeBehaviour.lock(), first.takeBehaviour);

    panel._carController = second;
    // While the controls are shown, taking a car hands its taker to the road at once.
    panel.TakeCar(second);
    EXPECT_EQ(road->takeBehaviour.lock(), second.takeBehaviour);
    panel.PlaceIteam(RoadItemType::place); // a game mode's order: a passenger ahead
    Step(2);
    EXPECT_TRUE(second.takeBehaviour->isTaking);
    EXPECT_FALSE(first.takeBehaviour->isTaking);

    // Hidden controls register nothing; the next show does.
    panel.HideControlls();
    // The panel is hidden now, so the road keeps the second car's taker although the first was
    // taken.
    panel.TakeCar(first);
    EXPECT_EQ(road->takeBehaviour.lock(), second.takeBehaviour);
}

// The hand-over after a swap: the armed callback, the runner and the landing effects go to the
// incoming car; a swap of a car with itself changes nothing.
TEST_F(VehicleSwapTest, HandOverMovesTheArmedCallbackTheRunnerAndTheLandingEffects) {
    host::SceneObject& runnerObject = host::SceneObject::Create("Runner");
    auto& runner = runnerObject.AddComponent<SceneController>();
    runner.SetEnabled(false); // no level loop here: only its car is asked for
    auto& shake = camera->AddComponent<CameraEffectsController>();
    shake._cameraFollow = follow;
    auto& sound = camera->AddComponent<AudioGameController>();
    CarBaseController& from = CarWithTaker(0);
    CarBaseController& to = CarWithTaker(-10);
    Step();
    // All three start on the outgoing car, so finding the incoming one later can only be the work
    // of the hand-over.
    runner.InitCar(from);
    shake.InitCar(from);
    sound.InitCar(from);
    int reports = 0;
    from.AddTriggerCallBack([&](TakeIteam) { ++reports; });

    // With the same car on both sides the callback must survive. Moving it and then clearing the
    // source would lose it.
    VehicleSwap::HandOver(&runner, from, from);
    EXPECT_TRUE(from.triggerCallBack());
    EXPECT_FALSE(to.triggerCallBack());
    EXPECT_EQ(runner.carController(), &from);
    EXPECT_EQ(shake._car.get(), &from);

    VehicleSwap::HandOver(&runner, from, to);
    from.OnTriggerCall();
    EXPECT_EQ(reports, 0) << "the car that left has no callback";
    // Called twice but reported once: the callback is used up by its first call, and it moved
    // across still armed.
    to.OnTriggerCall();
    to.OnTriggerCall();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(runner.carController(), &to);
    EXPECT_EQ(shake._car.get(), &to);
    EXPECT_EQ(sound._car.get(), &to);
    // The old car's landing is raised first. In the other order the effect would already be
    // running and this check could not tell the cars apart.
    from.OnFallToGround.Raise(5);
    EXPECT_FALSE(shake.inEffect) << "a landing of the hidden car shakes nothing";
    to.OnFallToGround.Raise(5);
    EXPECT_TRUE(shake.inEffect);
}

} // namespace

#include "driving/scene/GameInitializer.h"
#include "tests/support/RoadGameFixture.h"

namespace {

class VehicleSwapResetTest : public vroomtest::RoadGameTest {};

// A level reset wires the cars again; after a hand-over the landing effects and the wash must
// stay on the car that drives, not go back to the set-up's car.
TEST_F(VehicleSwapResetTest, ALevelResetKeepsTheLandingEffectsAndTheWashOnTheHandedOverCar) {
    OpenGame(true);
    // The car must be complete, motor included, before it is copied.
    ASSERT_TRUE(StepUntil([&] { return Car() && Car()->object().activeInHierarchy() && Car()->motor(); }));
    CarBaseController& first = *Car();
    // The copy starts eight units behind the original and serves as the incoming car.
    host::SceneObject& copy = host::Instantiate(
        first.object(), first.transform().position() + host::Vector3{-8, 0, 0}, host::Quaternion::Identity());
    CarBaseController& second = *copy.GetComponent<CarBaseController>();
    Step();
    VehicleSwap::HandOver(Runner(), first, second);
    auto* initializer = host::FindComponent<GameInitializer>();
    ASSERT_TRUE(initializer);
    // Reset comes after the hand-over on purpose: it runs the wiring again, and that wiring has to
    // pick the car now driving.
    initializer->Reset();
    StepSeconds(1);
    EXPECT_EQ(Car(), &second);
    std::size_t effectors = 0;
    for (GameEffector* effector : host::FindComponents<GameEffector>()) {
        EXPECT_EQ(effector->_car.get(), &second);
        ++effectors;
    }
    // The count makes sure the loop above really checked both effectors and did not pass on an
    // empty list.
    EXPECT_EQ(effectors, 2u);
    EXPECT_EQ(host::FindComponent<WashingController>()->car.get(), &second);
}

} // namespace
