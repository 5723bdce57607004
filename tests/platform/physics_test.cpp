/*
 * Runs bodies, colliders, joints, queries and spline shapes through real frames and compares the
 * outcome with hand-worked mechanics. A case builds its objects, steps the clock, then reads
 * transforms, velocities or the contact messages that an Ear component wrote down. Frames last
 * 1/60 s unless a case says otherwise, while physics advances in steps of 0.02 s, so a frame may
 * hold no physics step at all. Code that moves a transform is picked up by the next query or step,
 * and several cases depend on that.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "platform/physics/Physics.h"
#include "platform/render/SplineShape.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// Builds the two props that most cases share: ground without a body, which stays put, and a crate
// with one, which falls. Both are placed by world position, so a crate of height 1 resting on
// ground with its top at 0 has its centre at 0.5.
class HostPhysicsTest : public vroomtest::HostTest {
protected:
    // A static box standing in the world, its top at `top`.
    BoxCollider& Ground(float top = 0, float width = 100, const std::string& name = "Ground") {
        auto& o = SceneObject::Create(name);
        // The box is 1 high and centred on its object, so the centre goes half a unit below the
        // wanted top: for 0 it sits at -0.5 and spans -1 to 0.
        o.transform().SetPosition({0, top - 0.5f, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {width, 1};
        return box;
    }
    Body& Crate(Vector2 at, Vector2 size = {1, 1}, const std::string& name = "Crate") {
        auto& o = SceneObject::Create(name);
        o.transform().SetPosition({at.x, at.y, 0});
        o.AddComponent<BoxCollider>().size = size;
        return o.AddComponent<Body>();
    }
};

// Records every contact step it hears.
struct Ear : Component {
    // Lines are a verb and the other object's name, in the order heard, so cases can check both
    // the order and the count.
    std::vector<std::string> heard;
    // Copies of the contact data, kept so that a case can examine them after the step that
    // reported them has ended.
    std::vector<Collision> collisions;
    // Makes the enter handler switch off the other collider while contacts are still being
    // reported.
    bool removeOtherOnEnter = false;
    void OnTriggerEnter(Collider& c) override {
        heard.push_back("enter " + c.object().name);
        if (removeOtherOnEnter) c.SetEnabled(false);
    }
    void OnTriggerStay(Collider& c) override { heard.push_back("stay " + c.object().name); }
    void OnTriggerExit(Collider& c) override { heard.push_back("exit " + c.object().name); }
    void OnCollisionEnter(const Collision& c) override {
        heard.push_back("hit " + c.collider->object().name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        heard.push_back("left " + c.collider->object().name);
    }
    // Matches whole lines, so "enter coin" does not count an "exit coin" or another object's name.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& h : heard)
            n += h == what;
        return n;
    }
};

TEST_F(HostPhysicsTest, DynamicBodyFallsAndRestsOnStaticCollider) {
    Ground(0);
    Body& crate = Crate({0, 5});
    EXPECT_EQ(Physics::gravity().y, -9.81f);
    // Half a second at 9.81 gives a speed of about 4.9 and a drop of about 1.2, from 5 to near
    // 3.8. The limits below leave room for the step size.
    StepSeconds(0.5f);
    // Free fall for the first half second: the transform follows the body.
    EXPECT_LT(crate.velocity().y, -3.0f);
    EXPECT_LT(crate.transform().position().y, 4.0f);
    // The fall of 4.5 units to the resting height takes just under 1 s, so these 2 s also cover
    // the settling.
    StepSeconds(2.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.velocity().y, 0.0f, 0.05f);
}

TEST_F(HostPhysicsTest, GravityScaleAndBodyTypes) {
    Body& light = Crate({0, 50}, {1, 1}, "light");
    Body& still = Crate({5, 50}, {1, 1}, "still");
    light.SetGravityScale(0.5f);
    still.SetType(BodyType::Static);
    Body& heavy = Crate({10, 50}, {1, 1}, "heavy");
    Step(30);
    // Both started together and fell for the same steps, so half the gravity must give half the
    // speed, whatever the exact number of steps.
    EXPECT_NEAR(light.velocity().y, heavy.velocity().y * 0.5f, 0.01f);
    EXPECT_EQ(still.transform().position().y, 50.0f);

    // Entering kinematic stops the body where it is; it then hangs in the air.
    heavy.SetAngularVelocity(90);
    // The spin set just before gives the change something to clear; without it the zero angular
    // velocity below would prove nothing.
    heavy.SetType(BodyType::Kinematic);
    EXPECT_EQ(heavy.velocity(), Vector2(0, 0));
    EXPECT_EQ(heavy.angularVelocity(), 0.0f);
    float y = heavy.transform().position().y;
    Step(30);
    EXPECT_EQ(heavy.transform().position().y, y);
    heavy.SetType(BodyType::Dynamic);
    Step(10);
    EXPECT_LT(heavy.transform().position().y, y);
}

TEST_F(HostPhysicsTest, CodeMovesAreTakenOverBeforeTheNextStep) {
    Ground(0);
    Body& crate = Crate({0, 3});
    Step(10);
    Vector2 v = crate.velocity();
    crate.transform().SetPosition({20, 10, 0});
    // A query sees the new place at once, before any step.
    EXPECT_EQ(Physics::OverlapPoint({20, 10}), crate.GetComponent<Collider>());
    // Three frames are 0.05 s and hold at least two physics steps, enough to show that the body
    // falls on from the new place and is not pulled back to the old one.
    Step(3);
    EXPECT_NEAR(crate.transform().position().x, 20.0f, 1e-3f);
    EXPECT_LT(crate.transform().position().y, 10.0f);
    EXPECT_LT(crate.velocity().y, v.y); // velocity kept through the move, gravity went on
}

TEST_F(HostPhysicsTest, ForcesApplyAtTheNextStepAndImpulsesAtOnce) {
    // With gravity off, only the impulse and the force can change the velocity.
    PhysicsWorld::Get().SetGravity({0, 0});
    Body& b = Crate({0, 0});
    b.SetMass(2);
    b.AddImpulse({4, 0});
    // An impulse changes velocity by itself divided by mass: 4 / 2 = 2, with no step needed.
    EXPECT_NEAR(b.velocity().x, 2.0f, 1e-4f);
    b.AddForce({0, 100});
    EXPECT_EQ(b.velocity().y, 0.0f);
    Step(2); // two frames of 1/60 s hold one physics step of 0.02 s
    // Force over mass times one step: 100 / 2 * 0.02 = 1. A second step under the same force would
    // give 2.
    EXPECT_NEAR(b.velocity().y, 100.0f / 2 * 0.02f, 1e-3f);
    Step(5);
    EXPECT_NEAR(b.velocity().y, 1.0f, 1e-3f); // the force is used up after one step
}

TEST_F(HostPhysicsTest, CentreOfMassMovesWithoutChangingTheMass) {
    Body& b = Crate({0, 0}, {2, 1});
    b.SetMass(3);
    EXPECT_NEAR(b.centerOfMass().x, 0.0f, 1e-5f);
    float inertia = b.inertia();
    b.SetCenterOfMass({0, 2});
    EXPECT_EQ(b.centerOfMass(), Vector2(0, 2));
    EXPECT_NEAR(b.mass(), 3.0f, 1e-5f);
    EXPECT_NEAR(b.inertia(), inertia, 1e-4f);
    b.transform().SetEulerAngles({0, 0, 90});
    // Nothing steps or queries here, so the turned transform has to be handed to the physics world
    // by hand before the world centre is read.
    PhysicsWorld::Get().SyncTransforms();
    // The centre of mass is kept in the body's own space, so a quarter turn takes (0, 2) to (-2,
    // 0).
    EXPECT_NEAR(b.worldCenterOfMass().x, -2.0f, 1e-4f);
    EXPECT_NEAR(b.worldCenterOfMass().y, 0.0f, 1e-4f);
}

TEST_F(HostPhysicsTest, TriggerStepsRunAfterThePhysicsStepOnBothSides) {
    auto& zone = SceneObject::Create("zone");
    zone.transform().SetPosition({0, -5, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4, 4};
    box.isTrigger = true;
    auto& zoneEar = zone.AddComponent<Ear>();

    Body& crate = Crate({0, 0}, {1, 1}, "crate");
    auto& crateEar = crate.object().AddComponent<Ear>();
    // Stays -1 until the zone hears something. The loop gives up after 120 frames, and the
    // assertion after it then fails instead of hanging.
    int enteredAtStep = -1;
    // The zone's top is at -3 and the crate's lower side starts at -0.5, so they meet after a drop
    // of 2.5, about 0.7 s or 43 frames in.
    for (int i = 0; i < 120 && enteredAtStep < 0; ++i) {
        Step(1);
        if (!zoneEar.heard.empty()) enteredAtStep = int(host().clock().physicsSteps);
    }
    ASSERT_GT(enteredAtStep, 0);
    EXPECT_EQ(zoneEar.heard.front(), "enter crate");
    EXPECT_EQ(crateEar.heard.front(), "enter zone");
    Step(3);
    EXPECT_GT(zoneEar.Count("stay crate"), 0);
    // The crate leaves once its top is below -7, a drop of 7.5 that takes about 1.25 s from the
    // start. The counts of one show that staying inside does not repeat the enter.
    StepSeconds(2);
    EXPECT_EQ(zoneEar.Count("enter crate"), 1);
    EXPECT_EQ(zoneEar.Count("exit crate"), 1);
    EXPECT_EQ(crateEar.Count("exit zone"), 1);
}

TEST_F(HostPhysicsTest, ATriggerHandlerMayRemoveTheOtherCollider) {
    auto& coin = SceneObject::Create("coin");
    coin.transform().SetPosition({0, -2, 0});
    auto& c = coin.AddComponent<CircleCollider>();
    c.isTrigger = true;
    auto& coinEar = coin.AddComponent<Ear>();
    Body& crate = Crate({0, 0}, {1, 1}, "crate");
    auto& crateEar = crate.object().AddComponent<Ear>();
    // The crate's handler switches off the coin's collider in the middle of reporting, which must
    // not cost the coin its own message.
    crateEar.removeOtherOnEnter = true;
    StepSeconds(1.5f);
    EXPECT_EQ(crateEar.Count("enter coin"), 1);
    // The coin heard its enter in the same pass, then its exit once its collider was gone.
    EXPECT_EQ(coinEar.Count("enter crate"), 1);
    EXPECT_EQ(coinEar.Count("exit crate"), 1);
    // Only the crate's collider is left; the switched-off one is no longer counted.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
    // Destroying a collider inside a step's handler is just as safe.
    c.SetEnabled(true);
    // Puts the crate back above the coin at rest, so that it falls in a second time. Its own
    // handler no longer removes anything, which leaves the removing to the coin's new component.
    crate.transform().SetPosition({0, 0, 0});
    crate.SetVelocity({0, 0});
    crateEar.removeOtherOnEnter = false;
    coinEar.heard.clear();
    struct Remover : Component {
        void OnTriggerEnter(Collider& other) override { Destroy(other.object()); }
    };
    coin.AddComponent<Remover>();
    // The crate is destroyed during the coming steps, so the plain reference must not be used
    // after them. The Ref can still be asked and reads false.
    Ref<Body> crateRef(crate);
    StepSeconds(1.5f);
    EXPECT_FALSE(crateRef);
    EXPECT_TRUE(coin.Alive());
}

TEST_F(HostPhysicsTest, BodyObjectHearsItsChildColliders) {
    auto& zone = SceneObject::Create("zone");
    zone.transform().SetPosition({0, -3, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4, 2};
    box.isTrigger = true;
    auto& car = SceneObject::Create("car");
    auto& body = car.AddComponent<Body>();
    auto& ear = car.AddComponent<Ear>();
    auto& part = SceneObject::Create("part", &car.transform());
    part.transform().SetLocalPosition({0, -1, 0});
    auto& shell = part.AddComponent<BoxCollider>();
    // The collider sits on a child without a body of its own, so it belongs to the body on the
    // parent, and the parent's components hear its contacts.
    EXPECT_EQ(shell.attachedBody(), &body);
    StepSeconds(1);
    EXPECT_EQ(ear.Count("enter zone"), 1);
    // The child collider moved with the body.
    EXPECT_NEAR(shell.bounds().center.y, car.transform().position().y - 1, 1e-3f);
}

TEST_F(HostPhysicsTest, BodyAddedAfterItsCollidersTakesThemOver) {
    Ground(0);
    auto& o = SceneObject::Create("late");
    o.transform().SetPosition({0, 3, 0});
    auto& box = o.AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedBody(), nullptr);
    // A collider without a body does not fall, so the height must be exactly what was set.
    Step(10);
    EXPECT_EQ(o.transform().position().y, 3.0f); // standing still in the world
    auto& body = o.AddComponent<Body>();
    EXPECT_EQ(box.attachedBody(), &body);
    StepSeconds(2);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f);
    // Without its body the collider stands where it was left.
    body.SetEnabled(false);
    EXPECT_EQ(box.attachedBody(), nullptr);
    // The ground ends at y 0, so a hit at 0.5 can only be the box.
    EXPECT_EQ(Physics::OverlapPoint({0, 0.5f}, Layers::kAll), &box);
}

TEST_F(HostPhysicsTest, CollisionStepsCarryPointNormalAndVelocity) {
    Ground(0);
    Body& crate = Crate({0, 3}, {1, 1}, "crate");
    auto& ear = crate.object().AddComponent<Ear>();
    StepSeconds(1.5f);
    // The crate comes to rest within this time and must report one hit, not one for each step it
    // lies there.
    ASSERT_EQ(ear.collisions.size(), 1u);
    const Collision& c = ear.collisions[0];
    EXPECT_EQ(c.collider->object().name, "Ground");
    EXPECT_EQ(c.ownCollider.get(), crate.GetComponent<Collider>());
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);   // from the ground toward the crate
    // A fall of 2.5 units ends at about 7 units a second. The value is negative because the crate
    // moves down against a still ground.
    EXPECT_LT(c.relativeVelocity.y, -5.0f); // it came down fast
    // A push upward breaks the contact, which is what brings the exit message.
    crate.AddImpulse({0, 20});
    StepSeconds(0.2f);
    EXPECT_EQ(ear.Count("left Ground"), 1);
}

TEST_F(HostPhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    int road = Layers::NameToLayer("Road");
    ASSERT_GE(road, 0);
    EXPECT_EQ(Layers::LayerToName(road), "Road");
    EXPECT_EQ(Layers::Mask("Road"), 1 << road);
    EXPECT_EQ(Layers::NameToLayer("nothing"), -1);

    auto& piece = SceneObject::Create("Piece");
    auto& surface = SceneObject::Create("Surface", &piece.transform());
    surface.layer = road;
    surface.AddComponent<EdgeCollider>().SetPoints({{-10, 0}, {10, 0}});
    auto& roof = SceneObject::Create("Roof");
    roof.transform().SetPosition({0, 3, 0});
    roof.AddComponent<BoxCollider>().size = {4, 1};
    auto& cloud = SceneObject::Create("Cloud");
    cloud.transform().SetPosition({0, 6, 0});
    auto& mist = cloud.AddComponent<BoxCollider>();
    mist.size = {4, 1};
    mist.isTrigger = true;

    // Straight down at x 0 stand the cloud's top at 6.5, the roof's at 3.5 and the road at 0. By
    // default the trigger is passed over, so the roof is hit after 10 - 3.5 = 6.5 units.
    RaycastHit any = Physics::Raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(any);
    EXPECT_EQ(any.object(), &roof); // the trigger above it is skipped
    EXPECT_NEAR(any.point.y, 3.5f, 1e-4f);
    EXPECT_NEAR(any.distance, 6.5f, 1e-4f);

    RaycastHit withTriggers = Physics::Raycast({0, 10}, {0, -1}, 20, Layers::kAll, true);
    EXPECT_EQ(withTriggers.object(), &cloud);

    RaycastHit onRoad = Physics::Raycast({2, 10}, {0, -1}, 20, Layers::Mask("Road"));
    ASSERT_TRUE(onRoad);
    EXPECT_EQ(onRoad.object(), &surface);
    // The collider is on the child, while rootObject climbs to the top of its hierarchy.
    EXPECT_EQ(onRoad.rootObject(), &piece);
    EXPECT_NEAR(onRoad.point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(onRoad.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(onRoad.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(onRoad.distance, 10.0f, 1e-4f);

    // The road is 10 units away, so a reach of 9.9 misses it. A zero direction or a zero length
    // also gives no hit rather than an error.
    EXPECT_FALSE(Physics::Raycast({2, 10}, {0, -1}, 9.9f, Layers::Mask("Road")));
    EXPECT_FALSE(Physics::Raycast({2, 10}, {0, 0}, 20));
    EXPECT_FALSE(Physics::Raycast({2, 10}, {0, -1}, 0));
    // Cloud, roof and surface: all layers, triggers included.
    EXPECT_EQ(Physics::RaycastAll({0, 10}, {0, -1}, 20, Layers::kAll, true).size(), 3u);
}

TEST_F(HostPhysicsTest, RoadEdgesAreSolidFromBothSides) {
    auto& road = SceneObject::Create("road");
    road.AddComponent<EdgeCollider>().SetPoints({{-10, 0}, {0, 0}, {10, 0}});
    auto& ball = SceneObject::Create("ball");
    ball.transform().SetPosition({0.01f, -3, 0});
    ball.AddComponent<CircleCollider>().radius = 0.4f;
    auto& body = ball.AddComponent<Body>();
    body.SetVelocity({0, 15}); // thrown up from below, right at the joint of two segments
    // Unhindered, the ball would be near y 8.5 after 1.5 s, so ending below 0 shows that the road
    // stopped it from underneath.
    StepSeconds(1.5f);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(HostPhysicsTest, OverlapQueriesByPointAndCircle) {
    auto& a = SceneObject::Create("a");
    a.transform().SetPosition({0, 0, 0});
    auto& boxA = a.AddComponent<BoxCollider>();
    boxA.size = {2, 2};
    auto& b = SceneObject::Create("b");
    b.transform().SetPosition({5, 0, 0});
    b.layer = Layers::NameToLayer("Items");
    auto& circleB = b.AddComponent<CircleCollider>();
    circleB.radius = 1;
    circleB.isTrigger = true;

    EXPECT_EQ(Physics::OverlapPoint({0.5f, 0.5f}), &boxA);
    // Point queries count triggers unless told otherwise, the reverse of Raycast's default.
    EXPECT_EQ(Physics::OverlapPoint({5, 0.9f}), &circleB);
    EXPECT_EQ(Physics::OverlapPoint({5, 0.9f}, Layers::kAll, false), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({5, 0.9f}, Layers::Mask("Road")), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({2.5f, 0}), nullptr);
    // The box ends at x 1 and the circle begins at x 4, each 1.5 from the middle at 2.5. A radius
    // of 1 reaches neither, 1.7 reaches both.
    EXPECT_EQ(Physics::OverlapCircle({2.5f, 0}, 1.0f), nullptr);
    auto both = Physics::OverlapCircleAll({2.5f, 0}, 1.7f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], &boxA); // creation order
    EXPECT_EQ(both[1], &circleB);
    EXPECT_TRUE(boxA.OverlapPoint({0.9f, -0.9f}));
    EXPECT_FALSE(boxA.OverlapPoint({1.1f, 0}));
}

TEST_F(HostPhysicsTest, KinematicBodyMeetsTriggersStandingInTheWorld) {
    auto& coin = SceneObject::Create("coin");
    coin.transform().SetPosition({5, 0, 0});
    auto& c = coin.AddComponent<CircleCollider>();
    c.isTrigger = true;
    auto& coinEar = coin.AddComponent<Ear>();
    Body& car = Crate({0, 0}, {1, 1}, "car");
    car.SetType(BodyType::Kinematic);
    auto& carEar = car.object().AddComponent<Ear>();
    // Code moves the kinematic body through the coin, one step at a time.
    for (int i = 0; i < 100; ++i) {
        // Moves of 0.1 carry the car from 0 to 9.9, past the coin at 5. The frame length equals
        // one physics step, so each position gets its own step.
        car.transform().SetPosition({i * 0.1f, 0, 0});
        Step(1, 0.02f);
    }
    EXPECT_EQ(carEar.Count("enter coin"), 1);
    EXPECT_EQ(coinEar.Count("enter car"), 1);
    EXPECT_GT(carEar.Count("stay coin"), 5);
    EXPECT_EQ(carEar.Count("exit coin"), 1);
    EXPECT_EQ(coinEar.Count("exit car"), 1);
    // Turning dynamic while inside keeps the contact: no second enter.
    car.transform().SetPosition({5, 0, 0});
    Step(1, 0.02f);
    car.SetType(BodyType::Dynamic);
    Step(1, 0.02f);
    // One enter came from the drive through and one from being put back. Still one exit means the
    // change of type neither ended the contact nor began a new one.
    EXPECT_EQ(carEar.Count("enter coin"), 2);
    EXPECT_EQ(carEar.Count("exit coin"), 1);
}

TEST_F(HostPhysicsTest, WheelMotorTurnsTheWheelsAndDrivesTheCar) {
    Ground(0, 400);
    auto& car = SceneObject::Create("car");
    car.transform().SetPosition({0, 1.2f, 0});
    car.AddComponent<BoxCollider>().size = {3, 0.6f};
    auto& chassis = car.AddComponent<Body>();
    std::vector<WheelJoint*> joints;
    // The wheels are separate objects, not children of the car; only the joint ties each one to
    // the chassis. At height 0.5 with radius 0.5 they start just touching the ground.
    for (float x : {-1.2f, 1.2f}) {
        auto& wheel = SceneObject::Create("wheel");
        wheel.transform().SetPosition({x, 0.5f, 0});
        wheel.AddComponent<CircleCollider>().radius = 0.5f;
        auto& wb = wheel.AddComponent<Body>();
        wb.SetMass(0.3f);
        auto& j = wheel.AddComponent<WheelJoint>();
        j.connectedBody = chassis;
        j.useMotor = true;
        j.motor = {360, 1000};
        // Kept so that the motors can be reversed later in the run.
        joints.push_back(&j);
    }
    ASSERT_TRUE(joints[0]->simulated());
    StepSeconds(3);
    // One turn a second on a wheel of radius 0.5 rolls about pi units a second.
    EXPECT_NEAR(joints[0]->jointSpeed(), 360.0f, 5.0f);
    // At full speed 3 s would cover about 9.4 units; the limit of 6 allows for getting up to
    // speed.
    EXPECT_GT(car.transform().position().x, 6.0f);
    EXPECT_NEAR(chassis.velocity().x, 3.14f, 0.3f);
    // The motor is a plain field, so writing the new speed is enough, and the joint takes it up in
    // the following steps. A negative speed drives the car to the left.
    for (auto* j : joints)
        j->motor.speed = -360;
    StepSeconds(3);
    EXPECT_LT(chassis.velocity().x, -2.5f);
}

TEST_F(HostPhysicsTest, SplineShapeBuildsItsEdgeColliderAndClosestPoint) {
    auto& o = SceneObject::Create("shape");
    o.transform().SetPosition({10, 0, 0});
    auto& edge = o.AddComponent<EdgeCollider>();
    auto& shape = o.AddComponent<SplineShape>();
    EXPECT_EQ(shape.edgeCollider(), &edge);
    Spline& s = shape.spline;
    s.InsertPointAt(0, {-4, 0, 0});
    s.InsertPointAt(1, {4, 0, 0});
    // Inserting at 1 pushes the point at x 4 to index 2, so the order along the curve is -4, 0, 4.
    s.InsertPointAt(1, {0, 2, 0});
    ASSERT_EQ(s.GetPointCount(), 3);
    EXPECT_EQ(s.GetPosition(1), Vector3(0, 2, 0));
    for (int i = 0; i < 3; ++i) {
        s.SetTangentMode(i, TangentMode::Continuous);
        s.SetLeftTangent(i, {-1, 0, 0});
        s.SetRightTangent(i, {1, 0, 0});
        s.SetHeight(i, 0.5f);
    }
    s.SetCorner(2, true);
    EXPECT_TRUE(s.GetCorner(2));
    EXPECT_EQ(s.GetTangentMode(0), TangentMode::Continuous);
    // Rebuilds the edge collider from the spline, and has to follow the edits for the collider to
    // match them.
    shape.Refresh();
    // Three points make two spans of `detail` segments each, and the last end adds one more point.
    // The edge points are in the object's own space, so they start at -4 although the object
    // stands at x 10.
    ASSERT_EQ(edge.pointCount(), 2 * shape.detail + 1);
    EXPECT_EQ(edge.points().front(), Vector2(-4, 0));
    EXPECT_EQ(edge.points().back(), Vector2(4, 0));
    // The bump's top in world space, straight below a point above it.
    RaycastHit top = Physics::Raycast({10, 5}, {0, -1}, 10);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top.point.y, 2.0f, 1e-3f);
    // Takes and returns world positions, unlike the points above, hence x 10.
    Vector2 near = edge.ClosestPoint({10, 5});
    EXPECT_NEAR(near.x, 10.0f, 1e-3f);
    EXPECT_NEAR(near.y, 2.0f, 1e-3f);
    // Linear points make straight segments; bad indices read defaults.
    s.Clear();
    // An index past the end still adds the point at the end: two such calls give two points and
    // one straight segment.
    s.InsertPointAt(5, {0, 0, 0});
    s.InsertPointAt(5, {3, 3, 0});
    shape.Refresh();
    EXPECT_EQ(edge.pointCount(), 2);
    // A bad index gives a zero vector and a log line rather than a failure.
    EXPECT_EQ(s.GetPosition(7), Vector3());
    EXPECT_TRUE(Logged("spline: position of point 7"));
}

TEST_F(HostPhysicsTest, ScaledObjectsGetScaledShapes) {
    auto& o = SceneObject::Create("scaled");
    o.transform().SetLocalScale({2, 3, 0}); // a zero z scale is ignored
    auto& box = o.AddComponent<BoxCollider>();
    // The default box is 1 by 1, so the scale makes it 2 by 3 and its corner lies at (1, 1.5),
    // just beyond the point. At scale 1 the corner is at (0.5, 0.5) and the point is outside.
    EXPECT_EQ(Physics::OverlapPoint({0.9f, 1.4f}), &box);
    o.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics::OverlapPoint({0.9f, 1.4f}), nullptr);
    o.transform().SetLocalScale({0, 1, 1}); // nothing to collide with, and no crash
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    // The flattened shape must also get through whole frames, not just a query.
    Step(2);
}

TEST_F(HostPhysicsTest, TemplatesAndCopiesOfBodies) {
    host().assets().RegisterTemplate("Test/Crate", [](SceneObject& root) {
        root.AddComponent<BoxCollider>();
        auto& b = root.AddComponent<Body>();
        b.SetGravityScale(0);
        b.SetVelocity({2, 0});
    });
    SceneObject* t = host().assets().LoadTemplate("Test/Crate");
    ASSERT_NE(t, nullptr);
    // A template stays out of the simulation. The velocity given to it is kept all the same and
    // shows up in the copy.
    EXPECT_FALSE(t->GetComponent<Body>()->simulated());
    auto& copy = Instantiate(*t);
    Body* b = copy.GetComponent<Body>();
    ASSERT_TRUE(b->simulated());
    EXPECT_EQ(b->velocity(), Vector2(2, 0));
    long long before = host().clock().physicsSteps;
    Step(6);
    // Six frames are 0.1 s and may hold four or five physics steps, so the distance is worked out
    // from the steps counted: 2 * 0.02 = 0.04 units each.
    EXPECT_NEAR(copy.transform().position().x, 2 * 0.02f * float(host().clock().physicsSteps - before),
                1e-4f);
    auto& second = Instantiate(copy);
    EXPECT_TRUE(second.GetComponent<Body>()->simulated());
    // The two copies count, the template does not.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 2u);
    Destroy(copy);
    Step(1);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
}

} // namespace

TEST_F(HostPhysicsTest, ConcavePolygonIsSolidOnlyWhereItsOutlineIs) {
    // A cup, wound clockwise: a crate dropped in lands on its floor, not on the rim.
    auto& cup = SceneObject::Create("Cup");
    // The floor fills y 0 to 1 between walls that rise to 4. If the hollow were filled in, the
    // crate would stop at 4.5 on top instead of at 1.5 on the floor.
    cup.AddComponent<PolygonCollider>().SetPoints(
        {{-3, 0}, {-3, 4}, {-2, 4}, {-2, 1}, {2, 1}, {2, 4}, {3, 4}, {3, 0}});
    Body& crate = Crate({0, 6});
    StepSeconds(2.0f);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f);
    // A point in the hollow, above the crate, whose top is at 2. The next two lie in the floor and
    // in the left wall.
    EXPECT_EQ(Physics::OverlapPoint({0, 3}, Layers::kAll), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({0, 0.5f}, Layers::kAll, true), cup.GetComponent<PolygonCollider>());
    EXPECT_EQ(Physics::OverlapPoint({-2.5f, 3.5f}), cup.GetComponent<PolygonCollider>());
}
