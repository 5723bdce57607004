/*
 * Places road pieces built from small templates and checks how they shape, join, dress and report
 * themselves, then does the same for the road constructor, the jump zone and a whole laid road.
 * Tests register a template under a path and place copies of it; the placing itself runs much of
 * the code being checked, so many expectations read a piece right after Place. Some state outlives
 * a single copy: sprite turns and mirroring carry on from one copy to the next, so the order of
 * Place calls matters. Random choices are tested by repetition and by bounds instead of exact
 * results.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "driving/road/RoadConstructor.h"
#include "progression/WinterManager.h"
#include "tests/support/DrivingFixture.h"

using namespace host;

namespace {

// Gives the tests a way to build a piece template in code and to put copies of it into the scene.
// The template has just the parts a test asks for, so a missing renderer or missing scenery is a
// case of its own.
class RoadTest : public vroomtest::DrivingTest {
protected:
    // A straight piece of `length` with `sprites` variants.
    void RegisterPiece(const std::string& path, std::vector<std::string> sprites, bool mirrored = false,
                       int scenery = 0, float intensity = 1) {
        // The builder copies what it captures, so it does not depend on the arguments still
        // existing if it runs after this call has returned.
        host().assets().RegisterTemplate(path, [=](SceneObject& root) {
            auto& piece = root.AddComponent<RoadPrefab>();
            auto& shapeObject = SceneObject::Create("RoadShape", &root.transform());
            shapeObject.layer = Layers::NameToLayer("Road");
            shapeObject.AddComponent<EdgeCollider>();
            auto& shape = shapeObject.AddComponent<SplineShape>();
            piece.roadShape = shape;
            piece.lenght = 10;
            // Three points over a width of 10 leave two gaps of 5, which puts them at x -5, 0 and
            // 5. The tests below rely on these ends and on the last point having index 2.
            piece.GenereateShape(&shape, 3, 10);
            shape.Refresh();
            // Both connect points are created without a position. Placing has to move them to the
            // ends of the spline.
            piece.connectPoints = {SceneObject::Create("L", &root.transform()).transform(),
                                   SceneObject::Create("R", &root.transform()).transform()};
            piece._willMirror = mirrored;
            // Without sprites the piece gets no renderer at all, so tests that read spriteRenderer
            // must pass at least one name.
            if (!sprites.empty()) {
                piece.spriteRenderer = root.AddComponent<SpriteRenderer>();
                for (auto& s : sprites)
                    piece.sprites.push_back(MakeSprite(s));
            }
            if (scenery > 0) {
                auto& group = SceneObject::Create("Nature", &root.transform());
                auto& nature = group.AddComponent<Nature>();
                nature.intensity = intensity;
                // The trees start inactive, so one that is active after placing was shown by the
                // scenery code.
                for (int i = 0; i < scenery; ++i)
                    SceneObject::Create("Tree", &group.transform()).SetActive(false);
                piece.nature = nature;
            }
        });
    }
    // Makes a new copy on each call and returns a reference to the copy's component, not to the
    // template's. The object belongs to the scene, so the caller must not delete it.
    RoadPrefab& Place(const std::string& path, Vector3 at = {}) {
        SceneObject& o = Instantiate(*host().assets().LoadTemplate(path), at, Quaternion::Identity());
        return *o.GetComponent<RoadPrefab>();
    }
};

TEST_F(RoadTest, PiecesTakeTheirSpriteVariantsInTurnAndMirrorEverySecondOne) {
    RegisterPiece("Test/Three", {"road a", "road b", "road c"});
    RegisterPiece("Test/Mirror", {"m"}, true);
    std::vector<std::string> shown;
    // Four copies of a piece with three variants: the fourth has to wrap round to the first
    // sprite. The turn is shared by the copies, since each of them is placed just once here.
    for (int i = 0; i < 4; ++i)
        shown.push_back(Place("Test/Three").spriteRenderer->sprite->name);
    EXPECT_EQ(shown, (std::vector<std::string>{"road a", "road b", "road c", "road a"}));
    std::vector<bool> flips;
    for (int i = 0; i < 3; ++i)
        flips.push_back(Place("Test/Mirror").spriteRenderer->flipX);
    // The first copy is mirrored, the second is not and the third is again, so the alternation
    // begins with a flip.
    EXPECT_EQ(flips, (std::vector<bool>{true, false, true}));
    // The expected name is the number of variants followed by the sprite names with their spaces
    // removed. This placing also uses up a turn, road b, which is why the next copy shows road c.
    EXPECT_EQ(Place("Test/Three").roadName(), "3roadaroadbroadc");
    // Activating a piece anew runs its placing again.
    RoadPrefab& again = Place("Test/Three");
    EXPECT_EQ(again.spriteRenderer->sprite->name, "road c");
    again.object().SetActive(false);
    // Switching the object on takes the next turn just as a new copy does, so the sprite moves on
    // from road c to road a.
    again.object().SetActive(true);
    EXPECT_EQ(again.spriteRenderer->sprite->name, "road a");
}

TEST_F(RoadTest, SceneryShowsItsShareOfElementsAtRandom) {
    RegisterPiece("Test/Trees", {}, false, 5, 0.5f);
    // The elements are picked at random, so one piece would prove little; twenty pieces give
    // repeated picks a chance to occur.
    for (int i = 0; i < 20; ++i) {
        RoadPrefab& piece = Place("Test/Trees", {float(i) * 20, 0, 0});
        EXPECT_EQ(piece.nature->roadNatureElementCount(), 2); // 2.5 rounds to even
        int shown = 0;
        for (auto* t : piece.nature->transform().children())
            shown += t->object().activeSelf();
        // With two picks out of five, different elements give 2 shown and the same element picked
        // twice gives 1. Zero would mean that the picks were not applied.
        EXPECT_GE(shown, 1);
        EXPECT_LE(shown, 2); // a pick can repeat
        piece.nature->DeactivateNatureOnPosition(piece.transform().position(), 1000);
        for (auto* t : piece.nature->transform().children())
            EXPECT_FALSE(t->object().activeSelf());
    }
}

TEST_F(RoadTest, PlacingPutsTheConnectPointsOnTheSplineEndsFacingAway) {
    RegisterPiece("Test/Plain", {});
    RoadPrefab& piece = Place("Test/Plain", {3, 1, 0});
    EXPECT_EQ(piece.GetLeftConnectPoint()->localPosition(), Vector3(-5, 0, 0));
    EXPECT_EQ(piece.GetRightConnectPoint()->localPosition(), Vector3(5, 0, 0));
    // The left point looks along -x and the right one along +x. Joining depends on these outward
    // directions, not on the positions alone.
    EXPECT_NEAR(piece.GetLeftConnectPoint()->right().x, -1.0f, 1e-5f);
    EXPECT_NEAR(piece.GetRightConnectPoint()->right().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(piece.GetLenght(), 10.0f);
    // The right end lies at world x 3 + 5 = 8. The answer is 13, another 5 further on, which is
    // where the centre of an equally long next piece would lie.
    EXPECT_EQ(piece.GetConnectPosition(*piece.GetRightConnectPoint()), Vector3(13, 1, 0));
    EXPECT_TRUE(piece.CanBeConnected());
    // This template was registered without sprites, so there is no variant to change to.
    EXPECT_FALSE(piece.canChangeSprite());
}

TEST_F(RoadTest, JoinedPiecesMeetAtTheirConnectPoints) {
    RegisterPiece("Test/Plain", {});
    RoadPrefab& first = Place("Test/Plain");
    first.transform().SetEulerAngles({0, 0, 10}); // a tilted previous piece
    RoadPrefab& second = Place("Test/Plain", {50, 50, 0});
    // The tilt puts the right end of the first piece at about (4.92, 0.87). The second piece
    // starts far away, so it has to be both moved and turned to meet that point.
    second.ConnectToTransform(*first.GetRightConnectPoint());
    Vector3 a = first.GetRightConnectPoint()->position();
    Vector3 b = second.GetLeftConnectPoint()->position();
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(second.transform().eulerAngles().z, 10.0f, 1e-3f); // it follows the tilt

    // A previous connect point turned to face along the new piece (as the road does on a
    // roughness change) joins it level, not upside down.
    RoadPrefab& third = Place("Test/Plain", {0, 50, 0});
    Transform& joint = *second.GetRightConnectPoint();
    // The left connect point of an unturned piece faces along -x, so this turns the joint half
    // round. A join that merely made the two points face each other would now rotate the third
    // piece by 180 degrees.
    joint.SetRotation(third.GetLeftConnectPoint()->rotation());
    third.ConnectToTransform(joint);
    EXPECT_NEAR(third.transform().eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(third.GetLeftConnectPoint()->position().x, joint.position().x, 1e-4f);

    // ConnectTo places without turning and bends the road's last point onto the joint.
    RoadPrefab& fourth = Place("Test/Plain", {0, 80, 0});
    Transform& target = SceneObject::Create("target").transform();
    target.SetPosition({100, 3, 0});
    fourth.ConnectTo(target);
    EXPECT_EQ(fourth.transform().eulerAngles().z, 0.0f);
    // Index 2 is the last of the three points that the template made. It is in local space, hence
    // the conversion to world space before it is compared with the target's x of 100.
    Vector3 last = fourth.roadShape->spline.GetPosition(2);
    EXPECT_NEAR(fourth.roadShape->transform().TransformPoint(last).x, 100.0f, 1e-4f);
    EXPECT_EQ(fourth.roadShape->edgeCollider()->points().back(), Vector2(last)); // refreshed
    EXPECT_NEAR(fourth.roadShape->spline.GetLeftTangent(2).x, 1.0f, 1e-5f);
}

TEST_F(RoadTest, PlacePointsAndObjectsAreSnappedToTheRoad) {
    auto pieces = content::LayRoad(4, {0, 0, 0}, nullptr, 2); // the hill first, the straight last
    RoadPrefab& hill = *pieces[0];
    PlacePoint p = hill.GetPlacePoint(RoadItemType::place);
    ASSERT_TRUE(p.point);
    Vector3 at = p.point->position();
    // RoadY returns an optional, so it must be checked before it is read.
    auto road = RoadY(at.x);
    ASSERT_TRUE(road);
    EXPECT_NEAR(at.y, *road, 0.02f);
    EXPECT_GT(at.y, 0.5f); // on the hill's top
    // When the piece has no place for the asked type, the result holds an empty point, so callers
    // have to test it before use.
    EXPECT_FALSE(hill.GetPlacePoint(RoadItemType::barier).point);

    Transform& thing = SceneObject::Create("thing").transform();
    // Height 40 and depth 7 are both well off the road, so the checks below show that SetOnRoad
    // corrects y to the surface and z to 0.
    thing.SetPosition({hill.transform().position().x + 3, 40, 7});
    hill.SetOnRoad(thing);
    EXPECT_NEAR(thing.position().y, *RoadY(thing.position().x), 0.05f);
    EXPECT_EQ(thing.position().z, 0.0f);

    // The ray of a road probe finds the piece through the hit collider's root object.
    RaycastHit hit = Physics::Raycast({at.x, 50}, {0, -1}, 100, Layers::Mask("Road"));
    ASSERT_TRUE(hit);
    // The collider need not sit on the object that holds RoadPrefab; RegisterPiece, for one, puts
    // it on a child. That is why the lookup goes through the root.
    EXPECT_EQ(hit.rootObject()->GetComponent<RoadPrefab>(), &hill);

    auto& r = SceneObject::Create("item").AddComponent<SpriteRenderer>();
    pieces[3]->SetRendererOnRoad(r, 3); // the straight piece has a sprite renderer
    // The 3 is an offset from the piece's own sorting order, not an absolute order, so items keep
    // their layer relative to the road they stand on.
    EXPECT_EQ(r.sortingOrder, pieces[3]->spriteRenderer->sortingOrder + 3);
}

TEST_F(RoadTest, AuthoringShapesPiecesFromPointsAndCurves) {
    RegisterPiece("Test/Plain", {});
    RoadPrefab& piece = Place("Test/Plain");
    piece.GenereateShape(piece.roadShape.get(), 5, 8);
    // This is a reference to the piece's own spline, so the later checks on it see the shape that
    // SetRoadByCurve makes further down.
    const Spline& s = piece.roadShape->spline;
    ASSERT_EQ(s.GetPointCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // Five points over a width of 8 leave four gaps of 2, centred on the origin: -4, -2, 0, 2
        // and 4.
        EXPECT_EQ(s.GetPosition(i), Vector3(-4.0f + 2.0f * float(i), 0, 0));
        EXPECT_EQ(s.GetLeftTangent(i), Vector3(-1, 0, 0));
        EXPECT_EQ(s.GetTangentMode(i), TangentMode::Continuous);
    }
    // Progress 0 and 1 give the ends; an exact interior point gives the one before it.
    EXPECT_EQ(RoadPrefab::GetPoint(s, 0), Vector2(-4, 0));
    EXPECT_EQ(RoadPrefab::GetPoint(s, 1), Vector2(4, 0));
    // Halfway from -4 to 4 is x 0, which is exactly the point with index 2, so the result is the
    // point with index 1 at x -2.
    EXPECT_EQ(RoadPrefab::GetPoint(s, 0.5f), Vector2(-2, 0));
    piece.GenereateShape(piece.roadShape.get(), 1, 8); // one point: no spacing to divide by
    EXPECT_EQ(piece.roadShape->spline.GetPosition(0), Vector3(-4, 0, 0));

    piece.lenght = 20;
    piece.roadCurve = AnimationCurve{Keyframe{0, 0, 0, 0}, Keyframe{0.5f, 2, 0, 0}, Keyframe{1, 0, 0, 0}};
    // Each of the three keys becomes a point. The middle key at time 0.5 lands at x 0 of a road
    // from -10 to 10, and its value 2 times the factor 1.5 gives height 3.
    piece.SetRoadByCurve(1.5f);
    ASSERT_EQ(s.GetPointCount(), 3);
    EXPECT_EQ(s.GetPosition(1), Vector3(0, 3, 0));
    EXPECT_EQ(s.GetPosition(2), Vector3(10, 0, 0));
    EXPECT_NEAR(s.GetRightTangent(1).x, 2.0f, 1e-5f); // 1 + 0.1 x 20 x 0.5
    EXPECT_NEAR(piece.roadShape->bounds().size.y, 3.0f, 0.01f);

    auto& grass = SceneObject::Create("Grass", &piece.transform()).AddComponent<SplineShape>();
    piece.grassShape = grass;
    // The grass shape starts without the road's curve, so the three points found on it afterwards
    // were copied from the road.
    piece.ApplyRoadShapeToAll();
    ASSERT_EQ(grass.spline.GetPointCount(), 3);
    EXPECT_EQ(grass.spline.GetPosition(1), Vector3(0, 3, 0));
    TangentPoint tp = RoadPrefab::GetSprinePointData(s, 1);
    EXPECT_EQ(tp.rightTangent, s.GetRightTangent(1));
    // The data is a detached copy of the road's point 1. The new height reaches a spline when
    // SetSprinePointData writes it, here to point 0 of the grass.
    tp.pointHeight = 0.25f;
    RoadPrefab::SetSprinePointData(grass.spline, 0, tp);
    EXPECT_EQ(grass.spline.GetHeight(0), 0.25f);
}

TEST_F(RoadTest, PathProgressAnswersOnRoadAndTheForwardPoint) {
    RegisterPiece("Test/Plain", {});
    RoadPrefab& piece = Place("Test/Plain");
    // The template sets no path, and the progress questions below need one, so the road's own
    // shape serves as its path.
    piece.roadPath = piece.roadShape;
    EXPECT_TRUE(piece.OnRoad({0, 0, 0}));
    // The path runs from -5 to 5, so x 4.5 is at progress (4.5 + 5) / 10 = 0.95.
    EXPECT_FALSE(piece.OnRoad({4.5f, 0, 0})); // past 0.9 of the path
    Vector3 forword;
    EXPECT_TRUE(piece.GetForword({-4, 0, 0}, nullptr, forword));
    EXPECT_TRUE(Logged("Normal : "));
    // Beyond the end of the road the answer is false, yet the direction read afterwards is still a
    // valid one along +x.
    EXPECT_FALSE(piece.GetForword({20, 0, 0}, nullptr, forword));
    EXPECT_EQ(forword, Vector3(1, 0, 0));
}

TEST_F(RoadTest, RoughnessFollowsTheDifficultyAndTheHistory) {
    RoadConstructor empty({}, DifficultyLevel::Low);
    // With no history even the low level answers straight, the calm start of a road.
    EXPECT_EQ(empty.GetRoughnessLogic(), RoadRoughnessType::straight);
    EXPECT_EQ(empty.roadRoughnessTypes.size(), 1u);
    EXPECT_EQ(empty.GetPrefab(), nullptr); // nothing to choose from

    struct Case {
        DifficultyLevel level;
        std::set<RoadRoughnessType> allowed;
    };
    const Case cases[] = {
        {DifficultyLevel::High, {RoadRoughnessType::straight}},
        {DifficultyLevel::Middle, {RoadRoughnessType::straight, RoadRoughnessType::downhill}},
    };
    for (const Case& c : cases) {
        RoadConstructor rc({}, c.level);
        // The choice is random, so it is drawn many times and each draw is held against the
        // allowed set.
        for (int i = 0; i < 200; ++i)
            EXPECT_TRUE(c.allowed.count(rc.GetRoughnessLogic()));
        // Each question adds one entry to the history, and later answers depend on that history.
        // Asking is therefore not free of side effects.
        EXPECT_EQ(rc.roadRoughnessTypes.size(), 200u);
    }
    RoadConstructor low({}, DifficultyLevel::Low);
    std::set<RoadRoughnessType> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(low.GetRoughnessLogic());
    EXPECT_GE(seen.size(), 3u); // variety grows with the history
    EXPECT_EQ(low.lastRoughnessType(), low.roadRoughnessTypes.back());

    // A class without a template falls back to any template.
    std::vector<Ref<RoadPrefab>> templates;
    for (auto& name : content::RoadPieceTemplates())
        templates.emplace_back(host().assets().LoadTemplate(name)->GetComponent<RoadPrefab>());
    RoadConstructor road({templates[2]}, DifficultyLevel::Low); // the hill only
    // The first answer at this level is straight, for which the list has no template. The result
    // is the template itself, not a copy, as the comparison of pointers shows.
    EXPECT_EQ(road.GetPrefab(), templates[2].get());
    RoadConstructor all(templates, DifficultyLevel::High);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(all.GetPrefab()->roughness, RoadRoughnessType::straight);
}

TEST_F(RoadTest, JumpZoneTellsWhenSomethingEntersAndLeaves) {
    auto& zone =
        Instantiate(*host().assets().LoadTemplate("Driving/JumpZone"), {0, 0, 0}, Quaternion::Identity());
    auto* helper = zone.GetComponent<Helper>();
    // The curves are static and optional: they hold a value once a zone has been set up.
    ASSERT_TRUE(Helper::upCurve().has_value());
    EXPECT_EQ(Helper::upCurve()->Evaluate(0.5f), helper->animationCurve.Evaluate(0.5f));
    // A second zone leaves the app-wide curves as the first one set them.
    auto& other =
        Instantiate(*host().assets().LoadTemplate("Driving/JumpZone"), {100, 0, 0}, Quaternion::Identity());
    other.GetComponent<Helper>()->animationCurve = AnimationCurve::Constant(0, 1, 7);
    EXPECT_EQ(Helper::upCurve()->Evaluate(0.5f), helper->animationCurve.Evaluate(0.5f));

    int enters = 0, exits = 0;
    // The handlers are added to the first zone alone, so the zone at x 100 cannot add to the
    // counts however far the car gets.
    helper->Enter.Add([&] { ++enters; });
    helper->Exit.Add([&] { ++exits; });
    auto& road = SceneObject::Create("road");
    road.layer = Layers::NameToLayer("Road");
    road.AddComponent<EdgeCollider>().SetPoints({{-100, 0}, {500, 0}});
    CarBaseController& car = SpawnCar({-20, -0.39f, 0});
    StepSeconds(3);
    // The car starts 20 units before the zone. Its position is checked first, so a car that
    // stalled on the way shows up here and not just as a missing exit.
    EXPECT_GT(car.transform().position().x, 10.0f);
    // One pass gives one enter and one exit, not one for each step spent inside.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(RoadTest, PlacingAPieceAsksForTheWinterManager) {
    RegisterPiece("Test/Plain", {});
    // The template builder reads this flag by reference when it runs, so the value at that moment
    // decides the season.
    bool winter = false;
    host().assets().RegisterTemplate(
        "WinterManager", [&](SceneObject& root) { root.AddComponent<WinterManager>().isWinter = winter; });
    Place("Test/Plain");
    // Registering the template and placing a piece is not enough to get a manager; the season on
    // the template has to be winter.
    EXPECT_EQ(WinterManager::Instance(), nullptr); // summer: nothing made
    EXPECT_EQ(FindComponent<WinterManager>(), nullptr);

    // The templates are registered anew after the restart, and they have to be in place before the
    // next Place asks for them.
    Restart();
    content::InstallDriving(host());
    RegisterPiece("Test/Plain", {});
    winter = true;
    host().assets().RegisterTemplate(
        "WinterManager", [&](SceneObject& root) { root.AddComponent<WinterManager>().isWinter = winter; });
    Place("Test/Plain");
    WinterManager* made = FindComponent<WinterManager>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(WinterManager::Instance(), made);
    // A later piece finds the manager that the first one made, so there is still just one.
    Place("Test/Plain");
    EXPECT_EQ(FindComponents<WinterManager>().size(), 1u);
}

TEST_F(RoadTest, LaidRoadIsOneContinuousSurface) {
    auto pieces = content::LayRoad(25, {-10, 0, 0});
    // This has to stop the test on failure, because the code below indexes the pieces and takes
    // the last one.
    ASSERT_EQ(pieces.size(), 25u);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        Vector3 a = pieces[i - 1]->GetRightConnectPoint()->position();
        Vector3 b = pieces[i]->GetLeftConnectPoint()->position();
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        // Pieces are laid level even after a hill, so a tilt cannot build up along the road.
        EXPECT_NEAR(pieces[i]->transform().eulerAngles().z, 0.0f, 1e-3f);
    }
    // The end is read from the last piece, so the sweep covers whatever length the pieces add up
    // to.
    float end = pieces.back()->GetRightConnectPoint()->position().x;
    for (float x = -9.5f; x < end; x += 0.5f)
        ASSERT_TRUE(RoadY(x)) << "a hole in the road at " << x;
    // Joints and the shared points of segments are hit too.
    for (auto* p : pieces)
        ASSERT_TRUE(RoadY(p->GetLeftConnectPoint()->position().x));
}

} // namespace
