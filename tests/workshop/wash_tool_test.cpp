#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "driving/coins/Wallet.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Screen.h"
#include "shell/SceneButton.h"
#include "tests/support/HostFixture.h"
#include "tests/workshop/WashStationStandIn.h"
#include "workshop/wash/StarLockManager.h"
#include "workshop/wash/WashTool.h"
#include "workshop/wash/WashingCostTab.h"

namespace {

using host::Vector3;

// The smallest tool: it drags itself around like the sponge does, and counts its uses.
class TestTool : public Instrument {
public:
    using Instrument::Instrument;
    // The drag runs ahead of the base update, so by the time Instrument does its own work the
    // finger has been handled for this frame.
    void Update() override {
        Drug(false);
        Instrument::Update();
    }
};

// One tool with what a test needs to follow it. The scene objects belong to the host and only the
// instrument is owned here. The done callback keeps a pointer to its Kit, so a Kit must not change
// address while its tool lives.
struct Kit {
    host::SceneObject* tool = nullptr;
    host::SceneObject* icon = nullptr;
    std::unique_ptr<TestTool> instrument;
    // Runs of the done callback. It goes up at the release, before the tool has flown home, so it
    // says that a use ended and not that the tool is put away.
    int done = 0;
};

class WashToolTest : public vroomtest::HostTest {
protected:
    // Where the station stands. A tapped tool comes to rest one unit to its left, at (-1, 0).
    static constexpr Vector3 kStation{0, 0, 0};

    // Builds the scene afresh for each test. The purse is not filled here: a test that counts
    // stars sets _coinsCount itself.
    void SetUp() override {
        HostTest::SetUp();
        analytics = RecordProductAnalytics();
        OpenEmptyScene(5, "Taxi");
        AddMainCamera(30); // 60 units tall: room for presses farther than the grab radius
        auto& walletObject = host::SceneObject::Create("Wallet");
        wallet = &walletObject.AddComponent<Wallet>();
        auto& locks = host::SceneObject::Create("Locks").AddComponent<StarLockManager>();
        locks.wallet = *wallet;
        station = &host::SceneObject::Create("Station").AddComponent<vroomtest::WashStationStandIn>();
        car = &host::SceneObject::Create("Car");
    }
    void TearDown() override {
        kits.clear(); // tools go while their host still runs
        HostTest::TearDown();
    }

    // Makes a tool hidden behind its visible icon, which is also how PutAway expects to find it
    // after a use. The returned reference stays good when more tools are made, because the vector
    // holds pointers and the Kit itself does not move.
    Kit& MakeTool(Vector3 iconAt, Vector3 iconScale = Vector3::one()) {
        auto kit = std::make_unique<Kit>();
        kit->icon = &host::SceneObject::Create("Icon");
        kit->icon->transform().SetPosition(iconAt);
        kit->icon->transform().SetLocalScale(iconScale);
        kit->tool = &host::SceneObject::Create("Tool");
        kit->tool->SetActive(false);
        // Taken before the unique_ptr is moved into the vector; the move hands over ownership but
        // leaves the Kit at the same address, so the callback's pointer holds.
        Kit* k = kit.get();
        kit->instrument = std::make_unique<TestTool>(
            *station, kit->tool->transform(), car->transform(), kit->icon->transform(), [k] { ++k->done; },
            nullptr, nullptr);
        kits.push_back(std::move(kit));
        return *kits.back();
    }

    // The player presses the icon and the station picks the tool at once.
    void PressIcon(Kit& k) {
        // The finger is still down when the tool is picked. What the test does next decides the
        // kind of use: an immediate Release makes a tap, frames spent holding make a grab.
        PressWorld(k.icon->transform().position());
        station->Pick(*k.instrument);
    }
    // Holds the icon until the tool is grabbed.
    void Grab(Kit& k) {
        // Eight frames carry the press past the 0.1 s hold mark. A failed ASSERT leaves only this
        // helper, not the test that called it.
        PressIcon(k);
        Step(8);
        ASSERT_TRUE(k.instrument->drug);
    }
    // All three must hold: while the tool flies home it is still moving, so a finished use alone
    // is not enough. Wait for it after a release or a Hide, before the next kit is built.
    bool PutAway(const Kit& k) const {
        return !k.tool->activeSelf() && k.icon->activeSelf() && !k.instrument->isMoving;
    }
    Vector3 At(const Kit& k) const { return k.tool->transform().position(); }

