/*
 * Checks the progress map from its curve to its tappable trees. The presenter loads the map
 * hidden, picks the level, opens the map and asks it to animate; the controller then moves the car
 * icon along the curve to the next checkpoint and calls the completion that lets the level go on.
 * While this runs, the static MapController::inMapAnimation() is true and the cars report
 * themselves busy, so the tests also hide and destroy the map to see that state cleared.
 * GetCurrentMode, OpenMap and AddProgress are called in that order, since a map that is not open
 * skips its animation.
 */
#include <cmath>
#include <string>

#include "content/driving/DrivingContent.h"
#include "driving/car/CarBaseController.h"
#include "driving/scene/ModuleLoader.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "tests/progression/ProgressionScene.h"

using namespace vroomtest;
using host::Vector2;
using host::Vector3;

class MapTest : public ProgressionTest {
protected:
    // The taxi's map with 5 checkpoints, its presenter started and wired to a module loader.
    MapPresenter& Ready(std::function<void(host::SceneObject&)> adjust = nullptr) {
        // The template is registered before the presenter starts, because the start is what loads
        // the map. `adjust` can therefore change the map before anything reads it.
        AuthorMap(5, TestRoute(), adjust);
        auto& presenter = Presenter();
        presenter.moduleLoader = &host::SceneObject::Create("ModuleLoader").AddComponent<ModuleLoader>();
        return presenter;
    }
    static bool Unscaled(host::Transform& t) { return t.localScale() == Vector3::one(); }
};

TEST_F(MapTest, GetPointPassesEveryControlPoint) {
    host::Spline s;
    s.InsertPointAt(0, {0, 0, 0});
    s.InsertPointAt(1, {4, 2, 0});
    s.InsertPointAt(2, {8, 0, 0});
    for (int i = 0; i < 3; ++i) {
        s.SetLeftTangent(i, {-1, 0.5f, 0});
        s.SetRightTangent(i, {1, -0.5f, 0});
    }
    struct Case {
        float progress;
        Vector2 point;
    };
    // Three points make two segments, so progress 0.5 falls exactly on the middle point.
    for (const Case& c : {Case{0, {0, 0}}, Case{0.5f, {4, 2}}, Case{1, {8, 0}}}) {
        Vector2 p = MapController::GetPoint(s, c.progress);
        EXPECT_NEAR(p.x, c.point.x, 1e-4f) << c.progress;
        EXPECT_NEAR(p.y, c.point.y, 1e-4f) << c.progress;
    }
    // Between points: the cubic through point 0, its right tangent, point 1's left tangent, point 1.
    s.SetRightTangent(0, {2, 0, 0});
    // Progress 0.25 is the middle of the first segment, where the weights are 1/8, 3/8, 3/8 and
    // 1/8. The control points are (0, 0), (2, 0), (3, 2.5) and (4, 2), so x = 0.75 + 1.125 + 0.5 =
    // 2.375 and y = 0.9375 + 0.25 = 1.1875.
    Vector2 quarter = MapController::GetPoint(s, 0.25f);
    EXPECT_NEAR(quarter.x, 2.375f, 1e-4f);
    EXPECT_NEAR(quarter.y, 1.1875f, 1e-4f);
}

TEST_F(MapTest, TheMapIsLoadedHiddenWithItsCheckpointsAndPublishesItsIcons) {
    auto& presenter = Ready();
    ASSERT_TRUE(presenter.mapController);
    MapController& map = *presenter.mapController;
    EXPECT_FALSE(map.object().activeSelf());
    // The map takes the camera's x and y from the fixture but stays at z 0, not at the camera's
    // -10.
    EXPECT_EQ(map.transform().position(), Vector3(3, 2, 0));
    // Five checkpoints plus the start of the route. Entry 0 is that start and has no marker, so
    // code that uses `checkpoint` has to expect an empty one.
    ASSERT_EQ(map.checkpoints.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(map.checkpoints[i].progressPlace, 0.2f * float(i), 1e-5f);
        EXPECT_EQ(bool(map.checkpoints[i].checkpoint), i != 0);
    }
    EXPECT_EQ(MapController::Car(), map.carIcon);
    EXPECT_EQ(MapController::Mission(), map.missionIcon);
    ASSERT_EQ(map.randominitSprites.size(), 2u);
    EXPECT_TRUE(MapController::InitSprites() == map.randominitSprites[0] ||
                MapController::InitSprites() == map.randominitSprites[1]);
    EXPECT_TRUE(Logged("startProgress : 0"));

    // Without shape sets to choose from, the default one is published.
    host::Destroy(map.object());
    host::Destroy(presenter.object());
    Step();
    auto& other =
        Ready([](host::SceneObject& root) { root.GetComponent<MapController>()->randominitSprites.clear(); });
    EXPECT_EQ(MapController::InitSprites(), other.mapController->initSprites);
}

