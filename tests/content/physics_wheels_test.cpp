#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/parking/PhisicsCarBase.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Renderer.h"
#include "tests/missions/PhysicsCarFixture.h"
#include "workshop/tuning/CarDesign.h"

namespace {

using host::Transform;

class PhysicsWheelsTest : public vroomtest::PhysicsTruckTest {
protected:
    static Transform* WheelsOf(PhisicsCarBase& car) { return car.transform().FindChild("Wheels"); }
};

// The children of "Wheels" go back, front, then the middle ones from the back, while the
// joints (and so the motor flags and the dust) keep the look's spot order.
TEST_F(PhysicsWheelsTest, EachDrawnSpotBecomesAJointWheelInTheTyreTabsOrder) {
    struct Case {
        std::vector<bool> motors;
        std::vector<float> radii;
        std::vector<std::string> names; // per spot
    };
    const Case cases[] = {
        {{true, false}, {1.1f, 0.6f}, {"WheelBack", "WheelFront"}},
        {{false, true, true}, {0.7f, 0.8f, 0.9f}, {"WheelBack", "Wheel 2", "WheelFront"}},
        {{true, true, true, true},
         {0.4f, 0.4f, 0.4f, 0.4f},
         {"WheelBack", "Wheel 2", "Wheel 3", "WheelFront"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        auto& car = MakeTruck<PhisicsCarBase>(c.motors, c.radii);
        Transform* wheels = WheelsOf(car);
        ASSERT_NE(wheels, nullptr);
        ASSERT_EQ(wheels->children().size(), c.radii.size());
        ASSERT_EQ(car.wheelColliders.size(), c.radii.size());
        ASSERT_EQ(car.particle.size(), c.radii.size());
        EXPECT_TRUE(car.wheels.empty()); // no sprite wheels to turn by hand
        EXPECT_EQ(wheels->children()[0]->object().name, "WheelBack");
        EXPECT_EQ(wheels->children()[1]->object().name, "WheelFront");
        for (std::size_t i = 0; i < c.radii.size(); ++i) {
            host::WheelJoint& joint = *car.wheelColliders[i];
            host::SceneObject& wheel = joint.object();
            EXPECT_EQ(wheel.name, c.names[i]) << i;
            EXPECT_EQ(joint.useMotor, c.motors[i]) << i;
            EXPECT_EQ(joint.connectedBody.get(), car.rigidbody());
            EXPECT_EQ(joint.attachedBody(), wheel.GetComponent<host::Body>());
            // The circle scales to the drawn radius.
            auto* circle = wheel.GetComponent<host::CircleCollider>();
            ASSERT_NE(circle, nullptr);
            EXPECT_NEAR(circle->radius * wheel.transform().lossyScale().x, c.radii[i], 1e-3f) << i;
            ASSERT_NE(wheel.GetComponent<host::SpriteRenderer>(), nullptr);
            // Its dust rises at its foot.
            host::Vector3 foot = car.particle[i]->transform().position();
            EXPECT_NEAR(foot.x, wheel.transform().position().x, 1e-3f) << i;
            EXPECT_FALSE(car.particle[i]->playOnStart);
        }
        host::Destroy(car.object());
        Step(1);
    }
}

TEST_F(PhysicsWheelsTest, TheMotorsDriveTheTruckForwardOnItsWheelsOnTheirAxles) {
    auto& car = MakeTruck<PhisicsCarBase>({true, true}, {1.1f, 1.1f}, {12, 1.5f});
    car.config = CarConfig(200, 500); // the base's stock speed barely creeps
    Transform* back = WheelsOf(car)->children()[0];
    Transform* front = WheelsOf(car)->children()[1];
    const host::Vector3 backSpot = back->localPosition(), frontSpot = front->localPosition();
    const float start = car.transform().position().x;
    StepSeconds(4);
    // 200 degrees per second on a radius of 1.1 rolls 3.8 units a second.
    EXPECT_GT(car.transform().position().x - start, 10);
    for (auto* wheel : {back, front}) {
        // On the road under it, and near the spot it hangs from (the spring gives a little).
        std::optional<float> road = RoadY(wheel->position().x);
        ASSERT_TRUE(road);
        EXPECT_NEAR(wheel->position().y - 1.1f, *road, 0.15f);
        host::Vector3 spot = wheel == back ? backSpot : frontSpot;
        host::Vector3 local = car.transform().InverseTransformPoint(wheel->position());
        EXPECT_NEAR(local.x, spot.x, 0.1f);
        EXPECT_NEAR(local.y, spot.y, 0.2f);
    }
    EXPECT_LT(std::abs(car.transform().up().x), 0.5f); // upright
}

TEST_F(PhysicsWheelsTest, TheTyreTabDressesTheRearmostAndTheFrontmostWheel) {
    auto& car = MakeTruck<PhisicsCarBase>({true, false, true}, {0.6f, 0.6f, 0.6f});
    Transform* wheels = WheelsOf(car);
    auto sprite = [&](std::size_t i) {
        return wheels->children()[i]->object().GetComponent<host::SpriteRenderer>();
    };
    const host::Sprite stock = sprite(2)->sprite;
    const host::Sprite tyreA = content::art::Pictured("tyre a", "wheel", {1, 1}, {1, 0, 0, 1});
    const host::Sprite tyreB = content::art::Pictured("tyre b", "wheel", {1, 1}, {0, 0, 1, 1});
    CarDesign design(car);
    design.SetCurrentState({tyreA, tyreB}, design.startState.carBody);
    EXPECT_EQ(sprite(0)->sprite, tyreA);
    EXPECT_EQ(sprite(1)->sprite, tyreB);
    EXPECT_EQ(sprite(2)->sprite, stock); // the tab has two tyres
}

} // namespace
