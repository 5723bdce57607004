// The construction games' vehicles on the test road: the tractor on its wheel joints with its
// tilt held, the minibus whose engine sounds without a skeleton, and their panels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "driving/car/CarSound.h"
#include "driving/car/ClutchBehaviour.h"
#include "driving/car/ObjectiveFocuseBehavior.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/construction/ConstructionControlls.h"
#include "missions/construction/MiniBusController.h"
#include "missions/construction/TractorController.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Body.h"
#include "tests/missions/PhysicsCarFixture.h"

namespace {

using host::SceneObject;
using host::Vector3;

class ConstructionTest : public vroomtest::PhysicsTruckTest {
protected:
    using Dress = std::function<void(SceneObject&, CarBaseController&)>;

    void SetUp() override {
        PhysicsTruckTest::SetUp();
        CarSound::playEffect() = [this](int index) -> std::optional<float> {
            if (index == 4) ++horns;
            return std::nullopt;
        };
    }

    // A tractor with a motor on its big back wheel, built on the shipped car steps; `dress`
    // changes the template after them.
    TractorController& MakeTractor(bool controls = false, bool tuning = false, Dress dress = {}) {
        content::CarLook look = TruckLook({true, false}, {1.1f, 0.7f});
        look.tuning = tuning;
        const std::string path = Register(look, [look, dress](SceneObject& root, content::CarParts& parts) {
            auto& car = content::AddPhysicsCar<TractorController>(root, parts, look);
            if (dress) dress(root, car);
        });
        auto& car = PlaceVehicle<TractorController>(path, controls);
        StepSeconds(0.5f); // on its wheels
        return car;
    }

    // A minibus on sprite wheels, as the road cars are.
    MiniBusController& MakeMiniBus(bool controls = false, bool tuning = false, Dress dress = {}) {
        content::CarLook look = TruckLook({}, {});
        look.tuning = tuning;
        const std::string path = Register(look, [dress](SceneObject& root, content::CarParts& parts) {
            auto& car = content::AddCar<MiniBusController>(root, parts);
            if (dress) dress(root, car);
        });
        return PlaceVehicle<MiniBusController>(path, controls);
    }

    std::string Register(const content::CarLook& look,
                         std::function<void(SceneObject&, content::CarParts&)> add) {
        const std::string path = "ConstructionTest/Car " + std::to_string(made_++);
        host().assets().RegisterTemplate(path, [look, add](SceneObject& root) {
            content::CarParts parts = content::BeginCar(root, look);
            content::FinishCar(root, look, parts);
            add(root, parts);
        });
        return path;
    }

    // Steps frames until the car's next physics step has run; `during` sees the car at its end.
    void OnePhysicsStep(CarBaseController& car, const std::function<void()>& during) {
        int steps = 0;
        auto token = car.OnFixedUpdate.Add([&] {
            if (steps++ == 0) during();
        });
        ASSERT_TRUE(StepUntil([&] { return steps > 0; }, Frames{5}));
        car.OnFixedUpdate.Remove(token);
    }

    // Whether a log line since line `from` holds `part`.
    bool LoggedSince(std::size_t from, const std::string& part) const {
        for (std::size_t i = from; i < logs().size(); ++i)
            if (logs()[i].find(part) != std::string::npos) return true;
        return false;
    }

    int horns = 0;

private:
    int made_ = 0;
};

// The right axis keeps its x and z while its y is pulled back to the limit, then normalised.
TEST_F(ConstructionTest, ATractorTippedPastTheLimitIsTurnedBackInTheNextPhysicsStep) {
    struct Case {
        Vector3 right;
        Vector3 expected;
    };
    const float x7 = std::sqrt(1 - 0.7f * 0.7f), x4 = std::sqrt(1 - 0.4f * 0.4f);
    const Case cases[] = {
        {{x7, 0.7f, 0}, {0.819f, 0.574f, 0}},   // nose up
        {{x7, -0.7f, 0}, {0.819f, -0.574f, 0}}, // nose down, mirrored
        {{-x7, 0.7f, 0}, {-0.819f, 0.574f, 0}}, // turned round
        {{x4, 0.4f, 0}, {x4, 0.4f, 0}},         // within the limit: left alone
        {{0.866f, 0.5f, 0}, {0.866f, 0.5f, 0}}, // on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right.x << ", " << c.right.y);
        Vector3 pure = TractorController::ClampedRight(c.right);
        EXPECT_NEAR(pure.x, c.expected.x, 2e-3f);
        EXPECT_NEAR(pure.y, c.expected.y, 2e-3f);
    }

    auto& tractor = MakeTractor();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right.x << ", " << c.right.y);
        // High above the road, where nothing but the clamp turns it in one step.
        tractor.transform().SetPosition({tractor.transform().position().x, 40, 0});
        SetRightAxis(tractor.transform(), c.right);
        tractor.rigidbody()->SetAngularVelocity(0);
        std::optional<Vector3> atBaseStep;
        OnePhysicsStep(tractor, [&] { atBaseStep = tractor.transform().right(); });
        // The base car's step ran after the clamp, and the body kept the written turn.
        ASSERT_TRUE(atBaseStep);
        EXPECT_NEAR(atBaseStep->x, c.expected.x, 2e-3f);
        EXPECT_NEAR(atBaseStep->y, c.expected.y, 2e-3f);
        EXPECT_NEAR(tractor.transform().right().y, c.expected.y, 1e-2f);
    }
}