    // Counts over the whole test, so a second use of the same tool gives 2. The tool's name is
    // read by position, as the second property, and must be a string or std::get throws. The event
    // name is compared first, so other events are not indexed.
    int Reported(const std::string& tool) const {
        int n = 0;
        for (auto& e : analytics->events)
            if (e.name == "car wash is active" && std::get<std::string>(e.properties[1].second) == tool) ++n;
        return n;
    }

    host::RecordingProductAnalytics* analytics = nullptr;
    Wallet* wallet = nullptr;
    vroomtest::WashStationStandIn* station = nullptr;
    host::SceneObject* car = nullptr;
    // Owns the tools. Held by pointer so that references from MakeTool and the callbacks survive
    // the vector growing.
    std::vector<std::unique_ptr<Kit>> kits;
};

TEST_F(WashToolTest, AHeldToolFollowsTheFingerAndFliesBackOnRelease) {
    Kit& k = MakeTool({8, -5, 0});
    Grab(k);
    EXPECT_FALSE(k.icon->activeSelf());
    EXPECT_FALSE(Instrument::inAnimation());
    MoveToWorld({2, 3, 0});
    // From the icon at (8, -5) to (2, 3) is 10 units; halved ten times that leaves 10 / 1024, just
    // under the 0.01 allowed.
    Step(10); // halfway each frame
    EXPECT_NEAR(Vector3::Distance(At(k), {2, 3, 0}), 0, 0.01f);
    EXPECT_TRUE(Instrument::inProcess());

    Release();
    // The use is over at the release itself: the callback has run and the wash is free again while
    // the tool still has its way back to go.
    EXPECT_EQ(k.done, 1);
    EXPECT_FALSE(Instrument::inProcess());
    EXPECT_TRUE(k.instrument->used);
    // 9 units per second back to the icon, about 1.1 s here, then the scale-back.
    ASSERT_TRUE(StepUntil([&] { return PutAway(k); }, Seconds{1.6f}));
    EXPECT_FALSE(k.instrument->active);
    EXPECT_EQ(k.done, 1);
}

TEST_F(WashToolTest, ATapFliesTheToolBesideTheStationWhereAPressGrabsIt) {
    Kit& k = MakeTool({8, -5, 0});
    PressIcon(k);
    Release();
    EXPECT_TRUE(Logged("Clicked"));
    EXPECT_FALSE(k.instrument->active);
    Vector3 start = At(k);
    StepSeconds(0.5f);
    // The whole way from (8, -5) to (-1, 0) is about 10.3 units, so after half a second the tool
    // is near the middle, still not active.
    EXPECT_NEAR(Vector3::Distance(At(k), start), 5, 0.3f); // 10 units per second

    // Not draggable on the way: a press on the tool leaves it on its course.
    PressWorld(At(k));
    // Had the press taken hold, the tool would have left its course for this point and the release
    // would have counted a use.
    MoveToWorld({5, 10, 0});
    Step(5);
    Release();
    EXPECT_EQ(k.done, 0);
    ASSERT_TRUE(StepUntil([&] { return k.instrument->active; }, Seconds{1}));
    EXPECT_NEAR(Vector3::Distance(At(k), kStation + Vector3{-1, 0, 0}), 0, 0.06f);
    EXPECT_FALSE(Instrument::inAnimation());

    EXPECT_EQ(k.done, 0);
}

TEST_F(WashToolTest, AReadyToolIsGrabbedOnlyByAPressWithinTwentyUnits) {
    struct Case {
        Vector3 press; // the ready tool waits at (-1, 0)
        bool grabbed;
    };
    // Distances from the waiting tool are 25, 15 and 19, so the last lies just inside the limit.
    // The press at 25 does not move the tool, yet its release still ends the use and sends it
    // home.
    for (Case c : {Case{{-1, 25, 0}, false}, Case{{-1, 15, 0}, true}, Case{{18, 0, 0}, true}}) {
        Kit& k = MakeTool({8, -5, 0});
        PressIcon(k);
        Release();
        ASSERT_TRUE(StepUntil([&] { return k.instrument->active; }, Seconds{2}));
        PressWorld(c.press);
        Step(10);
        EXPECT_EQ(k.instrument->drug, c.grabbed) << c.press.x << "," << c.press.y;
        EXPECT_EQ(Vector3::Distance(At(k), c.press) < 0.01f, c.grabbed) << c.press.x << "," << c.press.y;
        // Any release ends the use.
        Release();
        EXPECT_EQ(k.done, 1);
        ASSERT_TRUE(StepUntil([&] { return PutAway(k); }, Seconds{5}));
    }
}

TEST_F(WashToolTest, TheIconPressLengthPicksTapOrHoldAndARacingReleaseRunsBoth) {
    // Frames of 0.03 s after the press: the hold mark of 0.1 s is passed in the third one.
    struct Case {
        int heldFrames;
        int taps, holds;
    };
    for (Case c : {Case{0, 1, 0}, Case{3, 1, 1}, Case{4, 0, 1}}) {
        Kit& k = MakeTool({8, -5, 0});
        // The log keeps growing over the cases, so each one compares with the counts from before
        // its own press.
        int taps = CountLogged("Clicked"), holds = CountLogged("Holded");
        PressIcon(k);
        Step(c.heldFrames, 0.03f);
        Release();
        EXPECT_EQ(CountLogged("Clicked") - taps, c.taps) << c.heldFrames;
        EXPECT_EQ(CountLogged("Holded") - holds, c.holds) << c.heldFrames;
        EXPECT_EQ(k.instrument->movingCoroutine.Running(), c.taps == 1) << "flying in";
        // In the racing case both handlers run but the tap wins: the tool flies in to wait at the
        // station and no use has ended yet.
        EXPECT_EQ(k.done, c.taps == 0 ? 1 : 0) << "a hold ends with its release";
        // A tapped tool would stay waiting beside the station, so it is put away by hand, once its
        // flight in is over.
        if (c.taps == 1) {
            ASSERT_TRUE(StepUntil([&] { return !Instrument::inAnimation(); }, Seconds{2}));
            k.instrument->Hide();
        }
        ASSERT_TRUE(StepUntil([&] { return PutAway(k); }, Seconds{5}));
    }
}

TEST_F(WashToolTest, AToolFlyingBackAfterATapIsCaughtAndTakenIntoUseAgain) {
    Kit& k = MakeTool({8, -5, 0});
    PressIcon(k);
    Release();
    ASSERT_TRUE(StepUntil([&] { return k.instrument->active; }, Seconds{2}));
    PressWorld({-1, 0, 0});
    Release();
    ASSERT_EQ(k.done, 1);
    Step(10);
    ASSERT_TRUE(k.instrument->isMoving);
    EXPECT_FALSE(Instrument::inProcess());

    // Wherever the tool is on its line from (-1, 0) to (8, -5), this point is less than 10 units
    // away, well inside the grab radius.
    PressWorld({2, 2, 0});
    EXPECT_TRUE(Instrument::inProcess());
    EXPECT_TRUE(k.instrument->drug);
    Step(10);
    EXPECT_NEAR(Vector3::Distance(At(k), {2, 2, 0}), 0, 0.01f) << "the fly-back was stopped";
    // One report for the first use and one for the catch: taking the tool out of its flight counts
    // as a new use.
    EXPECT_EQ(Reported("Sponge"), 2);
    Release();
    EXPECT_EQ(k.done, 2);
    ASSERT_TRUE(StepUntil([&] { return PutAway(k); }, Seconds{3}));
}

TEST_F(WashToolTest, APutAwayToolTakesNoInputAndChargesNothing) {
    wallet->_coinsCount = 10;
    Kit& k = MakeTool({8, -5, 0});
    Grab(k);
    Release();
    ASSERT_TRUE(StepUntil([&] { return PutAway(k); }, Seconds{2}));
    Vector3 rest = At(k);

    // A long press and drag all over the stage, where the hidden tool used to follow.
    PressWorld(rest);
    SlideWorld(rest, {0, 0, 0}, 30);
    // Held this long, a tool in use would have cost stars, so the untouched purse below shows that
    // the hidden one was not.
    StepSeconds(3);
    Release();
    Step(2);
    EXPECT_EQ(At(k), rest);
    EXPECT_FALSE(k.instrument->drug);
    EXPECT_FALSE(k.tool->activeSelf());
    EXPECT_EQ(k.done, 1);
    EXPECT_EQ(wallet->CoinsCount(), 10);

    // Picked again, it works as before.
    Grab(k);
    Release();
    EXPECT_EQ(k.done, 2);
}

TEST_F(WashToolTest, AToolPickedWhileAnotherIsInUseIsRefusedAndStaysPutAway) {
    wallet->_coinsCount = 10;
    Kit& busy = MakeTool({8, -5, 0});
    Kit& other = MakeTool({-8, -5, 0});
    Grab(busy);
    Release();
    ASSERT_TRUE(StepUntil([&] { return PutAway(busy); }, Seconds{2}));

    // A tool that keeps the wash busy by itself (a shower, a dryer cycle) holds the rule.
    busy.instrument->Start();
    ASSERT_TRUE(Instrument::inProcess());
    other.instrument->Start();
    other.instrument->Show();
    EXPECT_TRUE(other.instrument->blocked);
    EXPECT_FALSE(other.instrument->active);
    EXPECT_FALSE(other.tool->activeSelf());
    EXPECT_TRUE(other.icon->activeSelf());

    // Selected directly instead of through Pick, so the press meets a tool that is the station's
    // choice but was refused.
    station->selected = other.instrument.get();
    PressWorld(other.icon->transform().position());
    SlideWorld(other.icon->transform().position(), {0, 5, 0}, 20);
    StepSeconds(2);
    Release();
    EXPECT_FALSE(other.tool->activeSelf());
    EXPECT_EQ(other.done, 0);
    EXPECT_EQ(wallet->CoinsCount(), 10);
    EXPECT_TRUE(other.instrument->blocked) << "the refusal stays on record";

    // A refused tool putting itself away does not free the busy one's rule.
    other.instrument->Hide();
    // The in-process flag is shared by the tools, so Hide must leave it alone unless the tool
    // hiding is the one that set it.
    EXPECT_TRUE(Instrument::inProcess());

    // Once the busy tool is put away, the other is taken.
    busy.instrument->Hide();
    EXPECT_FALSE(Instrument::inProcess());
    Grab(other);
    EXPECT_FALSE(other.instrument->blocked);
    Release();
    EXPECT_EQ(other.done, 1);
}

TEST_F(WashToolTest, UseCostsAStarPerWholeSecondAfterTheFirst) {
    struct Case {
        float firstFrame;
        float seconds; // of use after the first frame
        int stars;
    };
    const Case cases[] = {
        {kFrame, 0.9f, 0},
        {kFrame, 2.5f, 2},
        {0.3f, kFrame, 1}, // a long first frame pays the first star at once
    };
    for (const Case& c : cases) {
        Kit& k = MakeTool({8, -5, 0});
        // Refilled for each case, so the stars of the one before do not count.
        wallet->_coinsCount = 10;
        PressWorld(k.icon->transform().position());
        station->Pick(*k.instrument);
        Step(1, c.firstFrame);
        StepSeconds(c.seconds - kFrame / 2);
        EXPECT_EQ(wallet->CoinsCount(), 10 - c.stars) << c.seconds << " s of use";
        Release();
        // Two more seconds would bring further stars if the charge ran on: 0.9 s of use would
        // become 2.9 s and cost two.
        StepSeconds(2);
        EXPECT_EQ(wallet->CoinsCount(), 10 - c.stars) << "nothing is spent once put away";
        ASSERT_TRUE(PutAway(k));
    }
}

TEST_F(WashToolTest, AShortWalletLetsTheToolWorkAndNeverGoesBelowZero) {
    wallet->_coinsCount = 1;
    int spent = 0;
    wallet->CoinSpanded.Add([&](int cost) { spent += cost; });
    Kit& k = MakeTool({8, -5, 0});
    Grab(k);
    // Four seconds cost more than the single star in the purse. Summing CoinSpanded as well shows
    // that the unpaid seconds are not announced as spending.
    StepSeconds(4);
    EXPECT_EQ(wallet->CoinsCount(), 0);
    EXPECT_EQ(spent, 1);
    MoveToWorld({-3, 4, 0});
    Step(10);
    EXPECT_TRUE(k.instrument->drug);
    EXPECT_NEAR(Vector3::Distance(At(k), {-3, 4, 0}), 0, 0.01f) << "the tool keeps working";
    Release();
    EXPECT_EQ(k.done, 1);
    EXPECT_EQ(wallet->CoinsCount(), 0);
}

TEST_F(WashToolTest, ADraggedToolGrowsTowardTheTopAndBottomOfTheScreen) {
    struct Case {
        float screenY; // a fraction of the screen height
        float k;       // icon scale x + 2 |y - 0.5|
    };
    for (Case c : {Case{0.5f, 0.8f}, Case{1.0f, 1.8f}, Case{0.0f, 1.8f}}) {
        Kit& k = MakeTool({8, -5, 0}, {0.8f, 0.8f, 1});
        Grab(k);
        MoveTo({960, c.screenY * host::Screen::height()});
        StepSeconds(6);
        // The factor already includes the icon's scale and is multiplied by it again: 0.8 * 0.8 =
        // 0.64 at mid-screen, 0.8 * 1.8 = 1.44 at either edge.
        EXPECT_NEAR(k.tool->transform().localScale().x, 0.8f * c.k, 0.01f) << c.screenY;
        Release();
        ASSERT_TRUE(StepUntil([&] { return PutAway(k); }, Seconds{5})) << c.screenY;
    }
}

TEST_F(WashToolTest, AStarLockTakesItsStarAtTheFirstPressAndGoesEitherWay) {
    struct Case {
        int stars;
        bool opens;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        wallet->_coinsCount = c.stars;
        auto& lockTemplate = host::SceneObject::Create("Lock").AddComponent<host::SpriteRenderer>();
        lockTemplate.sortingOrder = 2;
        // The manager made in SetUp, already tied to this test's wallet; only the lock to copy is
        // set here.
        auto& locks = *host::FindComponent<StarLockManager>();
        locks.lockPrefab = lockTemplate;
        auto& buttonObject = host::SceneObject::Create("Button");
        buttonObject.transform().SetPosition({10, 10, 0});
        buttonObject.AddComponent<host::BoxCollider>().size = {4, 4};
        auto& button = buttonObject.AddComponent<SceneButton>();
        auto& sprite = buttonObject.AddComponent<host::SpriteRenderer>();
        sprite.sortingOrder = 5;
        button.spriteRenderer = sprite;
        int clicks = 0;
        button.OnClick.Add([&] { ++clicks; });

        locks.LockSceneButton(button);
        ASSERT_EQ(buttonObject.transform().childCount(), 1);
        auto* lock = buttonObject.transform().GetChild(0)->object().GetComponent<host::SpriteRenderer>();
        // The copy adds its template's order to the button sprite's and one more, 8 here, which
        // keeps it drawn above the button at 5.
        EXPECT_EQ(lock->sortingOrder, 2 + 5 + 1);
        Step();
        TapWorld({10, 10, 0});
        Step();
        EXPECT_EQ(buttonObject.transform().childCount(), 0) << "the lock goes at the first press";
        EXPECT_EQ(wallet->CoinsCount(), 0);
        // Without a star the lock picture still goes, but the button stays locked and the second
        // tap does nothing. With one, the two taps make a single click.
        EXPECT_EQ(button.locked(), !c.opens) << c.stars;
        TapWorld({10, 10, 0});
        EXPECT_EQ(clicks, c.opens ? 1 : 0) << c.stars;
        EXPECT_EQ(wallet->CoinsCount(), 0);
        // The next case puts its button on the same spot, so this one has to be gone before it is
        // tapped.
        host::Destroy(buttonObject);
        Step();
    }
}

TEST_F(WashToolTest, TheCostTabCountsDownStarByStarThenReportsDone) {
    auto& tabObject = host::SceneObject::Create("CostTab");
    auto& tab = tabObject.AddComponent<WashingCostTab>();
    tab.text = host::SceneObject::Create("Text", &tabObject.transform()).AddComponent<host::RichText>();
    tab.star = host::SceneObject::Create("Star", &tabObject.transform()).transform();
    // Two up, one down, one up leaves 2. The text must be set beforehand, since the count is
    // written to it.
    tab.Add();
    tab.Add();
    tab.Remove();
    tab.Add();
    EXPECT_EQ(tab.text->text, "2");

    // Under the lower right corner of a 4 x 2 body at (10, 10), by its own 0.5 height.
    auto& body = host::SceneObject::Create("Body").AddComponent<host::SpriteRenderer>();
    body.sprite = host::MakeSprite("body", {4, 2});
    body.transform().SetPosition({10, 10, 0});
    tab.spriteRenderer = tabObject.AddComponent<host::SpriteRenderer>();
    tab.spriteRenderer->sprite = host::MakeSprite("tab", {1, 0.5f});
    tab.InitCostTab(body);
    // The body's right edge is 10 + 4 / 2 = 12 and its bottom 10 - 2 / 2 = 9; less the tab's 0.5
    // that gives 8.5.
    EXPECT_NEAR(Vector3::Distance(tabObject.transform().position(), {12, 8.5f, 0}), 0, 1e-4f);

    std::vector<std::string> seen;
    bool done = false;
    // The first callback runs once per star, after the text has changed, so it reads 1 and then 0
    // and not the starting 2.
    tab.ClearAll([&] { seen.push_back(tab.text->text); }, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, Seconds{3}));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "0"}));
    tab.Remove();
    EXPECT_EQ(tab.number, 0) << "never below zero";
    EXPECT_EQ(tab.text->text, "0");
}

} // namespace
