/*
 * Checks the packing game before the airport scene: each turn one item of the world's own season
 * goes into a suitcase, until the pool can't fill a turn and the scene changes. Some tests call
 * Set and ConditionThis on a disabled game, while others load scenes 14 and 15 and play them with
 * presses, moves and releases. TurnReady says when a turn can be played, Piece picks an item and
 * DragToSuitcase moves it, after which the tests read index and the recorded events. The last test
 * starts from the menu and leaves each airport scene with the back button.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "airport/SummerWinterGame.h"
#include "content/Content.h"
#include "platform/core/Host.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/services/System.h"
#include "platform/ui/Ui.h"
#include "shell/AditionalMenu.h"
#include "shell/AirportPage.h"
#include "shell/BackButtonController.h"
#include "shell/GameMenu.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/HostFixture.h"

namespace {

using host::Transform;
using host::Vector3;

class PrologueTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        stepLimit = Frames{1200};
        // The recorder is set up anew with the fixture. Tests that loop over worlds compare whole
        // event lists and counts, so nothing from the case before may remain in it.
        analytics = RecordProductAnalytics();
        content::Install(host());
    }

    // A game on an object of its own that is not started, for its operations alone.
    SummerWinterGame& Bare(bool winter) {
        auto& g = host::SceneObject::Create("Game").AddComponent<SummerWinterGame>();
        // Disabled before a frame can pass, so the game doesn't deal a turn of its own from the
        // pool a test is about to set.
        g.SetEnabled(false);
        g.GameTypeWinter = winter;
        return g;
    }
    // A pool from letters: W winter, S summer; each item is named by its letter and place.
    static std::vector<SpriteIteam> Pool(const std::string& seasons) {
        std::vector<SpriteIteam> pool;
        for (std::size_t i = 0; i < seasons.size(); ++i)
            pool.push_back(
                {host::MakeSprite(std::string(1, seasons[i]) + std::to_string(i)), seasons[i] == 'W'});
        return pool;
    }
    static std::vector<std::string> Names(const std::vector<SpriteIteam>& items) {
        std::vector<std::string> out;
        for (auto& i : items)
            out.push_back(i.sprite->name);
        return out;
    }

    SummerWinterGame* Game() { return host::FindComponent<SummerWinterGame>(); }
    bool TurnReady() {
        SummerWinterGame* g = Game();
        // A short turn of two items doesn't count as ready, nor does one with an item still held
        // or on its way back.
        if (!g || g->dragObjs.size() != 3) return false;
        for (auto& d : g->dragObjs)
            if (!d->transform || d->moveingBack || d->isDraging) return false;
        return true;
    }
    // The object's name carries the season, "0" for winter and "1" for summer. Game() is used
    // without a check, so a scene with a game must be loaded; null means no item of that season is
    // out.
    DragObj* Piece(bool winter) {
        for (auto& d : Game()->dragObjs)
            if (d->transform->object().name == (winter ? "0" : "1")) return d.get();
        return nullptr;
    }
    // Presses the piece, drags it in steps onto the suitcase and lets go.
    void DragToSuitcase(DragObj& piece) {
        // Both ends are copied before the press, because the piece moves during the drag. The
        // steps run from 1/8 to 8/8 of the way, so the last one lies on the suitcase itself before
        // the release.
        const Vector3 from = piece.transform->position();
        const Vector3 to = Game()->point->position();
        PressWorld(from);
        for (int i = 1; i <= 8; ++i)
            MoveToWorld(Vector3::Lerp(from, to, float(i) / 8));
        Step(2);
        Release();
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : analytics->events)
            n += e.name == event;
        return n;
    }
    std::vector<std::string> Sent(const std::string& prefix) const {
        std::vector<std::string> out;
        // With a start of 0, rfind can match at the front alone, which makes this a prefix test.
        for (auto& e : analytics->events)
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
        return out;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
};

TEST_F(PrologueTest, ATurnTakesTheFirstTwoOfTheOtherSeasonAndTheFirstOfItsOwnInPoolOrder) {
    struct Case {
        bool winter;
        const char* pool;
        std::set<std::string> turn;
        std::vector<std::string> left;
    };
    // In the first case a winter game takes the first two summer items, S0 and S2, and the first
    // winter item, W1. S3, W4 and W5 stay in the pool in their old order.
    const Case cases[] = {
        {true, "SWSSWW", {"S0", "S2", "W1"}, {"S3", "W4", "W5"}},
        {false, "SWSSWW", {"W1", "W4", "S0"}, {"S2", "S3", "W5"}},
        {true, "WSWS", {"S1", "S3", "W0"}, {"W2"}},
        {true, "WWS", {"S2", "W0"}, {"W1"}}, // one of the other season: a short turn
        {true, "SSS", {"S0", "S1"}, {"S2"}}, // none of its own
        {false, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.winter ? "winter " : "summer ") + c.pool);
        SummerWinterGame& g = Bare(c.winter);
        g.sprites = Pool(c.pool);
        std::vector<std::string> turn = Names(g.Set());
        EXPECT_EQ(std::set<std::string>(turn.begin(), turn.end()), c.turn);
        // A set hides repeats, so the size is compared as well.
        EXPECT_EQ(turn.size(), c.turn.size());
        EXPECT_EQ(Names(g.sprites), c.left);
    }
    // Only the spots are random: over a few draws each item of the turn comes first.
    SummerWinterGame& g = Bare(true);
    std::set<std::string> first;
    // Each draw of "SWS" uses all three items. If each is equally likely to come first, the chance
    // that 30 draws miss one of them is about 1.6 in 100,000.
    for (int i = 0; i < 30; ++i) {
        g.sprites = Pool("SWS");
        first.insert(g.Set().front().sprite->name);
    }
    EXPECT_EQ(first.size(), 3u);
}

TEST_F(PrologueTest, TheSuitcaseTakesOnlyAnItemOfThisWorldsSeasonByItsName) {
    struct Case {
        bool winter;
        const char* name;
        bool taken;
    };
    // The whole name has to match: "0(Clone)" is refused in a winter world though it begins with
    // "0", so a dealt item must carry the bare name.
    const Case cases[] = {
        {true, "0", true}, {true, "1", false},        {false, "1", true},  {false, "0", false},
        {true, "", false}, {true, "0(Clone)", false}, {false, "x", false},
    };
    Transform& suitcase = host::SceneObject::Create("Suitcase").transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.winter ? "winter " : "summer ") + "'" + c.name + "'");
        Transform& item = host::SceneObject::Create(c.name).transform();
        EXPECT_EQ(Bare(c.winter).ConditionThis(suitcase, item), c.taken);
    }
}

TEST_F(PrologueTest, WrongItemGlidesBackAndTheRightOneIsPackedAndReportedAsZero) {
    host().scenes().Load(14);
    ASSERT_TRUE(StepUntil([&] { return TurnReady(); }));
    SummerWinterGame& game = *Game();
    // These are Refs and not plain pointers because they turn false when an object is destroyed,
    // which is what the test asks about after the packing.
    std::vector<host::Ref<Transform>> turn;
    for (auto& d : game.dragObjs)
        turn.push_back(d->transform);

    DragObj& wrong = *Piece(false);
    const Vector3 home = wrong.startPosition;
    DragToSuitcase(wrong);
    ASSERT_TRUE(StepUntil([&] { return !wrong.moveingBack; }, Frames{120}));
    EXPECT_LE(Vector3::Distance(wrong.transform->position(), home), 0.01f);
    EXPECT_EQ(game.index, 0);
    EXPECT_TRUE(Sent("Airport_part_moved_").empty());

    host::Ref<Transform> packed = Piece(true)->transform;
    DragToSuitcase(*Piece(true));
    ASSERT_TRUE(StepUntil([&] { return game.index == 1; }, Frames{120}));
    // The number sent is how many items were packed before this one: index goes from 0 to 1 and
    // the event ends in 0.
    EXPECT_EQ(Sent("Airport_part_moved_"),
              std::vector<std::string>{"Airport_part_moved_airport_switzerland_0"});
    EXPECT_LE(Vector3::Distance(packed->position(), game.point->position()), 0.01f);
    // The effect shows where it landed; the other two shrink and are gone.
    EXPECT_NE(host::FindObject("Pack(Clone)"), nullptr);
    StepSeconds(0.3f);
    for (auto& t : turn)
        EXPECT_TRUE(t == packed || !t);
    ASSERT_TRUE(StepUntil([&] { return TurnReady(); }, Frames{60}));
    // The packed item outlives its turn: it is shrunk to nothing but still exists, so its scale
    // can be read here.
    EXPECT_FLOAT_EQ(packed->localScale().x, 0);
    StepSeconds(3);
    EXPECT_EQ(host::FindObject("Pack(Clone)"), nullptr);
}

TEST_F(PrologueTest, TwoFingersDragTwoItemsOfATurnEachOnItsOwn) {
    host::System::Get().platform = host::Platform::Android; // touches, not the mouse
    host().scenes().Load(14);
    ASSERT_TRUE(StepUntil([&] { return TurnReady(); }));
    DragObj& wrong = *Piece(false);
    DragObj& right = *Piece(true);
    const Vector3 suitcase = Game()->point->position();
    const Vector3 away = right.transform->position() + Vector3{0, 1, 0};
    PressWorld(wrong.transform->position(), 1);
    PressWorld(right.transform->position(), 0);
    // The moves alternate between the fingers, so each one has to reach its own item and not the
    // one touched last.
    for (int i = 0; i < 4; ++i) {
        MoveToWorld(wrong.startPosition + Vector3{0, -1, 0}, 1);
        MoveToWorld(away, 0);
    }
    ASSERT_TRUE(wrong.isDraging && right.isDraging);

    Release(1);
    EXPECT_TRUE(wrong.moveingBack);
    EXPECT_TRUE(right.isDraging) << "the other finger still holds its item";
    for (int i = 1; i <= 8; ++i)
        MoveToWorld(Vector3::Lerp(away, suitcase, float(i) / 8), 0);
    // The item is packed while finger 0 is still down; the release comes after and isn't what
    // packs it.
    ASSERT_TRUE(StepUntil([&] { return Game()->index == 1; }, Frames{120}));
    Release(0);
}

// Both shipped worlds played by drags, turn after turn, to the airport scene.
TEST_F(PrologueTest, EachWorldIsPackedTurnByTurnAndFadesOnceToTheAirport) {
    struct Case {
        int scene;
        const char* event;
        const char* end;
    };
    const Case cases[] = {
        {14, "airport_switzerland", "Airport_luggage_Airport_Switzerland_completed"},
        {15, "airport_maldives", "Airport_luggage_Airport_Maldives_completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        host().scenes().Load(c.scene);
        Step();
        const bool winter = Game()->GameTypeWinter;
        EXPECT_EQ(winter, c.scene == 14);
        // These plain pointers hold as long as this scene is loaded, so they are last read before
        // the wait for scene 16.
        std::vector<Transform*> spots;
        for (auto& s : Game()->places)
            spots.push_back(s.get());
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_TRUE(StepUntil([&] { return TurnReady(); })) << "turn " << turn;
            DragToSuitcase(*Piece(winter));
            // A missing game ends the wait too, instead of being read through a null pointer.
            ASSERT_TRUE(StepUntil([&] { return !Game() || Game()->index == turn + 1; }, Frames{120}));
        }
        std::vector<std::string> parts;
        for (int i = 0; i < 3; ++i)
            parts.push_back(std::string("Airport_part_moved_") + c.event + "_" + std::to_string(i));
        EXPECT_EQ(Sent("Airport_part_moved_"), parts);
        // The fourth turn cannot be filled: the spots shrink behind the picture.
        ASSERT_TRUE(StepUntil([&] { return Count(c.end) == 1; }, Frames{60}));
        EXPECT_TRUE(Game()->dragObjs.empty());
        Step(3);
        EXPECT_LT(spots[0]->localScale().x, 1);
        ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == 16; }, Frames{300}));
        // One more second in the airport scene leaves time for a repeated end event, which the
        // count would show as 2.
        StepSeconds(1);
        EXPECT_EQ(Count(c.end), 1);
        EXPECT_EQ(Count("Airport_luggage_Airport_completed"), 0);
    }
}

TEST_F(PrologueTest, APoolTooSmallForTheFirstTurnFadesToTheAirportAtOnce) {
    OpenEmptyScene(14, "Airport_Switzerland");
    AddMainCamera();
    auto& g = host::SceneObject::Create("Game").AddComponent<SummerWinterGame>();
    g.SetEnabled(false);
    g.GameTypeWinter = true;
    // A winter turn needs two summer items and one winter item. "SW" has one summer item, so not
    // even the first turn can be filled.
    g.sprites = Pool("SW");
    g.SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Airport_luggage_Airport_Switzerland_completed"), 1);
    // The game is read here, while its scene is still loaded; after the change to scene 16 the
    // reference would be dead.
    EXPECT_TRUE(g.dragObjs.empty());
    ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == 16; }, Frames{300}));
}

// From the menu's airport page into each world and out again with the back button.
class AirportBackTest : public shelltest::ShellTest {};

TEST_F(AirportBackTest, BackFromAnAirportWorldReportsItExitedAndReopensTheAirportPage) {
    struct Case {
        int world; // on the airport page
        int scene;
        const char* exited;
    };
    // The page's order differs from the scene numbers: entry 0 leads to scene 16, entries 1 and 2
    // to scenes 14 and 15.
    const Case cases[] = {
        {1, 14, "game_Airport_Switzerland_exited"},
        {2, 15, "game_Airport_Maldives_exited"},
        {0, 16, "game_Airport_exited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        host().scenes().Load(0);
        ASSERT_TRUE(StepUntil(
            [&] { return host().scenes().ActiveNumber() == 1 && Carousel() && Carousel()->start; }));
        Step();
        auto* slider = host::FindComponent<AditionalMenu>(true);
        Tap(host::UiSystem::ScreenPointOf(*slider->airportMenuButton));
        AirportPage* page = host::FindComponent<AirportPage>(true);
        ASSERT_TRUE(StepUntil([&] { return page->isActive && !slider->airportMenu->isMoving; }));
        // An entry already shown needs no move. Otherwise the animation has to end first, or the
        // play button could still be moving when its position is turned into a tap.
        if (page->currentMenuIndex != c.world) {
            page->SetMenuIndex(c.world);
            ASSERT_TRUE(StepUntil([&] { return !page->inAnimation; }));
        }
        Tap(ScreenOf(page->worldIteams[c.world].playButton->position()));
        ASSERT_TRUE(StepUntil([&] { return host().scenes().ActiveNumber() == c.scene; }));
        StepSeconds(1);
        BackButtonController* back = BackButtonController::instance().get();
        ASSERT_TRUE(back && back->rectTransform && back->rectTransform->object().activeInHierarchy());
        Tap(host::UiSystem::ScreenPointOf(back->rectTransform->object()));
        int exited = 0;
        // The events are read straight after the tap, so the exit must be reported on leaving the
        // world and not once the menu is back.
        for (auto& e : analytics->events)
            if (e.name == c.exited) {
                ++exited;
                // The size is asserted before the entries are indexed. std::get<bool> throws if
                // the value is held as another type, so the type is checked too.
                ASSERT_EQ(e.properties.size(), 2u);
                EXPECT_EQ(e.properties[0].first, "duration");
                EXPECT_EQ(e.properties[1].first, "movedToBackground");
                EXPECT_EQ(std::get<bool>(e.properties[1].second), false);
            }
        EXPECT_EQ(exited, 1);
        // The page is searched for again in each check, because the earlier pointer belongs to the
        // menu scene that was left. The null test covers the frames before the new page exists.
        ASSERT_TRUE(StepUntil([&] {
            return host().scenes().ActiveNumber() == 1 && host::FindComponent<AirportPage>(true) &&
                   host::FindComponent<AirportPage>(true)->isActive;
        }));
    }
}

} // namespace
