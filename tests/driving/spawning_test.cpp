/*
 * Checks where the spawner puts road items, how items are collected and when a gift pauses the
 * game. Most tests build the items scene, spawn from templates such as Driving/Coin, then read
 * positions and components back from the host. Spawn runs are lazy sequences: an item exists only
 * once the walk reaches it, so Walk drains a run when a test just wants the results. The pause
 * flag behind SceneController::stoped() is static, so the gift test resets it by hand. The one
 * test on GiftsInTheRoadGameTest plays whole levels instead of a built scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "driving/spawning/Collectable.h"
#include "driving/spawning/Collector.h"
#include "driving/spawning/ScoreController.h"
#include "driving/spawning/Spawner.h"
#include "progression/GiftsManager.h"
#include "tests/driving/RoadItemsScene.h"
#include "tests/support/RoadGameFixture.h"

using host::SceneObject;
using host::Vector3;

namespace {

// Counts what it is handed.
struct CountingCollector : Collector {
    int handed = 0;
    void Collect(host::Tracked*) override { ++handed; }
};

class SpawningTest : public vroomtest::RoadItemsTest {
protected:
    // Walks the run to its end, which is what makes all the items, and returns them in spawn
    // order. The returned pointers belong to scene objects, not to the caller.
    std::vector<SpawnItem*> Walk(Spawner::SpawnPlacement placement, int count, Vector3 offset, float up = 2) {
        std::vector<SpawnItem*> out;
        for (SpawnItem* item :
             Spawner().IECreateScoreOpening(*road, *Template<SpawnItem>("Driving/Coin"), count, placement, up,
                                            false, 4, offset, RoadItemType::None))
            out.push_back(item);
        return out;
    }
};

TEST_F(SpawningTest, RunsKeepTheirSpacingPerPlacement) {
    BuildItemsScene();
    using P = Spawner::SpawnPlacement;
    struct Case {
        P placement;
        Vector3 offset;
        float spacing;
    };
    // The offset changes the gap for RightOnRoad, 17 without one and 5 with {3, 1, 0}, but not for
    // NearToPlayer, which stays at 15 either way.
    for (Case c : {Case{P::RightOnRoad, {}, 17}, Case{P::RightOnRoad, {3, 1, 0}, 5},
                   Case{P::NearToPlayer, {3, 1, 0}, 15}, Case{P::NearToPlayer, {}, 15}}) {
        SCOPED_TRACE(int(c.placement));
        std::vector<SpawnItem*> run = Walk(c.placement, 3, c.offset);
        ASSERT_EQ(run.size(), 3u);
        for (int i = 1; i < 3; ++i)
            EXPECT_NEAR(run[i]->transform().position().x - run[i - 1]->transform().position().x, c.spacing,
                        0.01f);
        if (c.placement == P::NearToPlayer) {
            // The run is anchored to the car here: with a gap of 15 the three items stand 20, 35
            // and 50 ahead of it.
            EXPECT_NEAR(run[0]->transform().position().x, road->Car()->position().x + 20, 0.01f);
        }
    }
    // A count of zero must give an empty walk, not one null item.
    EXPECT_TRUE(Walk(P::RightOnRoad, 0, {}).empty());
}

TEST_F(SpawningTest, ABonusArcRisesByAQuarterSine) {
    BuildItemsScene();
    std::vector<SpawnItem*> arc = Walk(Spawner::SpawnPlacement::OnRoadBonusPlaces, 4, {});
    ASSERT_EQ(arc.size(), 4u);
    Vector3 first = arc[0]->transform().position();
    for (int i = 1; i < 4; ++i) {
        Vector3 p = arc[i]->transform().position();
        EXPECT_NEAR(p.x - first.x, 3.0f * float(i), 1e-3f);
        // The sine is divided by the count, not by the last index, so the arc never reaches its
        // full 3.5. For four items the rises are 0, about 1.34, 2.47 and 3.23.
        EXPECT_NEAR(p.y - first.y, 3.5f * std::sin(float(i) / 4 * std::numbers::pi_v<float> / 2), 1e-3f);
    }
}

TEST_F(SpawningTest, AWalkIsLazyAndEachWalkStartsAfresh) {
    BuildItemsScene();
    std::size_t before = host::FindComponents<Coin>().size();
    Spawner::Sequence run = Spawner().IECreateScoreOpening(*road, *Template<SpawnItem>("Driving/Coin"), 2,
                                                           Spawner::SpawnPlacement::RightOnRoad, 2, false, 4,
                                                           {}, RoadItemType::None);
    // Asking for the sequence must not create anything; the coins come one by one from First and
    // Next.
    EXPECT_EQ(host::FindComponents<Coin>().size(), before);
    EXPECT_NE(run.First(), nullptr);
    EXPECT_EQ(host::FindComponents<Coin>().size(), before + 1);
    EXPECT_NE(run.Next(), nullptr);
    EXPECT_EQ(run.Next(), nullptr);  // past the last
    EXPECT_NE(run.First(), nullptr); // a new walk
    // Two coins come from the first walk and one from the second. Starting again makes new coins
    // and leaves the earlier ones in the scene.
    EXPECT_EQ(host::FindComponents<Coin>().size(), before + 3);
}

TEST_F(SpawningTest, ACollectableIsCollectedOnceAndHandsOverItsParticle) {
    BuildItemsScene();
    SceneObject& gift = host::Instantiate(*host().assets().LoadTemplate("Driving/Gift"));
    auto* collectable = gift.GetComponent<CollectableWithAnimator>();
    ASSERT_TRUE(collectable);
    int raised = 0;
    collectable->onCollect.Add([&](Collectable*) { ++raised; });
    auto& a = SceneObject::Create("A").AddComponent<CountingCollector>();
    auto& b = SceneObject::Create("B").AddComponent<CountingCollector>();
    collectable->Collect(&a);
    collectable->Collect(&b);
    // A direct call after the item was taken must be ignored as well, otherwise the event would
    // count twice. The first collector wins, so b receives nothing.
    collectable->OnCollect();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(a.handed, 1);
    EXPECT_EQ(b.handed, 0);
}

TEST_F(SpawningTest, NextViewWrapsAndAnItemWithoutVariantsKeepsItsSprite) {
    BuildItemsScene();
    SpawnItem* coin = Walk(Spawner::SpawnPlacement::RightOnRoad, 1, {})[0];
    ASSERT_EQ(coin->viewVariants.size(), 2u);
    // Index 1 is the last of the two variants, so the next view has to wrap to 0 and not run past
    // the end.
    coin->currentIndex = 1;
    coin->SetNextView(false);
    EXPECT_EQ(coin->currentIndex, 0);
    EXPECT_EQ(coin->SpriteRenderer()->sprite, coin->viewVariants[0]);
    host::Sprite shown = coin->SpriteRenderer()->sprite;
    // With no variants there is no index to wrap to; the sprite on show has to survive the call.
    coin->viewVariants.clear();
    coin->SetNextView(true);
    EXPECT_EQ(coin->SpriteRenderer()->sprite, shown);
}

TEST_F(SpawningTest, WaitForCollectTakesTheItemOnceTheRoadsCarReachesIt) {
    BuildItemsScene();
    struct Case {
        float dx;
        bool atOnce;
    };
    for (Case c : {Case{-5, true}, Case{30, false}}) {
        // Read again for each case, because the car has driven on during the seconds stepped by
        // the case before.
        float x = road->Car()->position().x;
        SceneObject& gift = host::Instantiate(*host().assets().LoadTemplate("Driving/Finish"),
                                              Vector3{x + c.dx, 0, 0}, host::Quaternion::Identity());
        auto* item = gift.GetComponent<SpawnItem>();
        int done = 0;
        // For the item 5 behind the car the callback runs inside this call. For the one 30 ahead
        // it has to wait until the car gets there.
        item->WaitForCollect([&] { ++done; });
        EXPECT_EQ(done, c.atOnce ? 1 : 0) << c.dx;
        Step(1);
        EXPECT_EQ(gift.GetComponent<host::Collider>(), nullptr); // the car cannot touch it
        StepSeconds(4);
        // This also holds for the item taken at once, which shows that the later frames do not run
        // its callback a second time.
        EXPECT_EQ(done, 1) << c.dx;
        EXPECT_TRUE(gift.GetComponent<Collectable>()->collected());
    }
}

// A second gift of the same controller is not presented again, and so it must not pause the
// game either: nothing would ever resume it.
TEST_F(SpawningTest, OnlyAPresentedGiftPausesTheGame) {
    BuildItemsScene();
    SceneObject& runnerObject = SceneObject::Create("Runner");
    auto& runner = runnerObject.AddComponent<SceneController>();
    runner.SetEnabled(false);
    SceneObject& o = SceneObject::Create("Score");
    auto& score = o.AddComponent<ScoreController>();
    score.indefeniteController = road;
    score.cameraFollow = follow;
    score.sceneController = runner;
    // The references are set before this first frame, so the score controller already has them
    // when it begins to run.
    Step(1);
    SpawnItem* gift = Template<SpawnItem>("Driving/Gift");
    std::vector<Collectable*> gifts;
    for (int i = 0; i < 2; ++i) {
        std::size_t before = host::FindComponents<GiftColletable>().size();
        score.GiftPatern(gift);
        std::vector<GiftColletable*> now = host::FindComponents<GiftColletable>();
        ASSERT_EQ(now.size(), before + 1);
        // GiftPatern's result is not used here, so the new gift is found by elimination: it is the
        // one not yet listed. Templates are left out because they are not gifts on the road.
        for (GiftColletable* g : now)
            if (std::find(gifts.begin(), gifts.end(), g) == gifts.end() && !g->object().IsTemplate())
                gifts.push_back(g);
    }
    ASSERT_EQ(gifts.size(), 2u);
    SceneController::stoped() = false;
    gifts[0]->Collect(nullptr);
    EXPECT_TRUE(SceneController::stoped());
    EXPECT_TRUE(score.collectedGift);
    // The first gift left the flag set. Without this reset the last check would read that old
    // pause instead of the second gift's effect.
    SceneController::stoped() = false;
    gifts[1]->Collect(nullptr);
    EXPECT_FALSE(SceneController::stoped());
}

// The final gift of the test road game while another gift is on show: the game still ends
// and the menu follows, instead of waiting for a show that never comes.
class GiftsInTheRoadGameTest : public vroomtest::RoadGameTest {};

TEST_F(GiftsInTheRoadGameTest, AFinalGiftDuringAnotherShowStillEndsTheGame) {
    OpenGame(true);
    // A filled gameModes list marks a level in progress and an empty one its end, so the three
    // waits see level 1 start, finish and give way to level 2.
    ASSERT_TRUE(StepUntil([&] { return Loader() && !Loader()->gameModes.empty(); }, Seconds{10}));
    // Level 1 to its end, then into level 2.
    ASSERT_TRUE(StepUntil([&] { return Loader()->gameModes.empty(); }, Seconds{90}));
    ASSERT_TRUE(StepUntil([&] { return !Loader()->gameModes.empty(); }, Seconds{10}));
    // The non-null result matters: it proves that this show really started, so the final gift does
    // meet an occupied stage.
    ASSERT_NE(GiftsManager::ShowGift("", nullptr, nullptr), nullptr); // another show holds the stage
    // Scene 1 is the menu. If the game waited for the gift's own show, this wait would run out and
    // fail.
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == 1; }, Seconds{150}));
}

// A gift asked for while the road beyond the view is not laid yet stands on the road's end,
// not in mid-air where nothing could reach it; where the road is there, nothing changes.
TEST_F(SpawningTest, AGiftBeyondTheLaidRoadStandsOnTheRoadsEnd) {
    BuildItemsScene();
    SpawnItem* gift = Template<SpawnItem>("Driving/Gift");
    host::Transform& cam = host::Camera::main()->transform();
    // The laid case has to come first, because the other one moves the camera and does not put it
    // back.
    for (bool laid : {true, false}) {
        SCOPED_TRACE(laid ? "road beyond the view" : "road ends before the probe");
        Vector3 c = cam.position();
        if (!laid) cam.SetPosition({RoadEnd(), c.y, c.z}); // the probe lies past the newest piece
        float probe = ScreenRight() + 10;
        // Guards the setup itself: if the probe fell on the wrong side of the road's end, the test
        // would check the wrong case and could still pass.
        ASSERT_EQ(probe < RoadEnd(), laid);
        SpawnItem* item = Spawner().CreateGiftScore(*road, *gift, Spawner::SpawnPlacement::RightOnRoad, 2);
        ASSERT_TRUE(item);
        Vector3 p = item->transform().position();
        // On laid road the gift stays within 0.5 of the probe. Otherwise it has to stand on the
        // last unit of road, between RoadEnd() - 1 and RoadEnd().
        EXPECT_NEAR(p.x, laid ? probe : RoadEnd() - 0.5f, 0.5f);
        std::optional<float> ground = RoadY(p.x);
        ASSERT_TRUE(ground);
        // The height is measured from the road under the gift's final x, not under the probe,
        // where there may be no road. The 2 is the height passed to CreateGiftScore.
        EXPECT_NEAR(p.y, *ground + 2, 0.2f);
    }
}

} // namespace
