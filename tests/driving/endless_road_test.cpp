/*
 * Drives the endless road through a built scene, stepping frames by hand and then reading its
 * piece list, flags and log. BuildRoad sets up the road by itself and BuildScene adds a driving
 * car, a taker and a panel; both accept a callback that changes the controller before the road
 * starts. Requests for characters, places and special pieces either finish inside the call or
 * leave a pending flag that later refills or the end of loading clear. Loops that wait for such an
 * outcome are capped in frames, so a missing event ends in a failed check and not in a hang. One
 * test at the end covers the separate fixed-size tiler, which shares none of this state.
 */
#include <algorithm>
#include <cstdio>

#include "driving/road/InfinitController.h"
#include "tests/driving/EndlessRoadScene.h"

using namespace host;

namespace vroomtest {
namespace {

// Gives these tests their own suite name while the scene building stays in the shared fixture. The
// unnamed namespace reopened near the end is the same one, so the tiler test there belongs to this
// suite too.
class EndlessRoad : public EndlessRoadTest {};

TEST_F(EndlessRoad, StartsWithFourPiecesAroundTheCamera) {
    int starts = 0;
    // The handler is attached in the setup callback because the start event is raised while the
    // road is being built; subscribing after BuildRoad returned would count 0.
    BuildRoad([&](IndefeniteController& r) { r.OnRoadStart.Add([&] { ++starts; }); });
    EXPECT_EQ(road->PieceCount(), 4u);
    EXPECT_EQ(starts, 1);
    // Until a car is set, the road follows the main camera's transform.
    EXPECT_EQ(road->Car(), &Camera::main()->transform());
    // Joined end to end: every piece starts where the previous one ends.
    const auto& list = road->road()->roadList;
    // Starts at 1 since each pass compares a piece with the one before it. Both x and y have to
    // meet: a gap in y alone would be a step the car hits.
    for (std::size_t i = 1; i < list.size(); ++i) {
        Vector3 a = list[i - 1].roadPrefab->GetRightConnectPoint()->position();
        Vector3 b = list[i].roadPrefab->GetLeftConnectPoint()->position();
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
    Step(30);
    EXPECT_EQ(road->PieceCount(), 4u); // nothing moves, nothing is added
}

TEST_F(EndlessRoad, PiecesStayAheadForFiveMinutesOfDriving) {
    BuildScene();
    // A huge start value lets the first sample replace it. Samples are taken once a second, so a
    // shorter dip between two of them would not show here.
    float worstAhead = 1e9f;
    for (int second = 0; second < 5 * 60; ++second) {
        StepSeconds(1);
        ASSERT_TRUE(RoadY(CarX()).has_value()) << "no road under the car at second " << second;
        worstAhead = std::min(worstAhead, RoadEnd() - ScreenRight());
    }
    // The probe beyond the screen's edge (10 units out) always finds road.
    EXPECT_GT(worstAhead, 10.0f);
    // 3000 units in 300 s is an average of 10 a second; without this a car that stalled early
    // would pass the checks above.
    EXPECT_GT(CarX(), 3000.0f);
}

// Ten minutes at the highest speed: the live pieces stay under a fixed bound and so does the
// number of scene objects.
TEST_F(EndlessRoad, StaysBoundedOverTenMinutesAtFullSpeed) {
    BuildScene();
    car->MotorTurn(true);
    car->engineControlls->SuperNitroOn();
    std::size_t most = 0, objectsAfterWarmUp = 0, mostObjects = 0;
    for (int second = 0; second < 10 * 60; ++second) {
        StepSeconds(1);
        ASSERT_TRUE(RoadY(CarX()).has_value()) << "no road under the car at second " << second;
        most = std::max(most, road->PieceCount());
        // Taken after 31 simulated seconds, when the first pieces and items exist. Later counts
        // may exceed it by 40 at most, so a leak of even one object per piece would break the
        // bound over 15000 units.
        if (second == 30) objectsAfterWarmUp = host().ObjectCount();
        if (second > 30) mostObjects = std::max(mostObjects, host().ObjectCount());
    }
    // 15000 units in 600 s means at least 25 a second on average, which proves the bounds were
    // tested at speed.
    EXPECT_GT(CarX(), 15000.0f);
    EXPECT_LE(most, 8u);
    EXPECT_LE(mostObjects, objectsAfterWarmUp + 40);
    std::printf("[ road ] %.0f units, at most %zu pieces, objects %zu -> %zu\n", CarX(), most,
                objectsAfterWarmUp, mostObjects);
}

TEST_F(EndlessRoad, RequestedCharacterAppearsAheadAndTheCarStopsAtIt) {
    BuildScene();
    // Keeps the car held once it has reached the character, so that the checks further down can
    // see it standing still and still in process.
    taker->release = false;
    int created = 0;
    road->AddCharecter(0, taker, [&] { ++created; });
    // No frame has been stepped yet: with a template at hand, the request is served inside the
    // call.
    ASSERT_EQ(created, 1);
    ASSERT_TRUE(Logged("charecter"));
    ASSERT_TRUE(panel->item() == nullptr); // no car manager registered
    // Waits up to 20 s at 60 frames a second and leaves as soon as the taker has received a
    // character.
    for (int i = 0; i < 60 * 20 && taker->charecters.empty(); ++i)
        Step(1);
    ASSERT_EQ(taker->charecters.size(), 1u);
    Transform* item = taker->charecters[0];
    EXPECT_LE(item->position().x - CarX(), 2.0f);
    EXPECT_GT(item->position().x - CarX(), 1.0f); // stopped at it, not past it
    EXPECT_TRUE(car->inProcess());
    // The stop has to last: three more seconds may move the car by less than one unit, which
    // allows for settling but not for driving on.
    float stoppedAt = CarX();
    StepSeconds(3);
    EXPECT_NEAR(CarX(), stoppedAt, 1.0f);
    EXPECT_FALSE(road->inCharecterCreate);
}

TEST_F(EndlessRoad, CharacterStandsOnTheRoadBeyondTheScreen) {
    BuildScene();
    // With a car manager registered the new item is handed to it, which is how the test gets hold
    // of the placed transform.
    road->carManager = panel;
    road->AddCharecter(0, taker, nullptr);
    Transform* placed = panel->item();
    ASSERT_TRUE(placed);
    EXPECT_GT(placed->position().x, ScreenRight());
    // The surface is measured at the item's own x, because the road rises and falls and one fixed
    // height would not do.
    auto y = RoadY(placed->position().x);
    ASSERT_TRUE(y.has_value());
    EXPECT_NEAR(placed->position().y, *y, 0.05f);
    EXPECT_EQ(placed->object().name, host().assets().LoadTemplate("Road/Charecter")->name);
}

TEST_F(EndlessRoad, ASecondRequestOfTheSameKindWhilePendingIsIgnored) {
    // Without item templates now, the character request stays pending until the asset
    // characters arrive.
    BuildScene([](IndefeniteController& r) { r.prefabs.clear(); });
    int first = 0, second = 0;
    road->AddCharecter(0, taker, [&] { ++first; });
    EXPECT_TRUE(road->inCharecterCreate);
    road->AddCharecter(0, taker, [&] { ++second; });
    // The second request was made while the first was pending. Waiting for the first callback and
    // then checking both counters shows that the second was dropped, not queued behind it.
    for (int i = 0; i < 60 * 15 && first == 0; ++i)
        Step(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(Logged("Saved Action"));
    EXPECT_FALSE(road->inCharecterCreate);
}

// A game without any character template: the request is given up once loading has ended,
// so later requests are not refused for ever.
TEST_F(EndlessRoad, CharacterRequestWithoutAnyTemplateDoesNotStayPendingForEver) {
    BuildScene([](IndefeniteController& r) {
        // Both sources have to go, the item templates here and the asset names below; the names
        // alone are enough to serve a request, as the test before this one shows.
        std::erase_if(r.prefabs, [](const RoadItemPrefab& p) { return p.type == RoadItemType::charecter; });
        r.charecreNames.clear();
    });
    road->AddCharecter(0, taker, nullptr);
    // Long enough for loading to end, which takes a little over a second; the pending flag may
    // only be cleared after that.
    StepSeconds(5);
    EXPECT_FALSE(road->inCharecterCreate);
    // Once a template exists, a new request is served.
    road->roadItemsLoader->Add(RoadItemType::charecter,
                               &host().assets().LoadTemplate("Road/Charecter")->transform());
    // The callback count is read without a step, so the new template has to be usable at once,
    // even though loading ended long before it was added.
    int created = 0;
    road->AddCharecter(0, taker, [&] { ++created; });
    EXPECT_EQ(created, 1);
}

TEST_F(EndlessRoad, PlaceRequestWithoutAnyTemplateIsGivenUp) {
    BuildScene([](IndefeniteController& r) {
        std::erase_if(r.prefabs, [](const RoadItemPrefab& p) { return p.type == RoadItemType::place; });
    });
    int created = 0;
    road->AddPlace(taker, [&](Transform*) { ++created; });
    StepSeconds(5);
    EXPECT_FALSE(road->inPlaceCreate);
    EXPECT_EQ(created, 0);
    // The waiting action has to be gone as well as the flag; if it stayed in the list, a later
    // refill could still run it for a request already given up.
    EXPECT_TRUE(road->road()->skipedActions.empty());
}

TEST_F(EndlessRoad, DropOffPlaceAppearsAndTheCarStopsThere) {
    BuildScene();
    Transform* given = nullptr;
    road->AddPlace(taker, [&](Transform* p) { given = p; });
    // Both outcomes are valid here: placed at once if the ground at the probe suits, or pending
    // until a later piece does.
    ASSERT_TRUE(given || road->inPlaceCreate);
    for (int i = 0; i < 60 * 20 && taker->places.empty(); ++i)
        Step(1);
    ASSERT_EQ(taker->places.size(), 1u);
    // The transform the callback handed out and the one the taker receives at the stop are the
    // same object, so callers may keep the first to recognise the second.
    EXPECT_EQ(taker->places[0], given);
    EXPECT_TRUE(given->FindChild("Place"));
    EXPECT_TRUE(Logged("inPlaceCreate :"));
    EXPECT_TRUE(Logged("GetNearPosition : ("));
    EXPECT_FALSE(road->inPlaceCreate);
}

TEST_F(EndlessRoad, ConditionDecidesWhatIsAdded) {
    BuildScene();
    struct Case {
        RoadItemType answer;
        bool charecter, place;
    };
    for (Case c : {Case{RoadItemType::roadPlace, false, false}, Case{RoadItemType::None, false, false},
                   Case{RoadItemType::charecter, true, false}, Case{RoadItemType::place, false, true}}) {
        // Clears what an earlier case may have left pending. A raised flag would make the next
        // request of that kind be refused and would also count as an addition below.
        road->inCharecterCreate = road->inPlaceCreate = false;
        std::size_t items = host().ObjectCount();
        road->AddCondition([&] { return c.answer; }, taker);
        road->AddByCondition(taker);
        // A request shows up either as new objects or as a pending flag. No frame runs between the
        // two counts, so nothing but AddByCondition can account for the difference.
        bool added = host().ObjectCount() > items || road->inCharecterCreate || road->inPlaceCreate;
        EXPECT_EQ(added, c.charecter || c.place) << int(c.answer);
    }
}

TEST_F(EndlessRoad, TemplatesAreHandedOutInTurn) {
    // Puts a name without a template among the real ones, so the count at the end shows that a bad
    // name is skipped and the names after it still load.
    BuildRoad([](IndefeniteController& r) { r.charecreNames.insert(r.charecreNames.begin() + 1, "Nobody"); });
    RoadItemsLoader& loader = *road->roadItemsLoader;
    Transform* t = &host().assets().LoadTemplate("Road/Charecter")->transform();
    loader.Add(RoadItemType::gift, t);
    // With a single entry the turn wraps onto itself, so the answer stays 0.
    EXPECT_EQ(loader.GetTypeRandomIndex(RoadItemType::gift), 0);
    EXPECT_EQ(loader.GetTypeRandomIndex(RoadItemType::gift), 0);
    loader.Add(RoadItemType::barier, t);
    loader.Add(RoadItemType::barier, t);
    loader.Add(RoadItemType::barier, t);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
        seen.push_back(loader.GetTypeRandomIndex(RoadItemType::barier));
    // The turn moves on before it is handed out: with three entries the first answer is index 1,
    // then 2, then it wraps to 0, and the same round follows again.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    Transform* copy = loader.GetPrefab(RoadItemType::barier, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->object().name, t->object().name);
    // A kind without entries and an index past the end, 7 of three, both give null, so callers
    // have to check the result before using it.
    EXPECT_EQ(loader.GetPrefab(RoadItemType::None, -1), nullptr);
    EXPECT_EQ(loader.GetPrefab(RoadItemType::barier, 7), nullptr);
    // The asset characters are registered a little after a second, in the order of the names;
    // a name without a template is skipped.
    StepSeconds(1.5f);
    EXPECT_TRUE(loader.loaded());
    EXPECT_EQ(loader._roadItemPrefabs[RoadItemType::charecter].size(), 4u);
}

TEST_F(EndlessRoad, SpecialPieceBecomesTheFirstPieceOfTheNextRefill) {
    BuildScene();
    RoadPrefab* newest = road->road()->lastRoad();
    road->AddPlaceAsRoad(0);
    // The special piece is only noted by the request; it is laid when the car gets far enough for
    // a refill, seen here as a change of the last piece.
    for (int i = 0; i < 60 * 20 && road->road()->lastRoad() == newest; ++i)
        Step(1);
    const auto& list = road->road()->roadList;
    // One refill can lay several pieces, so the special one is looked up right behind the old last
    // piece and not taken from the end of the list.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const RoadTile& t) { return t.roadPrefab.get() == newest; });
    // The old last piece must still be in the list and must have a successor; both are asserted
    // before the iterator is followed.
    ASSERT_NE(at, list.end());
    ASSERT_NE(at + 1, list.end());
    RoadPrefab* special = (at + 1)->roadPrefab.get();
    EXPECT_EQ(special->object().name, host().assets().LoadTemplate("Road/Station")->name);
    Vector3 joint = newest->GetRightConnectPoint()->position();
    EXPECT_NEAR(special->GetLeftConnectPoint()->position().x, joint.x, 1e-3f);
    EXPECT_NEAR(special->GetLeftConnectPoint()->position().y, joint.y, 1e-3f);
    EXPECT_FALSE(road->road()->placeAdd);
}

// A special piece index that does not exist must not take the physics step down: the refill
// lays an ordinary piece instead.
TEST_F(EndlessRoad, BadSpecialPieceIndexLaysAnOrdinaryPiece) {
    BuildScene();
    road->AddPlaceAsRoad(5);
    // Count and last piece are noted before any frame runs, so the refill can be recognised and
    // compared with them.
    std::size_t before = road->PieceCount();
    RoadPrefab* newest = road->road()->lastRoad();
    for (int i = 0; i < 60 * 20 && road->road()->lastRoad() == newest; ++i)
        Step(1);
    StepSeconds(0.5f);
    EXPECT_FALSE(road->road()->placeAdd);
    EXPECT_GE(road->PieceCount(), before);
    EXPECT_TRUE(Logged("AddPlaceAsRoad: no road place template 5"));
    // Driving on for 20 s shows that the road keeps growing after the bad index and that the car
    // still has ground beneath it.
    StepSeconds(20);
    EXPECT_TRUE(RoadY(CarX()).has_value());
}

TEST_F(EndlessRoad, ProbeBeyondTheRoadAnswersFalseWithZero) {
    BuildRoad();
    // Starts with non-zero values so that a position set to zero can be told from one left
    // untouched.
    Vector3 pos{1, 2, 3};
    EXPECT_TRUE(road->road()->GetPlacePositioning(RoadItemType::charecter, pos));
    EXPECT_NE(pos.x, 0);
    // Far past the last piece, and no frame is stepped, so the road has no chance to catch up
    // before the probe.
    Camera::main()->transform().SetPosition({5000, 0, -10});
    road->SetCar(nullptr);
    EXPECT_FALSE(road->road()->GetPlacePositioning(RoadItemType::charecter, pos));
    EXPECT_EQ(pos, Vector3::zero());
    EXPECT_FALSE(road->FindPlaceOnRoad(RoadItemType::charecter, pos));
}

TEST_F(EndlessRoad, SetCarMakesTheRoadFollowTheCar) {
    BuildScene();
    Transform* seen = nullptr;
    road->OnCarChange.Add([&](Transform* t) { seen = t; });
    road->SetCar(&car->transform());
    EXPECT_EQ(seen, &car->transform());
    EXPECT_EQ(road->road()->car.get(), &car->transform());
    StepSeconds(30);
    EXPECT_GT(RoadEnd(), CarX() + 20);
    Vector3 d = road->GetForwordVector();
    EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-3f);
    // For a vector of length 1, an x above 0.5 means less than 60 degrees away from the x axis, so
    // it points to the right on any slope the road has.
    EXPECT_GT(d.x, 0.5f);
}

// A piece that steps up by one unit in its middle.
void BuildStepPiece(SceneObject& root) {
    auto& piece = root.AddComponent<RoadPrefab>();
    piece.lenght = 20;
    SceneObject& surface = SceneObject::Create("RoadShape", &root.transform());
    surface.layer = Layers::NameToLayer("Road");
    surface.AddComponent<EdgeCollider>();
    auto& shape = surface.AddComponent<SplineShape>();
    piece.roadShape = shape;
    piece.roadPath = shape;
    // Flat at 0 up to x -0.5, a rise to 1 by x 0.5, then flat at 1. As pieces join end to end,
    // each one laid starts one unit higher than the one before.
    Vector3 points[] = {{-10, 0, 0}, {-0.5f, 0, 0}, {0.5f, 1, 0}, {10, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        shape.spline.InsertPointAt(i, points[i]);
        // Linear tangents keep the profile straight between the points; a curve would bend the
        // flat parts whose heights the test relies on.
        shape.spline.SetTangentMode(i, TangentMode::Linear);
    }
    shape.Refresh();
    SceneObject& l = SceneObject::Create("LeftConnect", &root.transform());
    l.transform().SetLocalPosition(points[0]);
    l.transform().SetEulerAngles({0, 0, 180});
    SceneObject& r = SceneObject::Create("RightConnect", &root.transform());
    r.transform().SetLocalPosition(points[3]);
    r.transform().SetEulerAngles({0, 0, 180});
    // The order counts: left end first, then right end.
    piece.connectPoints = {l.transform(), r.transform()};
    SceneObject& p = SceneObject::Create("PlacePoint", &root.transform());
    piece.placePoints.push_back(PlacePoint{RoadItemType::place, p.transform(), shape, false});
}

// A drop-off place needs the road 3 units before it within 0.5 in height; otherwise it waits
// for the next piece and tries again.
TEST_F(EndlessRoad, DropOffPlaceWaitsForLevelGround) {
    host().assets().RegisterTemplate("Test/Step", BuildStepPiece);
    BuildRoad([&](IndefeniteController& r) {
        // With this as the only template the heights around each piece's middle are known,
        // whichever piece is picked.
        r.roadPrefabs = {host().assets().LoadTemplate("Test/Step")->GetComponent<RoadPrefab>()};
    });
    Transform& cam = Camera::main()->transform();
    // Moves the camera so that the placement probe, 10 units beyond the screen's right edge, lands
    // on x. If the probe is at 40 and x is 25, the camera moves by -15.
    auto probeAt = [&](float x) {
        Vector3 c = cam.position();
        cam.SetPosition({c.x + x - (ScreenRight() + 10), c.y, c.z});
    };
    float step = road->road()->roadList[2].transform->position().x; // the third piece's step
    // The probe stands at height 1, but 3 units before it, at step - 1.5, the road is at 0. The
    // difference of 1 exceeds 0.5, so the place has to wait.
    probeAt(step + 1.5f);
    Transform* placed = nullptr;
    road->AddPlace(taker, [&](Transform* p) { placed = p; });
    EXPECT_FALSE(placed);
    EXPECT_TRUE(road->inPlaceCreate);
    road->CreateEmptyRoad(); // retried on the next piece: still on the step
    EXPECT_FALSE(placed);
    // Now the probe and the point 3 units before it, at step + 3, are both behind the rise at
    // height 1, so the next try succeeds.
    probeAt(step + 6);
    road->CreateEmptyRoad();
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->position().y, road->road()->roadList[2].transform->position().y + 1, 0.05f);
    EXPECT_FALSE(road->inPlaceCreate);
}

TEST_F(EndlessRoad, ResetGrowsTheRoadAmountOnly) {
    BuildRoad();
    float before = road->roadAmount;
    std::size_t pieces = road->PieceCount();
    road->Reset();
    // From an amount of 4 the growth is (4 + 1) * 0.5 = 2.5, giving 6.5; from 9 upwards it stays
    // at the cap of 5.
    EXPECT_FLOAT_EQ(road->roadAmount, before + std::clamp((before + 1) * 0.5f, 0.0f, 5.0f));
    EXPECT_EQ(road->PieceCount(), pieces);
}

} // namespace
} // namespace vroomtest

namespace vroomtest {
namespace {

// The fixed-size tiler: three tiles on one spot at the start, then one tile per half tile
// the car passes; tiles are never removed.
TEST_F(EndlessRoad, FixedTilerLaysTilesAheadOfTheCar) {
    SceneObject& tile = SceneObject::Create("Tile");
    tile.AddComponent<SpriteRenderer>().sprite = MakeSprite("tile", {8, 1}, Color::white());
    tile.SetActive(false);
    SceneObject& carObject = SceneObject::Create("Car");
    SceneObject& tiler = SceneObject::Create("Tiler");
    auto& t = tiler.AddComponent<InfinitController>();
    t.car = carObject.transform();
    t.roadPrefabs = {tile.transform()};
    Step(1);
    EXPECT_FLOAT_EQ(t.size, 8);
    // Minus two tile widths of 8: tiling starts behind the car, which stands at 0.
    EXPECT_EQ(t.lastPosition, Vector3(-16, 0, 0));
    std::size_t start = host().ObjectCount();
    carObject.transform().SetPosition({40, 0, 0});
    Step(30);
    // Half a tile is 4, so after the jump to 40 the last tile has to be at 36 or further on. The
    // frames stepped before this give the tiler time to get there.
    EXPECT_GE(t.lastPosition.x, 40 - 4);
    EXPECT_GT(host().ObjectCount(), start);
}

} // namespace
} // namespace vroomtest
