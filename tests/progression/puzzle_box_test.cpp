#include <string>

#include "content/kit/SoundContent.h"
#include "content/progression/PuzzleBoxContent.h"
#include "driving/spawning/SpawnItem.h"
#include "kit/sound/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "progression/MapController.h"
#include "progression/PuzzleBox.h"
#include "progression/shapes/Shapes.h"
#include "tests/support/RoadGameFixture.h"

using namespace vroomtest;
using host::Vector2;
using host::Vector3;

namespace {

// The test road game with the puzzle-box mode as its first level.
class PuzzleBoxGameTest : public RoadGameTest {
protected:
    void SetUp() override {
        RoadGameTest::SetUp();
        content::InstallPuzzleBox(host());
        UseRoute({{"Modules/ModeCompiler"}, "", content::roadgame::kFinalMode});
    }

    // Opens the game (puzzle solved before) and waits for the level's start.
    void StartLevel() {
        OpenGame(true);
        ASSERT_NE(Runner(), nullptr);
        Runner()->GameStart.Add([this] { ++starts; });
        ASSERT_TRUE(StepUntil([this] { return starts == 1; }, Seconds{10}));
    }

    // A puzzle box of the authored template, placed just ahead of the car.
    PuzzleBox& PlaceBox() {
        host::SceneObject* t = host().assets().LoadTemplate(content::puzzlebox::kPuzzleBox);
        Vector3 at = Car()->transform().position() + Vector3{30, 0, 0};
        return *host::Instantiate(*t, at, host::Quaternion::Identity()).GetComponent<PuzzleBox>();
    }

    // Presses the piece, drags it onto `to` and lets go.
    void Drag(PuzzleIteam& piece, Vector3 to) {
        Vector3 from = piece.transform->position();
        DragWorld(from, to, 10);
    }
    // Waits for the pieces of the open game and drags each onto its outline.
    void PlayShapes(Shapes& shapes) {
        ASSERT_TRUE(StepUntil([&] { return shapes.puzzleIteams.size() == 6; }, Seconds{3}));
        StepSeconds(1); // the last piece has popped up
        for (auto& piece : shapes.puzzleIteams) {
            Drag(*piece, piece->correctPlace->position());
            StepSeconds(0.4f);
        }
    }

    int starts = 0;
};

TEST_F(PuzzleBoxGameTest, ALevelWithAPuzzleBoxEndsOnceItsShapesArePlacedByDrags) {
    content::sound::CreateAudioManager();
    StartLevel();
    CarBaseController* car = Car();
    ASSERT_NE(car, nullptr);

    // The mode's coin sets, then its progress, put the box on the road; the car collects it.
    PuzzleBox* box = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            box = host::FindComponent<PuzzleBox>();
            return box && box->collected();
        },
        Seconds{150}))
        << "no puzzle box was met";
    EXPECT_TRUE(SceneController::stoped());
    EXPECT_FALSE(car->_update);
    Vector3 cameraStart = box->position;
    EXPECT_EQ(host::FindComponent<Shapes>(), nullptr);

    // The game opens once the camera has slid 20 units right, in front of it at depth 0.
    StepSeconds(0.9f);
    EXPECT_EQ(host::FindComponent<Shapes>(), nullptr) << "opened before the camera arrived";
    ASSERT_TRUE(StepUntil([] { return host::FindComponent<Shapes>() != nullptr; }, Seconds{0.3f}));
    Shapes& shapes = *host::FindComponent<Shapes>();
    EXPECT_NEAR(shapes.transform().position().x, cameraStart.x + 20, 0.05f);
    EXPECT_NEAR(shapes.transform().position().y, cameraStart.y, 0.05f);
    EXPECT_NEAR(shapes.transform().position().z, 0, 1e-4f);
    EXPECT_EQ(shapes.transform().parent(), &host::Camera::main()->transform());
    EXPECT_TRUE(SceneController::stoped());

    int done = 0;
    box->OnGameDone.Add([&] { ++done; });
    PlayShapes(shapes);
    ASSERT_TRUE(StepUntil([&] { return done == 1; }, Seconds{5})) << "the shapes game did not end";
    EXPECT_FALSE(SceneController::stoped());
    EXPECT_TRUE(car->_update);
    EXPECT_TRUE(Logged("PlayByIndex : 3"));
    EXPECT_NE(FindEvent("game_Test_puzzle_mode_finished "), nullptr);

    // The mode's finish follows; it opens the map and the next level starts.
    ASSERT_TRUE(StepUntil([] { return MapController::inMapAnimation(); }, Seconds{60}))
        << "the level never finished";
    ASSERT_TRUE(StepUntil([this] { return starts == 2; }, Seconds{20}));
    EXPECT_EQ(MapPresenter::index(), 2);
    EXPECT_EQ(done, 1);
}

