#include <string>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "progression/MapController.h"
#include "tests/support/RoadGameFixture.h"

using namespace vroomtest;
using host::Vector2;
using host::Vector3;

namespace {

// The test road game opened under the taxi's scene number, so its puzzle is the taxi's.
class TaxiRoadGameTest : public RoadGameTest {
protected:
    static constexpr int kTaxi = 5;

    void SetUp() override {
        RoadGameTest::SetUp();
        content::roadgame::InstallTestGame(host(), kTaxi);
    }
    void OpenTaxi() {
        host().scenes().Load(kTaxi);
        Step();
    }

    static host::SceneObject* Offered() { return host::FindObject("CarDetal"); }
    // Presses the offered part, drags it onto `to` and lets go once it has landed.
    void DragOfferedTo(Vector3 to) {
        host::SceneObject* piece = Offered();
        ASSERT_NE(piece, nullptr);
        Vector3 from = piece->transform().position();
        DragWorld(from, to, 30, 90); // held while the snap glides onto the place
    }
};

TEST_F(TaxiRoadGameTest, DraggingThePartsOntoThePuzzleStartsTheCarAndTheMapLeadsToTheNextLevel) {
    OpenTaxi();
    SceneController* runner = Runner();
    ASSERT_NE(runner, nullptr);
    int starts = 0;
    runner->GameStart.Add([&] { ++starts; });
    PuzzleGame* puzzle = Puzzle();
    ASSERT_NE(puzzle, nullptr);
    ASSERT_TRUE(StepUntil([] { return Offered() != nullptr; }, Seconds{10}))
        << "no part offered once the road began";

    for (int k = 0; k < puzzle->root->childCount(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(starts, 0);
        DragOfferedTo(puzzle->root->GetChild(k)->position());
    }
    EXPECT_EQ(host::settings().GetInt("Puzzle_Taxi", -1), 1);
    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, Seconds{5}));
    CarBaseController* car = Car();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->object().activeInHierarchy());
    EXPECT_FALSE(puzzle->object().activeSelf());
    float x0 = car->transform().position().x;
    StepSeconds(2);
    EXPECT_GT(car->transform().position().x - x0, 5.0f);

    // The level's finish opens the map; the car icon drives to the first checkpoint and the
    // next level starts with the map hidden and the car free again.
    ASSERT_TRUE(StepUntil([] { return MapController::inMapAnimation(); }, Seconds{90}));
    MapPresenter* presenter = host::FindComponent<MapPresenter>();
    ASSERT_TRUE(presenter && presenter->mapController);
    MapController& map = *presenter->mapController;
    EXPECT_TRUE(map.object().activeSelf());
    EXPECT_TRUE(car->inProcess());
    host::Transform& marker = *map.checkpoints[1].checkpoint;
    Vector3 iconStart = map.car->position();
    ASSERT_TRUE(StepUntil([] { return !MapController::inMapAnimation(); }, Seconds{10}));
    EXPECT_FALSE(map.object().activeSelf());
    EXPECT_FALSE(marker.object().activeSelf());
    EXPECT_GT(Vector3::Distance(map.car->position(), iconStart), 1.0f);
    EXPECT_FALSE(car->inProcess());
    ASSERT_TRUE(StepUntil([&] { return starts == 2; }, Seconds{5}));
    EXPECT_EQ(MapPresenter::index(), 2);
    EXPECT_EQ(Offered(), nullptr); // the puzzle opens only the first level
}

TEST_F(TaxiRoadGameTest, ASolvedTaxiPuzzleLetsTheCarStartWithoutADrag) {
    host::settings().SetInt("Puzzle_Taxi", 1);
    OpenTaxi();
    int starts = 0;
    Runner()->GameStart.Add([&] { ++starts; });
    bool offered = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            offered = offered || Offered() != nullptr;
            return starts == 1;
        },
        Seconds{10}));
    EXPECT_FALSE(offered);
    EXPECT_TRUE(Car()->object().activeInHierarchy());
}

} // namespace
