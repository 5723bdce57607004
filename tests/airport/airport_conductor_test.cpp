/*
 * Plays the airport scene by taps and drags and checks how the conductor, the camera follower and
 * the stations hand over to each other. The first test takes passenger 1 from the choice to the
 * cabin, and each stage starts from the state the one before it left, so its steps cannot be
 * reordered. The other tests each take a narrower rule: early presses on the bag, the follower's
 * goal and easing, the removal of belongings, and a camera set on the conductor.
 */
#include <cmath>

#include "platform/core/Time.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"
#include "tests/airport/AirportScene.h"

namespace airporttest {
namespace {

using host::Vector3;

// Leaves out z, so the camera, which sits at z -10, can be compared with waypoints at another
// depth.
float Dist2D(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(AirportTest, PassengersWayWakesStationsAndCutsTheCamera) {
    ASSERT_NE(conductor, nullptr);
    EXPECT_FALSE(Landed());
    // Before landing nobody carries a button.
    EXPECT_EQ(Passenger(1).GetComponent<Airplane::SceneButton>(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    EXPECT_EQ(follow->target.get(), nullptr);

    TapWorld(Passenger(1).position());
    // The choice has to register within 120 frames, well before the walk to check-in is waited
    // for.
    ASSERT_TRUE(StepUntil([&] { return conductor->currentCharecter.get() != nullptr; }, Frames{120}));
    EXPECT_EQ(conductor->currentCharecter.get(), &Passenger(1));
    EXPECT_EQ(Count("aiport_character_type_selected"), 1);
    Step(2);
    EXPECT_EQ(conductor->scene, 1);
    EXPECT_EQ(follow->target.get(), &Passenger(1).transform());
    EXPECT_EQ(follow->delta, (Vector3{5, 5, 0}));

    // A second choice is ignored.
    TapWorld(Passenger(0).position());
    // Gives a wrongly accepted second tap time to show before the check.
    Step(30);
    EXPECT_EQ(conductor->currentCharecter.get(), &Passenger(1));

    const Vector3 checkIn = conductor->points[10]->position();
    ASSERT_TRUE(StepUntil([&] { return Dist2D(Passenger(1).position(), checkIn) <= 0.1f; }));
    Step(20);
    host::Transform& bag = *Passenger(1).bag;
    TapWorld(bag.position());
    // The bag becoming a child of the passenger is the sign that it was taken.
    ASSERT_TRUE(StepUntil([&] { return bag.parent() == &Passenger(1).transform(); }));
    EXPECT_EQ(conductor->dist, 0);

    xray = conductor->sceneControllerScaner.get();
    auto* scan = conductor->sceneControllerAnimalScan.get();
    auto* cabin = conductor->sceneControllerAirplane.get();
    ASSERT_TRUE(StepUntil([&] { return xray->enabled(); }));
    EXPECT_EQ(xray->bagSprite, bag.object().GetComponent<host::SpriteRenderer>()->sprite);
    EXPECT_EQ(Count("aiport_scanner_started"), 1);

    ASSERT_TRUE(StepUntil([&] { return !xray->drugObjects.empty(); }));
    // Three found samples finish the X-ray, and the metal scan is enabled after that.
    for (int i = 0; i < 3; ++i)
        FindNext();
    ASSERT_TRUE(StepUntil([&] { return scan->enabled(); }));
    EXPECT_EQ(scan->correntCharecter.get(), &Passenger(1));
    // Placed after the scanner took it in, so the waypoint wins.
    EXPECT_LE(Dist2D(Passenger(1).position(), conductor->points[12]->position()), 0.01f);
    EXPECT_EQ(follow->target.get(), nullptr);
    EXPECT_EQ(follow->delta, (Vector3{-7, 2, 0}));
    // The metal scan: each turn's metal item into the box.
    for (int r = 0; r < 3; ++r) {
        // Waits for both of the turn's items, since the one named "1" is the item that belongs in
        // the box.
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.size() == 2 && host::FindObject("1"); }));
        DragWorld(host::FindObject("1")->transform().position(), scan->box->position(), 10, 20);
        // The list must empty before the next turn, or the next search could pick up the old "1".
        ASSERT_TRUE(StepUntil([&] { return scan->drugObjects.empty(); }));
    }
    ASSERT_TRUE(StepUntil([&] { return Count("aiport_metal_completed") == 1; }));

    // The boarding cuts count real time: they go on with the game clock stopped.
    ASSERT_TRUE(
        StepUntil([&] { return Dist2D(follow->position, conductor->points[6]->position()) > 0.01f; }));
    // From here anything timed by the scaled clock stands still, so the cuts below can only be
    // reached on real time.
    host::Time::SetTimeScale(0);
    // Reads the camera's transform, where the view really is, rather than the follower's stored
    // position.
    auto at = [&](int i) {
        return Dist2D(follow->transform().position(),
                      conductor->scenesPositions[std::size_t(i)]->position()) < 0.01f;
    };
    // The waits follow the order of the cuts, because the camera leaves each place for the next
    // and a missed one would not come back.
    ASSERT_TRUE(StepUntil([&] { return at(4); }, Frames{200}));
    // The cabin must still be off at the first of these cuts and on by the last.
    EXPECT_FALSE(cabin->enabled());
    ASSERT_TRUE(StepUntil([&] { return at(5); }, Frames{200}));
    ASSERT_TRUE(StepUntil([&] { return at(6); }, Frames{200}));
    EXPECT_TRUE(cabin->enabled());
    EXPECT_FLOAT_EQ(follow->cameraAspect->zoomFactor, 0.8f);
    EXPECT_EQ(follow->transform().position().z, -10);
}

TEST_F(AirportTest, BagIgnoresPressesBeforeCheckIn) {
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    TapWorld(Passenger(0).position());
    // The scene number changes at the choice, while the passenger is still walking.
    ASSERT_TRUE(StepUntil([&] { return conductor->scene == 1; }, Frames{120}));
    host::Transform& bag = *Passenger(0).bag;
    // Still on the way to check-in.
    TapWorld(bag.position());
    Step(30);
    EXPECT_NE(bag.parent(), &Passenger(0).transform());
    // The button must survive an early press, or the bag could not be taken after arrival.
    EXPECT_NE(bag.object().GetComponent<Airplane::SceneButton>(), nullptr);
}

// With a target, x and y come from target plus delta while z stays the follower's own: (3+1, 4+2,
// -10), with delta.z 5 ignored. Without one, delta is added to the stored position on all three
// axes, so z -10 and delta 3 give -7.
TEST_F(AirportTest, FollowerGoalTable) {
    struct Case {
        bool withTarget;
        Vector3 delta, position, expected;
    };
    host::SceneObject& thing = host::SceneObject::Create("Thing");
    thing.transform().SetPosition({3, 4, 7});
    const Case cases[] = {
        {true, {1, 2, 5}, {0, 0, -10}, {4, 6, -10}},
        {false, {1, 2, 0}, {10, 20, -10}, {11, 22, -10}},
        {false, {0, 0, 3}, {-5, 1, -10}, {-5, 1, -7}},
    };
    for (const Case& c : cases) {
        follow->target = c.withTarget ? &thing.transform() : nullptr;
        follow->delta = c.delta;
        follow->PositionSet(c.position);
        EXPECT_EQ(follow->Goal(), c.expected);
    }
    // One frame eases by clamp01(speed x smoothed frame time) of the way.
    follow->target = nullptr;
    follow->delta = {};
    // Jump puts the camera itself at the origin, while PositionSet moves only the stored position,
    // which leaves a gap of 10 to ease across.
    follow->Jump({0, 0, 0});
    follow->PositionSet({10, 0, 0});
    Step();
    float moved = follow->transform().position().x;
    // A speed of 3 and a smoothed frame time of 0.02 would move it 0.6 of the 10 units; the min
    // keeps a long frame from overshooting.
    EXPECT_NEAR(moved, 10 * std::min(1.0f, follow->speed * host::Time::smoothDeltaTime()), 0.05f);
}

TEST_F(AirportTest, FindAndDestroyPuffsAtTheBelongingOrThePassenger) {
    auto& p = Passenger(0);
    auto* belongings = p.airportAnimalCharecter.get();
    // Without the shipped belongings and puff, so only the toy counts.
    belongings->animalStuffs.clear();
    belongings->destroyPrefab = nullptr;
    host::SceneObject& toy = host::SceneObject::Create("Toy");
    toy.transform().SetPosition({2, 3, 0});
    belongings->animalStuffs.push_back({"Toy", toy.transform()});
    // The Ref turns false once the object is destroyed, so it can be tested later, when the plain
    // reference would dangle.
    host::Ref<host::Transform> toyRef(toy.transform());

    belongings->FindAndDestroy("Toy");
    // The entry leaves the list at once, though the toy itself lives on while it shrinks.
    EXPECT_TRUE(belongings->animalStuffs.empty());
    Step(20);
    EXPECT_NEAR(toyRef->localScale().x, 0, 0.01f);
    ASSERT_NE(host::FindObject("Puff"), nullptr);
    EXPECT_LE(Dist2D(host::FindObject("Puff")->transform().position(), {2, 3, 0}), 0.01f);
    // Long enough for both the toy and the puff to be gone.
    StepSeconds(1.1f);
    EXPECT_FALSE(toyRef);
    EXPECT_EQ(host::FindObject("Puff"), nullptr);

    // A name that matches no belonging still makes a puff, at the passenger instead.
    belongings->FindAndDestroy("Nothing");
    ASSERT_NE(host::FindObject("Puff"), nullptr);
    EXPECT_LE(Dist2D(host::FindObject("Puff")->transform().position(), p.position()), 0.01f);
    StepSeconds(1.1f);
    EXPECT_EQ(host::FindObject("Puff"), nullptr);
}

} // namespace
} // namespace airporttest

namespace airporttest {
namespace {

TEST_F(AirportTest, AnAuthoredCameraTransformIsLoggedAndTheUsualWayRuns) {
    // Set before the walk begins, so the conductor meets the filled field on its way to the
    // scanner.
    conductor->camera = host::SceneObject::Create("ExtraCamera").transform();
    ToXRayBelt(2);
    EXPECT_TRUE(Logged("camera transform path is not supported"));
    EXPECT_TRUE(xray->enabled());
    // Exactly one start event shows that the extra camera neither blocks the usual start nor
    // causes a second one.
    EXPECT_EQ(Count("aiport_scanner_started"), 1);
}

} // namespace
} // namespace airporttest