TEST_F(PuzzleBoxGameTest, ABoxOpensOnceAndIgnoresASecondEnd) {
    StartLevel();
    PuzzleBox& box = PlaceBox();
    int done = 0;
    box.OnGameDone.Add([&] { ++done; });
    box.Collect(nullptr);
    box.Collect(nullptr); // a second touch
    StepSeconds(1.2f);
    ASSERT_EQ(host::FindComponents<Shapes>().size(), 1u);
    EXPECT_NEAR(box.transform().localScale().x, 0, 1e-4f); // shrunk away

    box.OnGameEnd();
    box.OnGameEnd();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(SceneController::stoped());
}

TEST_F(PuzzleBoxGameTest, WithoutASoundManagerTheBoxStillOpensAndEndsByTheCloseButton) {
    StartLevel();
    ASSERT_FALSE(AudioManager::instance());
    PuzzleBox& box = PlaceBox();
    int done = 0;
    box.OnGameDone.Add([&] { ++done; });
    box.Collect(nullptr);
    ASSERT_TRUE(StepUntil([] { return host::FindComponent<Shapes>() != nullptr; }, Seconds{2}));
    Shapes& shapes = *host::FindComponent<Shapes>();
    ASSERT_TRUE(StepUntil([&] { return shapes.puzzleIteams.size() == 6; }, Seconds{3}));

    host::SceneObject* close = host::FindObject("Close");
    ASSERT_NE(close, nullptr);
    PressWorld(close->transform().position());
    host::Input::Get().Release();
    EXPECT_TRUE(shapes.close);
    ASSERT_TRUE(StepUntil([&] { return done == 1; }, Seconds{3}));
    EXPECT_FALSE(SceneController::stoped());
    EXPECT_NE(FindEvent("game_Test_puzzle_mode_closed "), nullptr);
    EXPECT_FALSE(Logged("PlayByIndex"));
}

// Faults a box must not turn into a road game stopped for good.
TEST_F(PuzzleBoxGameTest, ABoxWithoutAGameOrGoneMidGameStillGivesTheRoadGameBack) {
    StartLevel();
    {
        SCOPED_TRACE("no game authored");
        PuzzleBox& box = PlaceBox();
        box.game = nullptr;
        int done = 0;
        box.OnGameDone.Add([&] { ++done; });
        box.Collect(nullptr);
        EXPECT_TRUE(SceneController::stoped());
        ASSERT_TRUE(StepUntil([&] { return done == 1; }, Seconds{2}));
        EXPECT_FALSE(SceneController::stoped());
        EXPECT_TRUE(Logged("has no game to open"));
    }
    {
        SCOPED_TRACE("box destroyed while its game runs");
        PuzzleBox& box = PlaceBox();
        box.Collect(nullptr);
        ASSERT_TRUE(StepUntil([] { return host::FindComponents<Shapes>().size() == 1; }, Seconds{2}));
        Shapes& shapes = *host::FindComponents<Shapes>().front();
        host::Destroy(box.object());
        Step();
        shapes.Close();
        ASSERT_TRUE(StepUntil([] { return !SceneController::stoped(); }, Seconds{3}));
        EXPECT_TRUE(Logged("the box is gone"));
    }
}

// The puzzle-box mode whose box cannot be placed goes on to its finish instead of waiting.
TEST_F(PuzzleBoxGameTest, AModeWhoseBoxCannotBePlacedStillFinishes) {
    host().assets().RegisterTemplate(content::puzzlebox::kPuzzleBox, [](host::SceneObject& root) {
        root.AddComponent<SpawnItem>(); // an item without a box
    });
    StartLevel();
    ASSERT_TRUE(StepUntil([] { return MapController::inMapAnimation(); }, Seconds{200}))
        << "the level never finished";
    EXPECT_TRUE(Logged("no puzzle box could be placed"));
}

} // namespace
