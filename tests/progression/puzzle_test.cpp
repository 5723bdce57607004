/*
 * Plays the car puzzle from its start to its close in a bare scene and checks what is offered,
 * reported, stored and raised. Visit builds the scene, wires road, camera and hint into the puzzle
 * and records its two events in one list, so their order can be compared. A test calls StartPuzzle
 * first and then raises the road's start, because parts are offered only after both. Parts are
 * then dragged through simulated input, or the puzzle is skipped with the test key. Revisit
 * restarts the host and builds the scene again, which shows what the stored flag carries over.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/progression/ProgressionContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "kit/hints/HowToPlayController.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/Analytics.h"
#include "progression/PuzzleGame.h"
#include "tests/support/HostFixture.h"

using namespace vroomtest;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace {

// The taxi's scene (number 5) with only the puzzle and what it is wired to: a road that has
// not begun (the test raises its start), a still camera and a hint hand.
class PuzzleTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Visit();
    }

    // Opens the scene afresh, as a new visit of the game does.
    void Visit() {
        analytics = RecordProductAnalytics();
        // The scene must be open under this number and name before BuildCarPuzzle runs: the tests
        // expect the taxi's key Puzzle_Taxi and its reports car_part_moved_taxi_N.
        OpenEmptyScene(5, "Taxi");
        camera = &AddMainCamera();
        auto& follow = camera->object().AddComponent<CameraFollowController>();
        follow.SetEnabled(false);
        auto& roadObject = SceneObject::Create("Road");
        road = &roadObject.AddComponent<IndefeniteController>();
        road->SetEnabled(false);
        auto& hintObject = SceneObject::Create("HowToPlay");
        hint = &hintObject.AddComponent<HowToPlayController>();
        hint->hand = &SceneObject::Create("Hand", &hintObject.transform()).transform();

        content::progression::PuzzleWiring wiring;
        wiring.road = road;
        wiring.camera = &follow;
        wiring.hint = hint;
        puzzle = &content::progression::BuildCarPuzzle(wiring);
        // Each visit starts with an empty list, and the handlers are added before StartPuzzle, so
        // an event raised during the start is recorded too.
        events.clear();
        puzzle->OnPuzzleDone.Add([this] { events.push_back("done"); });
        puzzle->OnPuzzleClosed.Add([this] { events.push_back("closed"); });
        Step();
    }
    // Visit has to follow the restart, since it sets the fixture's raw pointers to the new scene's
    // objects. The stored settings survive, and the tests of remembered puzzles rest on that.
    void Revisit() {
        Restart();
        Visit();
    }

    // Searched by name on every call, because another part is offered after each landing. Null
    // means that nothing is on offer.
    SceneObject* Offered() const { return host::FindObject("CarDetal"); }
    host::Transform& Part(int k) const { return *puzzle->root->GetChild(k); }
    bool PictureOn(int k) const { return Part(k).object().GetComponent<host::SpriteRenderer>()->enabled(); }
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events)
            n += x == e ? 1 : 0;
        return n;
    }
    // Position 0 in rfind accepts the prefix only at the start of a name, so other analytics
    // events are left out; the order of sending is kept.
    std::vector<std::string> PartReports() const {
        std::vector<std::string> out;
        for (auto& e : analytics->events)
            if (e.name.rfind("car_part_moved_", 0) == 0) out.push_back(e.name);
        return out;
    }

    // Presses the offered part, drags it to `to` and lets go once it has landed.
    void DragOfferedTo(Vector3 to) {
        SceneObject* piece = Offered();
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_NE(piece, nullptr);
        Vector3 from = piece->transform().position();
        DragWorld(from, to, 30, 90); // held while the snap glides onto the place
    }
    // Needs StartPuzzle to have been called; the road's start is raised here.
    void SolveAll() {
        road->OnRoadStart.Raise();
        for (int k = 0; k < 4; ++k)
            DragOfferedTo(Part(k).position());
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    host::Camera* camera = nullptr;
    IndefeniteController* road = nullptr;
    HowToPlayController* hint = nullptr;
    PuzzleGame* puzzle = nullptr;
    std::vector<std::string> events;
};

TEST_F(PuzzleTest, DraggingEveryPartOntoTheCarSolvesItOnceAndStoresTheGame) {
    puzzle->inverse = true;
    puzzle->StartPuzzle();
    // Hidden parts, nothing offered until the road has begun.
    EXPECT_EQ(Offered(), nullptr);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(PictureOn(k));
        // Being active and being visible are separate: part 0 is active from the start and can
        // serve as the hint's target, while its picture stays off until the dragged part lands.
        EXPECT_EQ(Part(k).object().activeSelf(), k == 0);
    }
    // The offer is made inside Raise itself: no step lies between it and the check below.
    road->OnRoadStart.Raise();
    ASSERT_NE(Offered(), nullptr);
    // The tray sits in the upper right of the view, the part mirrored on it.
    Vector3 tray = puzzle->detalSpawnPlace->position();
    // Viewport coordinates run from 0 to 1 across the view, so values above 0.5 lie in its right
    // and upper halves.
    Vector3 view = camera->WorldToViewportPoint(tray);
    EXPECT_GT(view.x, 0.5f);
    EXPECT_GT(view.y, 0.5f);
    EXPECT_LT(Offered()->transform().localScale().x, 0);
    EXPECT_EQ(Offered()->GetComponent<host::SpriteRenderer>()->sortingLayerName, "puzzle");
    EXPECT_EQ(hint->target2.get(), &Part(0));

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        DragOfferedTo(Part(k).position());
        EXPECT_TRUE(PictureOn(k));
        // Part 3 has no successor, and its landing already stores the flag and raises the events,
        // so these checks apply to parts 0 to 2 only.
        if (k < 3) {
            EXPECT_TRUE(Part(k + 1).object().activeSelf());
            EXPECT_EQ(hint->target2.get(), &Part(k + 1));
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(host().settings().HasKey("Puzzle_Taxi"));
        }
    }
    EXPECT_EQ(PartReports(), (std::vector<std::string>{"car_part_moved_taxi_1", "car_part_moved_taxi_2",
                                                       "car_part_moved_taxi_3", "car_part_moved_taxi_4"}));
    // The default of -1 tells a missing key from a stored value.
    EXPECT_EQ(host().settings().GetInt("Puzzle_Taxi", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"done", "closed"}));
    EXPECT_EQ(Offered(), nullptr);
    // A played puzzle keeps its tray, shrunk to nothing; one that was solved before loses the tray
    // altogether.
    EXPECT_EQ(puzzle->detalSpawnPlace->localScale(), Vector3::zero());

    // The test key and a skip afterwards start nothing again.
    host::Input::Get().PressKey("R");
    Step();
    host::Input::Get().ReleaseKey("R");
    puzzle->SkipScene();
    // The extra steps give a wrongly repeated close time to show up.
    Step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"done", "closed"}));
}

TEST_F(PuzzleTest, ASolvedPuzzleShowsTheCarAndClosesOneSecondAfterTheRoadBegins) {
    host().settings().SetInt("Puzzle_Taxi", 0); // any stored value counts
    puzzle->StartPuzzle();
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(PictureOn(k));
        EXPECT_TRUE(Part(k).object().activeSelf());
        EXPECT_FALSE(Part(k).FindChild("Point")->object().activeSelf()); // decorations flipped
    }
    // Waiting before the road begins must not count towards the closing delay.
    Step(120);
    EXPECT_TRUE(events.empty());
    road->OnRoadStart.Raise();
    Step();
    EXPECT_FALSE(puzzle->detalSpawnPlace);
    EXPECT_EQ(Offered(), nullptr);
    // Closed 1 s of real time after the road began; the test key afterwards starts nothing.
    StepSeconds(0.5f);
    EXPECT_TRUE(events.empty());
    // 0.5 s and 0.55 s add up to 1.05 s, just past the delay, while the check before it falls well
    // short of 1 s.
    StepSeconds(0.55f);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(PartReports().empty());
    host::Input::Get().PressKey("R");
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(PuzzleTest, ASkippedPuzzlePlaysAgainAndASolvedOneIsRememberedOnTheNextVisit) {
    puzzle->StartPuzzle();
    road->OnRoadStart.Raise();
    DragOfferedTo(Part(0).position());
    // The test key twice: one close, no done, no flag.
    host::Input::Get().PressKey("R");
    Step();
    // The key is let go for a step so that the next press counts as a new one.
    host::Input::Get().ReleaseKey("R");
    Step();
    host::Input::Get().PressKey("R");
    Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    // One part of four is placed, but only a full solution writes the key; that is why the next
    // visit plays from part 0 again.
    EXPECT_FALSE(host().settings().HasKey("Puzzle_Taxi"));
    EXPECT_EQ(Offered(), nullptr);

    Revisit();
    puzzle->StartPuzzle();
    road->OnRoadStart.Raise();
    ASSERT_NE(Offered(), nullptr); // played again from the first part
    for (int k = 0; k < 4; ++k)
        DragOfferedTo(Part(k).position());
    EXPECT_EQ(events, (std::vector<std::string>{"done", "closed"}));

    Revisit();
    puzzle->StartPuzzle();
    road->OnRoadStart.Raise();
    EXPECT_EQ(Offered(), nullptr);
    // Waits just beyond the one-second delay of a puzzle that is already solved.
    StepSeconds(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(PuzzleTest, WithoutItsTrayThePuzzleOffersItsPartsUnscaledAndClosesAtOnce) {
    // The tray goes before StartPuzzle, so the puzzle has to cope with an empty reference for its
    // whole run.
    host::Destroy(puzzle->detalSpawnPlace->object());
    Step();
    puzzle->StartPuzzle();
    road->OnRoadStart.Raise();
    EXPECT_TRUE(Logged("no usable tray"));
    ASSERT_NE(Offered(), nullptr);
    // Without a tray to fit, the part keeps the scale 0.8; it is positive because `inverse` is not
    // set here.
    EXPECT_NEAR(Offered()->transform().localScale().x, 0.8f, 1e-5f);
    for (int k = 0; k < 4; ++k)
        DragOfferedTo(Part(k).position());
    EXPECT_EQ(events, (std::vector<std::string>{"done", "closed"}));
}

TEST_F(PuzzleTest, APuzzleWithoutPartsClosesAtOnceUnsolved) {
    // Detaching lowers childCount at once and moves the next child to index 0, so the loop ends
    // with an empty root.
    while (puzzle->root->childCount() > 0)
        puzzle->root->GetChild(0)->SetParent(nullptr);
    puzzle->StartPuzzle();
    road->OnRoadStart.Raise();
    Step(10);
    EXPECT_TRUE(Logged("nothing to offer at index 0"));
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(host().settings().HasKey("Puzzle_Taxi"));
}

TEST_F(PuzzleTest, TheRealCarIsLaidOverThePuzzlePictureBeforeItTakesOver) {
    puzzle->StartPuzzle();
    SolveAll();
    auto& car = SceneObject::Create("Car");
    car.transform().SetLocalPosition({-20, 7, 0});
    // The picture hangs 1 unit above the car's root, so aligning the root instead of the picture's
    // bounds would leave an error in y.
    auto& body = SceneObject::Create("Body", &car.transform());
    body.transform().SetLocalPosition({0, 1, 0});
    auto& picture = body.AddComponent<host::SpriteRenderer>();
    picture.sprite = host::MakeSprite("car", {3.2f, 1.8f});
    int handed = 0;
    Vector3 scale = puzzle->transform().localScale();
    puzzle->PossitionObjectInPuzzleCenter(car.transform(), picture, [&] { ++handed; });
    // Measured before any step: the car is moved within the call, while the puzzle's own scaling
    // and the handover are checked some steps later.
    Vector3 d = picture.bounds().center - puzzle->puzzleCarRenderer->bounds().center;
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-4f);
    EXPECT_TRUE(Logged("PossitionObjectInPuzzleCenter"));
    Step(10);
    EXPECT_EQ(handed, 1);
    // The factor 3.2 / 6.4 is 0.5, so the puzzle ends at half the width scale saved before the
    // call.
    EXPECT_NEAR(puzzle->transform().localScale().x, scale.x * 3.2f / 6.4f, 1e-4f);
    EXPECT_FALSE(puzzle->object().activeSelf());
    puzzle->CreateCar();
    // Once the car is created the hint must hold no targets, as the puzzle they belonged to is
    // hidden.
    EXPECT_FALSE(hint->target1);
    EXPECT_FALSE(hint->target2);
}

} // namespace
