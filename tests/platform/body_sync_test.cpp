// Box2D is told only about transforms that changed; a write straight into a transform's
// fields, by a routine or on any ancestor, must still reach it, and Box2D's moves come back.
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class BodySyncTest : public vroomtest::HostTest {};

struct Holder : Component {};

Routine MoveAfterAFrame(Transform& t, Vector3 to) {
    co_await NextFrame{};
    t.SetLocalPosition(to);
}

TEST_F(BodySyncTest, ARoutineWritingAnAncestorsFieldsMovesTheColliderBelowIt) {
    auto& rig = SceneObject::Create("rig");
    auto& plate = SceneObject::Create("plate", &rig.transform());
    plate.AddComponent<BoxCollider>().size = {1, 1};
    Step(2);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), plate.GetComponent<BoxCollider>());

    auto& mover = rig.AddComponent<Holder>();
    mover.StartRoutine(MoveAfterAFrame(rig.transform(), {5, 0, 0}));
    Step(2);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics::OverlapPoint({5, 0}), nullptr);

    rig.transform().SetLocalScale({3, 3, 1});
    EXPECT_NE(Physics::OverlapPoint({6.2f, 0}), nullptr);
    rig.transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    EXPECT_NE(Physics::OverlapPoint({5, 2.0f}), nullptr); // a corner now points up
}

TEST_F(BodySyncTest, ATeleportedBodyFallsFromItsNewPlaceAndWritesItsMovesBack) {
    auto& crate = SceneObject::Create("crate");
    crate.AddComponent<BoxCollider>().size = {1, 1};
    auto& body = crate.AddComponent<Body>();
    Step(5);
    const float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 0);

    body.StartRoutine(MoveAfterAFrame(crate.transform(), {10, 20, 0}));
    Step(2);
    EXPECT_NEAR(crate.transform().position().x, 10, 1e-3f);
    const float high = crate.transform().position().y;
    EXPECT_GT(high, 19);
    Step(10);
    EXPECT_LT(crate.transform().position().y, high); // Box2D's moves come back to the transform
    EXPECT_NE(Physics::OverlapPoint({10, crate.transform().position().y}), nullptr);
}

// Reparenting with the locals kept changes no field, only the parent: the collider must still
// land below its new parent.
TEST_F(BodySyncTest, AReparentedColliderFollowsItsNewParent) {
    auto& left = SceneObject::Create("left");
    auto& right = SceneObject::Create("right");
    right.transform().SetLocalPosition({8, 0, 0});
    auto& plate = SceneObject::Create("plate", &left.transform());
    plate.AddComponent<BoxCollider>().size = {1, 1};
    Step(2);
    ASSERT_NE(Physics::OverlapPoint({0, 0}), nullptr);

    plate.transform().SetParent(&right.transform(), false);
    EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics::OverlapPoint({8, 0}), nullptr);

    right.transform().SetLocalPosition({-8, 0, 0}); // the new parent's moves carry it too
    EXPECT_EQ(Physics::OverlapPoint({8, 0}), nullptr);
    EXPECT_NE(Physics::OverlapPoint({-8, 0}), nullptr);
}

// Box2D's write-back of a parent body must not push that body back into Box2D, yet a static
// body below it, which Box2D never moves, is carried to the parent's new place.
TEST_F(BodySyncTest, ABodyBelowABodyBox2DMovesIsCarriedAlong) {
    auto& cart = SceneObject::Create("cart");
    auto& cartBody = cart.AddComponent<Body>();
    cartBody.SetType(BodyType::Kinematic);
    cartBody.SetVelocity({2, 0});
    auto& flag = SceneObject::Create("flag", &cart.transform());
    flag.transform().SetLocalPosition({0, 3, 0});
    flag.AddComponent<BoxCollider>().size = {0.5f, 0.5f};
    flag.AddComponent<Body>().SetType(BodyType::Static);
    StepSeconds(1);
    const float x = cart.transform().position().x;
    EXPECT_NEAR(x, 2, 0.1f);
    EXPECT_NEAR(cartBody.velocity().x, 2, 1e-4f); // not reset by being pushed back
    EXPECT_EQ(Physics::OverlapPoint({0, 3}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({x, 3}), flag.GetComponent<BoxCollider>());
}

} // namespace
