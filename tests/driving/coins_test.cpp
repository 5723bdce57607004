#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "driving/road/Road.h"
#include "tests/driving/RoadItemsScene.h"
#include "tests/support/RoadGameFixture.h"

using host::SceneObject;
using host::Vector3;

namespace {

class CoinsTest : public vroomtest::RoadItemsTest {
protected:
    // Drives until `done` holds or `seconds` have passed.
    void DriveUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame)
            Step(1);
    }
    // The road surface beyond the view.
    Vector3 AheadOnRoad() {
        Vector3 pos, normal;
        RoadPrefab* piece = nullptr;
        road->road()->GetNearPosition(pos, normal, piece);
        return pos;
    }
};

TEST_F(CoinsTest, CoinsTouchedWhileDrivingAndJumpingReachTheStoreOneForOne) {
    BuildItemsScene();
    // A row on the road, touched while driving.
    Watch(coins->SpawnCoins(3));
    float rowEnd = 0;
    DriveUntil([&] { return touched == 3; }, 8);
    ASSERT_EQ(touched, 3);
    rowEnd = CarX();

    // A column too high to touch from the road: only a jump reaches it.
    Vector3 at = AheadOnRoad();
    std::vector<Coin*> column = coins->SpawnCoinsAbove(at, 2);
    Watch(column);
    DriveUntil([&] { return CarX() >= at.x - 14; }, 10);
    car->Jump();
    bool jumpedTouch = false;
    DriveUntil(
        [&] {
            jumpedTouch = jumpedTouch || (touched > 3 && car->JumpBehaviour()->injumpAniamtion);
            return CarX() > at.x + 5;
        },
        6);
    EXPECT_TRUE(jumpedTouch);
    EXPECT_GT(touched, 3);
    EXPECT_GT(CarX(), rowEnd);

    StepSeconds(1.5f); // the last flights end
    EXPECT_EQ(wallet->CoinsCount(), touched);
    EXPECT_EQ(Stored(), touched);
}

// Hands one coin a frame to the wallet from a frame step, as touches do in play: every
// flight then ends in a frame in which another coin was handed in just before.
struct CoinFeeder : host::Component {
    Wallet* wallet = nullptr;
    std::vector<host::Ref<Coin>> coins;
    std::size_t next = 0;
    void OnFrame() override {
        if (next < coins.size()) wallet->AddCoin(coins[next++].get());
    }
};

TEST_F(CoinsTest, EveryPresentedCoinCountsOnceHoweverCloseTheyEnd) {
    BuildItemsScene();
    std::vector<Coin*> row = coins->SpawnCoinsAbove({200, 50, 0}, 90);
    ASSERT_EQ(row.size(), 90u);
    wallet->AddCoin(row[0]);
    wallet->AddCoin(row[0]); // handed in twice: still one coin
    auto& feeder = SceneObject::Create("Feeder").AddComponent<CoinFeeder>();
    feeder.wallet = wallet;
    for (std::size_t i = 1; i < row.size(); ++i)
        feeder.coins.emplace_back(row[i]);
    feeder.coins.emplace_back(row[1]); // and once more, later
    StepSeconds(3);
    EXPECT_EQ(wallet->CoinsCount(), 90);
    EXPECT_EQ(Stored(), 90);
}

TEST_F(CoinsTest, WithoutAPresenterNoCoinIsCounted) {
    BuildItemsScene();
    host::Destroy(*presenter);
    Step(1);
    std::vector<Coin*> placed = coins->SpawnCoinsAbove({200, 50, 0}, 1);
    wallet->AddCoin(placed[0]);
    wallet->AddCoin(nullptr);
    StepSeconds(1.5f);
    EXPECT_EQ(wallet->CoinsCount(), 0);
    EXPECT_EQ(Stored(), -1);
}

// A burst counts its own coins when their animation ends; a coin touched meanwhile counts
// on its touch, whatever other bursts run.
TEST_F(CoinsTest, ABurstCountsItsCoinsAndLeavesOtherTouchesCounted) {
    BuildItemsScene();
    std::vector<Coin*> plain = coins->SpawnCoinsAbove({300, 50, 0}, 1);
    coins->CoinExplosion({CarX() + 200, 40, 0}, 3);
    EXPECT_TRUE(coins->inAnimation);
    plain[0]->Collect(collector); // touched while the bursts run
    StepSeconds(12);
    EXPECT_FALSE(coins->inAnimation);
    EXPECT_EQ(wallet->CoinsCount(), 4);
    EXPECT_EQ(Stored(), 4);
}