TEST_F(ConstructionTest, TheTractorIsCreatedWithItsSpeedsNoFocusShiftAndItsCentreOfMass) {
    struct Case {
        const char* name;
        Dress dress;
        host::Vector2 centreOfMass;
    };
    const Case cases[] = {
        {"centre",
         [](SceneObject& root, CarBaseController&) {
             root.transform().FindChild("Center")->SetLocalPosition({0.4f, 1.2f, 0});
         },
         {0.4f, 1.2f}},
        {"no centre", [](SceneObject&, CarBaseController& car) { car.center = nullptr; }, {-0.5f, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& tractor = MakeTractor(false, false, c.dress);
        EXPECT_FLOAT_EQ(tractor.config.speed, 300);
        EXPECT_FLOAT_EQ(tractor.config.nitroSpeed, 650);
        host::Vector2 com = tractor.rigidbody()->centerOfMass();
        EXPECT_NEAR(com.x, c.centreOfMass.x, 1e-4f);
        EXPECT_NEAR(com.y, c.centreOfMass.y, 1e-4f);
        int focuses = 0;
        for (auto& b : tractor.behaviours) {
            EXPECT_EQ(dynamic_cast<ClutchBehaviour*>(b.get()), nullptr); // the wheels drive it
            if (auto* focus = dynamic_cast<ObjectiveFocuseBehavior*>(b.get())) {
                ++focuses;
                EXPECT_EQ(focus->nitroFocusDistance, 0);
                EXPECT_EQ(focus->normalFocusDistance, 0);
            }
        }
        EXPECT_EQ(focuses, 1);
        host::Destroy(tractor.object());
        Step(1);
    }
}

TEST_F(ConstructionTest, TheTractorsMotorTurnsOnlyItsDrivenWheelAndCarriesItAlongTheRoad) {
    auto& tractor = MakeTractor();
    ASSERT_EQ(tractor.wheelColliders.size(), 2u);
    const float start = tractor.transform().position().x;
    StepSeconds(4);
    EXPECT_FLOAT_EQ(tractor.wheelColliders[0]->motor.speed, 300);
    EXPECT_TRUE(tractor.wheelColliders[0]->useMotor);
    EXPECT_FALSE(tractor.wheelColliders[1]->useMotor);
    // 300 degrees a second on a radius of 1.1 rolls about 5.8 units a second.
    EXPECT_GT(tractor.transform().position().x - start, 12);
    EXPECT_GT(tractor.transform().up().y, 0.85f); // upright
    tractor.MotorTurn(true);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(tractor.wheelColliders[0]->motor.speed, 650);
}

// The state system of the minibus has no animation player, so a skeleton on the car is never
// played, while the engine's pitch follows the speed and the nitro.
TEST_F(ConstructionTest, TheMiniBusSoundsItsEngineAndNeverAnimatesABody) {
    host::Ref<host::Skeleton> skeleton;
    auto& bus = MakeMiniBus(false, false, [](SceneObject& root, CarBaseController& car) {
        auto& body = *root.transform().FindChild("Body");
        auto& s = body.object().AddComponent<host::Skeleton>();
        auto data = std::make_shared<host::SkeletonData>();
        data->name = "bus";
        for (const char* name : {"driving normal", "driving fast", "Start driving", "Braking", "stoped"})
            data->animations.push_back({name, 0.5f});
        s.data = data;
        car._carSkeleton = s;
    });
    skeleton = bus._carSkeleton;
    ASSERT_TRUE(skeleton);
    ASSERT_TRUE(bus._stateSystem);
    EXPECT_TRUE(bus._stateSystem->noAnimationState);
    EXPECT_EQ(bus._stateSystem->_skeletonAnimator, nullptr);
    int nitros = 0;
    bus.OnNitro.Add([&] { ++nitros; });

    StepSeconds(2);
    const float cruise = bus.audioSource()->pitch;
    EXPECT_GT(cruise, 0.5f);
    EXPECT_EQ(bus._stateSystem->currentState, CarState::acselerate);
    bus.MotorTurn(true);
    StepSeconds(2);
    EXPECT_GT(bus.audioSource()->pitch, cruise + 0.05f);
    EXPECT_EQ(bus._stateSystem->currentState, CarState::nitroAcselerate);
    EXPECT_EQ(nitros, 1);
    bus.MotorTurn(false);
    StepSeconds(1);
    EXPECT_EQ(skeleton->animationName(), "");
    EXPECT_GT(bus.transform().position().x, 3); // it drives as a road car
}

// The two panels side by side: what each operation does on a car that drives, and with none.
TEST_F(ConstructionTest, ThePanelsHornTuneAndRefuseWhatTheVehiclesLack) {
    struct Panel {
        const char* name;
        std::function<IControllProvider&()> add; // on the camera, before the car
        std::function<CarBaseController&()> car;
        bool danceThrows;
    };
    const Panel panels[] = {
        {"tractor", [&]() -> IControllProvider& { return camera->AddComponent<TractorControlls>(); },
         [&]() -> CarBaseController& { return MakeTractor(true, true); }, true},
        {"minibus", [&]() -> IControllProvider& { return camera->AddComponent<MiniBusControls>(); },
         [&]() -> CarBaseController& { return MakeMiniBus(true, true); }, false},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        const std::size_t from = logs().size();
        horns = 0;
        IControllProvider& panel = p.add();
        // With no car yet the horn stays quiet and the garage is not asked.
        panel.Signal();
        panel.Tuning();
        EXPECT_EQ(horns, 0);
        EXPECT_FALSE(LoggedSince(from, "CarTuningRuntime"));

        CarBaseController& car = p.car();
        StepSeconds(0.5f);
        panel.Signal();
        EXPECT_EQ(horns, 1);
        EXPECT_NO_THROW(panel.Siren());
        EXPECT_EQ(horns, 1);
        if (p.danceThrows)
            EXPECT_THROW(panel.Dance(), NotImplementedOperation);
        else
            EXPECT_NO_THROW(panel.Dance());
        EXPECT_THROW(panel.Wash(), NotImplementedOperation);

        // A busy car is not sent; a free one reaches the garage entry, which finds no garage here.
        car.Jump();
        ASSERT_TRUE(car.inProcess());
        panel.Tuning();
        EXPECT_FALSE(LoggedSince(from, "CarTuningRuntime"));
        ASSERT_TRUE(
            StepUntil([&] { return !car.inProcess() && !car.JumpBehaviour()->injumpAniamtion; }, Seconds{5}));
        panel.Tuning();
        EXPECT_TRUE(LoggedSince(from, "CarTuningRuntime: no tuning garage"));
        EXPECT_FALSE(car.InGarage);

        host::Destroy(car.object());
        host::Destroy(*dynamic_cast<host::Component*>(&panel));
        Step(2);
    }
}

} // namespace

namespace {

// Measures how physics trucks deal with the road's barrier, a solid 1.2 block: climbing it on
// their wheels, or jumping it.
class BarrierTest : public ConstructionTest {
protected:
    TractorController& Truck(std::vector<bool> motors, const std::vector<float>& radii) {
        auto& car = MakeTruck<TractorController>(std::move(motors), radii);
        StepSeconds(0.5f);
        return car;
    }
    void PlaceBarrier(float x) {
        SceneObject& barrier = host::Instantiate(*host().assets().LoadTemplate("Driving/Barier"));
        barrier.transform().SetPosition({x, RoadY(x).value_or(0) + 0.6f, 0});
    }
};

// Only big wheels climb the block: a truck with a small front wheel stands at it, in the jump
// zone, until the player jumps; from a run-up or from standing, the jump clears it and the
// truck lands upright on its wheels.
TEST_F(BarrierTest, BigWheelsClimbABarrierAndAJumpClearsItFromARunUpOrFromStanding) {
    struct Case {
        const char* name;
        std::vector<bool> motors;
        std::vector<float> radii;
        enum { Climb, RunUp, Standing } how;
    };
    const std::vector<float> tracked{0.385f, 0.385f, 0.385f, 0.385f};
    const Case cases[] = {
        {"r1.0 climbs", {true, true}, {1.0f, 1.0f}, Case::Climb},
        {"tractor, run-up", {true, false}, {1.12f, 0.63f}, Case::RunUp},
        {"tracked, run-up", {true, true, true, true}, tracked, Case::RunUp},
        {"tractor, standing", {true, false}, {1.12f, 0.63f}, Case::Standing},
        {"tracked, standing", {true, true, true, true}, tracked, Case::Standing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& car = Truck(c.motors, c.radii);
        const float x0 = car.transform().position().x, past = x0 + 12;
        PlaceBarrier(x0 + 8);
        auto beyond = [&] { return car.transform().position().x > past; };
        if (c.how == Case::RunUp) {
            ASSERT_TRUE(DriveUntil([&] { return car.transform().position().x > x0 + 3; }, 5));
            car.Jump();
        } else if (c.how == Case::Standing) {
            StepSeconds(8);
            ASSERT_FALSE(beyond()); // the small front wheel cannot climb it
            ASSERT_FALSE(car.inProcess());
            car.Jump();
        }
        EXPECT_TRUE(DriveUntil(beyond, 8));
        StepSeconds(1.5f);
        EXPECT_GT(car.transform().up().y, 0.9f);
        for (std::size_t i = 0; i < car.wheelColliders.size(); ++i) {
            Vector3 at = car.transform().InverseTransformPoint(car.wheelColliders[i]->transform().position());
            EXPECT_NEAR(at.y, c.radii[i], 0.15f) << i;
        }
        host::Destroy(car.object());
        Step(1);
    }
}

} // namespace