TEST_F(MapTest, EachProgressAnimationRunsFromJustBeforeThePreviousCheckpointToTheNext) {
    auto& presenter = Ready();
    MapController& map = *presenter.mapController;
    struct Case {
        int index;
        float start, target;
    };
    // The start is (index - 1) / 6 and the target index / 5, which stops at 1. Index 2 runs from
    // 0.167, just before the first checkpoint at 0.2, to 0.4; index 7 is past the end and stays at
    // 1.
    for (const Case& c : {Case{1, 0, 0.2f}, Case{2, 1.0f / 6, 0.4f}, Case{5, 4.0f / 6, 1}, Case{7, 1, 1}}) {
        MapPresenter::index() = c.index;
        map.LoadProgress();
        EXPECT_NEAR(map.currentProgressStart, c.start, 1e-5f) << c.index;
        EXPECT_NEAR(map.currentProgresscheckpoint.progressPlace, c.target, 1e-5f) << c.index;
        EXPECT_TRUE(Logged("startProgress : " + std::to_string(c.index)));
    }
}

TEST_F(MapTest, TheCarIconDrivesToTheCheckpointWhichShakesAndShrinksThenTheLevelGoesOn) {
    auto& presenter = Ready();
    MapController& map = *presenter.mapController;
    content::InstallDriving(host());
    host::SceneObject* t = host().assets().LoadTemplate("Driving/Car");
    auto& car = *host::Instantiate(*t, Vector3{-40, 30, 0}, host::Quaternion::Identity())
                     .GetComponent<CarBaseController>();
    Step();
    EXPECT_FALSE(car.inProcess());

    presenter.GetCurrentMode(); // level 0 runs with index 1
    presenter.OpenMap();
    host::Transform& marker = *map.checkpoints[1].checkpoint;
    int done = 0;
    double doneAt = 0, shrunkAt = 0;
    const double startedAt = host::Time::timeAsDouble();
    bool closedInCompletion = false;
    presenter.AddProgress([&] {
        ++done;
        doneAt = host::Time::timeAsDouble();
        presenter.RestartGame(); // hides the map: the animation's own host
        closedInCompletion = !map.object().activeSelf();
    });
    EXPECT_TRUE(MapController::inMapAnimation());
    EXPECT_TRUE(car.inProcess());

    // t grows by a tenth of the route per second; the shake waits for t > 0.4 x 0.2.
    Step(45);
    EXPECT_TRUE(Unscaled(marker));
    Step(10);
    EXPECT_FALSE(Unscaled(marker));
    // The frame limit ends the loop if the completion never comes. The first frame with a marker
    // of zero size is noted on the way, to compare it with the completion's time.
    for (int i = 0; i < 400 && !done; ++i) {
        Step();
        if (shrunkAt == 0 && marker.localScale() == Vector3::zero()) shrunkAt = host::Time::timeAsDouble();
    }
    ASSERT_EQ(done, 1);
    EXPECT_TRUE(closedInCompletion);
    // 2 s to cover a fifth of the route, then 0.3 s; the marker had shrunk away before.
    ASSERT_GT(shrunkAt, 0);
    EXPECT_LT(shrunkAt, doneAt - 0.3);
    EXPECT_NEAR(doneAt - startedAt, 2.3, 3 * kFrame);
    // The rest of the step still ran although the completion hid the map.
    EXPECT_FALSE(MapController::inMapAnimation());
    EXPECT_FALSE(car.inProcess());
    EXPECT_FALSE(marker.object().activeSelf());
    // Not snapped: the icon eases toward the checkpoint and stops near it.
    EXPECT_LT(Vector3::Distance(map.car->position(), marker.position()), 1.5f);
    Step(30);
    EXPECT_EQ(done, 1);

    // The second checkpoint's shake starts at the animation's second frame.
    presenter.GetCurrentMode();
    presenter.OpenMap();
    host::Transform& second = *map.checkpoints[2].checkpoint;
    // This run starts at 1/6 = 0.167, already past 0.4 x 0.4 = 0.16, so the shake has nothing to
    // wait for.
    presenter.AddProgress([] {});
    EXPECT_TRUE(Unscaled(second));
    Step(2);
    EXPECT_FALSE(Unscaled(second));
}