TEST_F(CoinsTest, TryBuyPaysFromMemoryOnly) {
    BuildItemsScene();
    host::settings().SetInt("LastCoinData", 5);
    wallet->LoadData();
    ASSERT_EQ(wallet->CoinsCount(), 5);
    int spent = 0;
    wallet->CoinSpanded.Add([&](int n) { spent += n; });
    struct Case {
        int cost;
        bool ok;
        int left;
    };
    for (Case c : {Case{6, false, 5}, Case{5, true, 0}, Case{1, false, 0}}) {
        EXPECT_EQ(wallet->TryBuy(c.cost), c.ok) << c.cost;
        EXPECT_EQ(wallet->CoinsCount(), c.left) << c.cost;
    }
    EXPECT_EQ(spent, 5);
    EXPECT_EQ(Stored(), 5); // follows the count at the next counted coin
    std::vector<Coin*> placed = coins->SpawnCoinsAbove({200, 50, 0}, 1);
    wallet->AddCoin(placed[0]);
    StepSeconds(1.2f);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(CoinsTest, TheCounterStartsHiddenAndShowsAfterTheFirstFlight) {
    BuildItemsScene();
    ASSERT_TRUE(presenter->star);
    EXPECT_FALSE(presenter->star->object().activeSelf());
    std::vector<Coin*> placed = coins->SpawnCoinsAbove({200, 50, 0}, 1);
    wallet->AddCoin(placed[0]);
    StepSeconds(0.5f);
    EXPECT_FALSE(presenter->star->object().activeSelf());
    StepSeconds(0.7f);
    EXPECT_TRUE(presenter->star->object().activeSelf());
    EXPECT_EQ(presenter->coinCountText->text, "1");
}

TEST_F(CoinsTest, MultipleBonusesRunTheSetActionOnceMoreThanTheSets) {
    BuildItemsScene();
    int sets = 0, done = 0;
    coins->SpawnMultipleBonuses(
        5, 3, [&] { ++done; }, [&] { ++sets; });
    EXPECT_EQ(sets, 1);
    DriveUntil([&] { return done > 0; }, 60);
    EXPECT_EQ(sets, 4);
    EXPECT_EQ(done, 1);
}

TEST_F(CoinsTest, RowsAndColumnsKeepTheirSpacing) {
    BuildItemsScene();
    std::vector<Coin*> row = coins->SpawnCoins(3);
    ASSERT_EQ(row.size(), 3u);
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR(row[i]->transform().position().x - row[i - 1]->transform().position().x, 17, 0.01f);
    std::vector<Coin*> column = coins->SpawnCoinsAbove({10, 1, 0}, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(column[i]->transform().position().y, 1 + 5 + 2.0f * float(i));
        EXPECT_FLOAT_EQ(column[i]->transform().position().x, 10);
    }
}

// The test road game: every star the car touches on its first level, on the road or in a
// jump, is in "LastCoinData" once the level is over.
class RoadGameCoinsTest : public vroomtest::RoadGameTest {};

TEST_F(RoadGameCoinsTest, EveryTouchedStarOfALevelIsStoredOnce) {
    OpenGame();
    ASSERT_TRUE(SolvePuzzle());
    ASSERT_TRUE(StepUntil(
        [&] { return Car() && Loader() && !Loader()->gameModes.empty() && Car()->enabled(); }, Seconds{10}));
    CarBaseController* car = Car();
    std::vector<host::Ref<Coin>> watched;
    int touched = 0, inJump = 0;
    float nextJump = 2;
    bool levelOver = bool(StepUntil(
        [&] {
            for (Coin* c : host::FindComponents<Coin>()) {
                if (c->object().IsTemplate()) continue;
                bool known = false;
                for (auto& w : watched)
                    known = known || w.get() == c;
                if (known) continue;
                watched.emplace_back(c);
                c->Collecting.Add([&, car](Coin*) {
                    ++touched;
                    if (car->JumpBehaviour()->injumpAniamtion) ++inJump;
                });
            }
            if (host::Time::time() > nextJump) { // the player jumps now and then
                car->Jump();
                nextJump = host::Time::time() + 1.7f;
            }
            return Loader()->gameModes.empty();
        },
        Seconds{90}));
    ASSERT_TRUE(levelOver);
    StepSeconds(1.2f); // the last flights end
    EXPECT_GT(touched, 5);
    EXPECT_GT(inJump, 0);
    EXPECT_EQ(TheWallet()->CoinsCount(), touched);
    EXPECT_EQ(host::settings().GetInt("LastCoinData", -1), touched);
}

} // namespace
