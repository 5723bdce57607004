/*
 * Plays the shapes puzzle as a child would and checks what can be seen from outside. Each test
 * opens the game from its template, steps the simulated clock, drags pieces to points in the
 * world, and reads back scales, positions, log lines and recorded events. Sounds are observed
 * through the log and the end of a game through a counter hooked to OnDone. Logs, events and that
 * counter add up over a whole test, so a test that opens a second game compares against an earlier
 * count or resets the counter.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/kit/SoundContent.h"
#include "content/progression/PuzzleBoxContent.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "progression/MapController.h"
#include "progression/shapes/Shapes.h"
#include "tests/support/HostFixture.h"

using namespace vroomtest;
using host::Vector2;
using host::Vector3;

namespace {

// The authored shapes game opened in front of a camera (ortho size 8) in the taxi's scene,
// with the sound manager and analytics recorded.
class ShapesTest : public HostTest {
protected:
    // The camera has to exist before a game opens, because the panel is parented to the main
    // camera and sized from its view. The event names checked below contain Taxi, which goes with
    // scene number 5.
    void SetUp() override {
        HostTest::SetUp();
        analytics = RecordProductAnalytics();
        content::InstallPuzzleBox(host());
        OpenEmptyScene(5, "Taxi");
        Step();
        AddMainCamera(8);
        content::sound::CreateAudioManager();
        Step();
    }

    // Lets adjust change the authored data after the copy is made but before StartGame, so a test
    // can damage one game and leave the template alone. The OnDone listener is also added before
    // the start, so an end reported early is still counted.
    Shapes& Open(const std::function<void(Shapes&)>& adjust = nullptr) {
        host::SceneObject* t = host().assets().LoadTemplate(content::puzzlebox::kShapes);
        Shapes& shapes =
            *host::Instantiate(*t, {0, 0, 0}, host::Quaternion::Identity()).GetComponent<Shapes>();
        if (adjust) adjust(shapes);
        shapes.OnDone.Add([this] { ++done; });
        shapes.StartGame();
        return shapes;
    }
    // Opens the game and waits until every piece has popped up.
    Shapes& OpenAndWait() {
        // Needs a game in which all six slots can be made. The list fills before the pieces are
        // visible, so the extra second lets them finish growing to a size that can be dragged.
        Shapes& shapes = Open();
        StepUntil([&] { return shapes.puzzleIteams.size() == 6; }, Seconds{3});
        StepSeconds(1);
        return shapes;
    }

    // Starts from where the piece is now, so it works both for a piece at its waiting place and
    // for one that has glided back.
    void Drag(PuzzleIteam& piece, Vector3 to) { DragWorld(piece.transform->position(), to, 10); }

    // Counts log lines containing the text since the log began, so callers compare growth and not
    // totals.
    int Count(const std::string& part) const {
        return int(std::count_if(logs().begin(), logs().end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Matches the whole name, including the trailing space that the puzzle events carry.
    int Events(const std::string& name) const {
        return int(std::count_if(analytics->events.begin(), analytics->events.end(),
                                 [&](const auto& e) { return e.name == name; }));
    }
    // Counts the outline objects of all games in the host, not just the latest one. The visitor
    // returns false to keep the walk going; the first test relies on this to reach six.
    static int CorrectPlaces() {
        int n = 0;
        host::Host::Current().ForEachObject(
            [&](host::SceneObject& o) {
                n += o.name == "CorrectPlace";
                return false;
            },
            true);
        return n;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    // Total OnDone calls from the games opened in a test; sections that open another game set it
    // back to zero first.
    int done = 0;
};

// Follows the opening in time order: panel attached, holders laid out, outlines shown, pieces
// created, pieces grown. The checks depend on the elapsed time, so an extra step in between can
// break them.
TEST_F(ShapesTest, ThePanelGrowsUnderTheCameraThenSixPiecesPopUpInTurn) {
    Shapes& shapes = Open();
    EXPECT_EQ(shapes.transform().parent(), &host::Camera::main()->transform());
    EXPECT_EQ(shapes.transform().localPosition(), (Vector3{0, 0, 10}));
    EXPECT_EQ(Events("game_Taxi_puzzle_mode_started "), 1);
    Step();
    // Two arched rows of three holders.
    const float layout[6][3] = {{45, -2, 0.65f},  {0, 0, 1.65f},  {-45, 2, 0.65f},
                                {45, -2, -1.55f}, {0, 0, -0.55f}, {-45, 2, -1.55f}};
    // Each layout row holds the rotation about z, then x, then y, in the order of the game's
    // transforms.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        host::Transform& holder = *shapes.transforms[std::size_t(i)];
        EXPECT_NEAR(holder.localPosition().x, layout[i][1], 1e-4f);
        EXPECT_NEAR(holder.localPosition().y, layout[i][2], 1e-4f);
        float z = holder.localEulerAngles().z;
        // Euler angles may come back as 315 where the table says -45. The remainder of 315 + 45 =
        // 360 by 360 is 0, so both spellings of the same rotation pass.
        EXPECT_NEAR(std::remainder(z - layout[i][0], 360.0f), 0, 0.01f);
    }

    // 0.5 s of growing and 0.1 s per outline before any piece.
    StepSeconds(1.0f);
    EXPECT_TRUE(shapes.puzzleIteams.empty());
    // Growing takes 0.5 s and six outlines take 0.6 s, so pieces are due at about 1.1 s: after the
    // check at 1 s and well inside this extra half second.
    ASSERT_TRUE(StepUntil([&] { return shapes.puzzleIteams.size() == 6; }, Seconds{0.5f}));
    // Works out to 1.6 for the camera size of 8, so a fully grown piece ends at a local scale of
    // 0.8.
    float L = 8 * 1.8f / 9; // view height share over the panel's height
    EXPECT_NEAR(shapes.transform().lossyScale().x, L, 1e-3f);
    EXPECT_EQ(shapes.answerCount, 6);
    EXPECT_EQ(CorrectPlaces(), 6);
    // A quarter second falls inside the last piece's wait while the first is already growing,
    // which shows that they start one after another.
    StepSeconds(0.25f);
    EXPECT_GT(shapes.puzzleIteams[0]->transform->localScale().x, 0.0f);
    EXPECT_EQ(shapes.puzzleIteams[5]->transform->localScale().x, 0.0f) << "the last piece waits 0.5 s";
    StepSeconds(1);
    for (auto& piece : shapes.puzzleIteams)
        EXPECT_NEAR(piece->transform->localScale().x, 0.5f * L, 1e-3f);
}

// Pins the snapping distance from both sides: 1.99 units from the target is accepted, exactly 2 is
// refused. The comparison is therefore strictly less than two.
TEST_F(ShapesTest, APieceReleasedUnderTwoUnitsFromItsTargetFliesInAndAtTwoGlidesBack) {
    Shapes& shapes = OpenAndWait();
    PuzzleIteam& near = *shapes.puzzleIteams[0];
    PuzzleIteam& far = *shapes.puzzleIteams[1];
    // Baselines taken after the opening, so only sounds caused by the drags are measured.
    int correct = Count("PlayByIndex : 1");
    int wrong = Count("PlayByIndex : 2");

    Drag(near, near.correctPlace->position() + Vector3{1.99f, 0, 0});
    // The piece is switched off at the release itself, before its flight ends, so it can't be
    // grabbed on the way.
    EXPECT_FALSE(near.active());
    EXPECT_EQ(Count("PlayByIndex : 1"), correct + 1) << "the release plays sound 1";
    StepSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(near.transform->position(), near.correctPlace->position()), 0.01f);
    EXPECT_EQ(Count("PlayByIndex : 1"), correct + 2) << "the shrinking outline plays it again";
    // Only the accepted piece lowers the count, from six to five; the refused one further down
    // leaves it at five.
    EXPECT_EQ(shapes.answerCount, 5);
    EXPECT_NEAR(shapes.gameIteams[0].correctPlace->localScale().x, 0, 1e-4f);

    // A placed piece takes no more presses.
    Vector3 placed = near.transform->position();
    // Compared exactly and not within a tolerance, because a placed piece must not move at all.
    DragWorld(placed, placed + Vector3{3, 3, 0}, 10);
    EXPECT_EQ(near.transform->position(), placed);

    // The waiting place is where a refused piece must return, so it is read before the drag.
    Vector3 home = far.stayPlace->position();
    Drag(far, far.correctPlace->position() + Vector3{2.0f, 0, 0});
    // Unlike an accepted piece, a refused one stays active while it glides back.
    EXPECT_TRUE(far.active());
    EXPECT_EQ(Count("PlayByIndex : 2"), wrong) << "sound 2 waits for the arrival";
    StepSeconds(0.5f);
    EXPECT_EQ(Count("PlayByIndex : 2"), wrong + 1);
    EXPECT_LT(Vector3::Distance(far.transform->position(), home), 0.01f);
    EXPECT_EQ(shapes.answerCount, 5);

    // Sent back, it can be dragged again.
    Drag(far, far.correctPlace->position());
    StepSeconds(0.5f);
    EXPECT_EQ(shapes.answerCount, 4);
}

// Checks the order of the ending: the last flight and outline shrink, the finished event, the
// shrinking of the pieces, OnDone, and last the panel closing.
TEST_F(ShapesTest, TheLastPieceEndsTheGameOnceItsOutlineHasShrunkAndThePanelCloses) {
    Shapes& shapes = OpenAndWait();
    // Places the first five pieces and leaves index 5, so the finishing move can be watched alone.
    // Half a second between drags covers a flight and its outline.
    for (std::size_t k = 0; k + 1 < 6; ++k) {
        Drag(*shapes.puzzleIteams[k], shapes.puzzleIteams[k]->correctPlace->position());
        StepSeconds(0.5f);
    }
    EXPECT_EQ(Events("game_Taxi_puzzle_mode_finished "), 0);
    PuzzleIteam& last = *shapes.puzzleIteams[5];
    Drag(last, last.correctPlace->position());
    EXPECT_EQ(Events("game_Taxi_puzzle_mode_finished "), 0) << "the end waits for the flight and the shrink";
    ASSERT_TRUE(StepUntil([&] { return Events("game_Taxi_puzzle_mode_finished ") == 1; }, Seconds{0.5f}));
    EXPECT_EQ(shapes.answerCount, 0);
    // The finished event comes first; OnDone has to wait until the pieces have shrunk.
    EXPECT_EQ(done, 0);

    // The pieces shrink for 1 s; then the panel closes and the game reports its end at once.
    ASSERT_TRUE(StepUntil([&] { return done == 1; }, Seconds{1.2f}));
    for (auto& piece : shapes.puzzleIteams)
        EXPECT_NEAR(piece->transform->localScale().x, 0, 1e-4f);
    // OnDone fires as the panel starts to close, so its scale is only checked after this further
    // wait.
    StepSeconds(1.1f);
    EXPECT_NEAR(shapes.transform().localScale().x, 0, 1e-4f);
    EXPECT_NEAR(shapes.panel->transform().localScale().x, 0, 1e-4f);
    EXPECT_EQ(done, 1);
    // A game played to its end reports finished and not closed; the closed event belongs to an
    // explicit Close.
    EXPECT_EQ(Events("game_Taxi_puzzle_mode_closed "), 0);

    // A close after the end closes again and reports it (the box ignores the second end).
    shapes.Close();
    StepSeconds(1.2f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Events("game_Taxi_puzzle_mode_closed "), 1);
}

// A second Close during the closing must not report again, and a Close during the opening must
// cancel the pieces still to come.
TEST_F(ShapesTest, CloseEndsOnceAndACloseWhileOpeningLeavesNoPieces) {
    {
        SCOPED_TRACE("close while playing, twice");
        Shapes& shapes = OpenAndWait();
        shapes.Close();
        shapes.Close();
        StepSeconds(1.2f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Events("game_Taxi_puzzle_mode_closed "), 1);
        EXPECT_EQ(Events("game_Taxi_puzzle_mode_finished "), 0);
        for (auto& piece : shapes.puzzleIteams)
            EXPECT_NEAR(piece->transform->localScale().x, 0, 1e-4f);
    }
    {
        SCOPED_TRACE("close during the opening");
        done = 0;
        // Taken before the new game opens, so outlines left from the first section don't disturb
        // the comparison.
        int places = CorrectPlaces();
        Shapes& shapes = Open();
        // At 0.3 s the panel is still in its 0.5 s of growing, with no outline or piece made yet.
        StepSeconds(0.3f);
        shapes.Close();
        // Far longer than the 1.1 s an opening needs, so a sequence that had kept running would
        // have made its pieces by now.
        StepSeconds(3);
        EXPECT_TRUE(shapes.puzzleIteams.empty());
        EXPECT_EQ(CorrectPlaces(), places);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ShapesTest, TheMapsShapeSetReplacesTheAuthoredPicturesAsFarAsItReaches) {
    {
        SCOPED_TRACE("no shape set");
        Shapes& shapes = OpenAndWait();
        EXPECT_EQ(shapes.puzzleIteams[0]->spriteRenderer->sprite->name, "shape 0");
        EXPECT_EQ(
            shapes.gameIteams[3].correctPlace->object().GetComponent<host::SpriteRenderer>()->sprite->name,
            "shape shadow 3");
    }
    {
        SCOPED_TRACE("seven sprites and five shadows");
        auto set = std::make_shared<GameInitSprites>();
        for (int i = 0; i < 7; ++i)
            set->sprites.push_back(host::MakeSprite("map shape " + std::to_string(i)));
        for (int i = 0; i < 5; ++i)
            set->shadows.push_back(host::MakeSprite("map shadow " + std::to_string(i)));
        // Has to be set before the game is opened, since the pictures are chosen during the
        // opening.
        MapController::InitSprites() = set;
        Shapes& shapes = OpenAndWait();
        ASSERT_EQ(shapes.puzzleIteams.size(), 6u);
        EXPECT_EQ(shapes.puzzleIteams[4]->spriteRenderer->sprite->name, "map shape 4");
        EXPECT_EQ(
            shapes.gameIteams[4].correctPlace->object().GetComponent<host::SpriteRenderer>()->sprite->name,
            "map shadow 4");
        // With seven sprites and five shadows only slots 0 to 4 are replaced, the smaller of the
        // two counts. Slot 5 keeps its authored picture although a sixth map sprite exists, so a
        // piece never gets a shape that its outline doesn't match.
        EXPECT_EQ(shapes.puzzleIteams[5]->spriteRenderer->sprite->name, "shape 5");
        EXPECT_TRUE(Logged("Shapes: the shape set has 7 sprites and 5 shadows"));
    }
}

// Authoring faults must neither crash nor leave the game (and the road behind it) open.
TEST_F(ShapesTest, SlotsThatCannotBeMadeAreSkippedAndAGameWithNothingToPlayEnds) {
    {
        SCOPED_TRACE("an outline without height");
        // The outline picture of slot 2 gets a height of zero, so that slot can't be sized and is
        // left out.
        Shapes& shapes = Open([](Shapes& s) { s.gameIteams[2].shadow = host::MakeSprite("flat", {1, 0}); });
        // The count covers only the slots that were made. Counting the skipped one would leave the
        // game waiting for a piece nobody can place.
        ASSERT_TRUE(StepUntil([&] { return shapes.answerCount == 5; }, Seconds{3}));
        StepSeconds(1);
        for (auto& piece : shapes.puzzleIteams) {
            Drag(*piece, piece->correctPlace->position());
            StepSeconds(0.5f);
        }
        ASSERT_TRUE(StepUntil([&] { return done == 1; }, Seconds{2}));
        EXPECT_TRUE(Logged("Shapes: slot 2 lacks"));
    }
    {
        SCOPED_TRACE("no waiting places");
        done = 0;
        // Without waiting places no piece can be made, so the game has to end by itself, through
        // the finished event and OnDone.
        Shapes& shapes = Open([](Shapes& s) { s.spawnPlaces.clear(); });
        ASSERT_TRUE(StepUntil([&] { return done == 1; }, Seconds{3}));
        EXPECT_TRUE(shapes.puzzleIteams.empty());
        EXPECT_EQ(Events("game_Taxi_puzzle_mode_finished "), 2); // the first game's and this one's
    }
}

} // namespace