TEST_F(MapTest, AMapGoneOrHiddenNeverLeavesTheCarsBusy) {
    auto& presenter = Ready();
    presenter.GetCurrentMode();
    // Not opened: nothing can animate, so the level goes on at once.
    int done = 0;
    // The completion runs inside this call, before any step.
    presenter.AddProgress([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(MapController::inMapAnimation());
    EXPECT_TRUE(Logged("is hidden; its progress animation is skipped"));

    // Destroyed mid-animation (the back button leaves the scene).
    presenter.OpenMap();
    presenter.AddProgress([&] { ++done; });
    Step(20);
    EXPECT_TRUE(MapController::inMapAnimation());
    // The animation's host disappears, so its completion is dropped and `done` stays at 1. The
    // busy state must still be cleared, or the cars would wait forever.
    host::Destroy(presenter.mapController->object());
    Step();
    EXPECT_FALSE(MapController::inMapAnimation());
    Step(200);
    EXPECT_EQ(done, 1);
}

TEST_F(MapTest, TheFirstOpeningFitsTheMapToTheViewAndLaterOnesChangeNothing) {
    auto& presenter = Ready();
    MapController& map = *presenter.mapController;
    host::Renderer& bg = *map.backgound;
    // The camera moves after the map was loaded, so the opening has to use the view of that moment
    // and not the place taken at load.
    camera->transform().SetLocalPosition({20, -4, -10});
    presenter.OpenMap();
    float viewH = 2 * camera->orthographicSize;
    float viewW = camera->ViewportToWorldPoint({1, 0, 0}).x - camera->ViewportToWorldPoint({0, 0, 0}).x;
    EXPECT_EQ(map.transform().position(), Vector3(20, -4, 0));
    EXPECT_NEAR(bg.bounds().size.y, viewH, 1e-3f);
    EXPECT_NEAR(bg.bounds().size.x, viewW, 1e-3f);
    EXPECT_TRUE(map.fitedToScreen);
    EXPECT_TRUE(Logged("scale :18 :"));
    // Taken after the first fit. A second fit would start from sizes already changed, so reopening
    // must leave the map, its background and the trees exactly as they are.
    Vector3 scale = map.transform().localScale();
    Vector3 bgScale = bg.transform().localScale();
    Vector3 tree = map.natureController->natureIteams[0].transform->localPosition();

    presenter.CloseMap();
    EXPECT_FALSE(map.object().activeSelf());
    presenter.OpenMap();
    EXPECT_EQ(map.transform().localScale(), scale);
    EXPECT_EQ(bg.transform().localScale(), bgScale);
    EXPECT_EQ(map.natureController->natureIteams[0].transform->localPosition(), tree);
}

TEST_F(MapTest, ATappedTreeShakesOnceUntilItsShakeEnds) {
    auto& presenter = Ready();
    presenter.OpenMap();
    Step();
    NatureController& nature = *presenter.mapController->natureController;
    NatureIteam& item = nature.natureIteams[0];
    Vector2 at = ScreenOf(item.transform->position());
    Press(at);
    // Released at once so that the later Press is a new touch and not the same one held.
    host::Input::Get().Release();
    ASSERT_TRUE(item.coroutine.Running());
    host::RoutineHandle first = item.coroutine;
    // Asking for a shake while one runs returns the running handle and starts no second one.
    EXPECT_TRUE(nature.ShakeIteam(item) == first);
    Press(at);
    EXPECT_TRUE(item.coroutine == first);
    for (int i = 0; i < 300 && item.coroutine.Running(); ++i)
        Step();
    EXPECT_FALSE(item.coroutine.Running());
    // After the end a new handle comes back, so the tree can shake again.
    EXPECT_FALSE(nature.ShakeIteam(item) == first);
}
