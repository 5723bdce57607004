/*
 * Drives a car along the endless road frame by frame and checks how obstacles, jump zones, stars
 * and effect zones act on it. The barrier fixture puts a spawner and a road mode on one object,
 * and the spawner's event logs the time and place of an obstacle, which tests compare with the
 * car's path. A second, parameterized fixture sets one zone ahead of the car and samples speed,
 * nitro and rotation lock after a step. Other tests hand a car to an effect directly or let
 * physics act on a lone body, so neither the barrier road nor the mode is involved. Scene building
 * has to come before the panel, coins or car are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driving/barriers/BarierRoadMode.h"
#include "driving/barriers/BarierSpawner.h"
#include "driving/effects/GorkaEffect.h"
#include "driving/effects/PuddleEffect.h"
#include "driving/effects/SpeedUpEffect.h"
#include "driving/effects/SpringboardEffect.h"
#include "driving/effects/TramplinEffect.h"
#include "driving/effects/WaterEffector.h"
#include "driving/road/Helper.h"
#include "platform/core/Time.h"
#include "tests/driving/RoadItemsScene.h"

using host::SceneObject;
using host::Vector3;

namespace {

// The fields live as long as one test, not one barrier road, so a test that builds two roads has
// to clear placed and lastX itself.
class BarriersTest : public vroomtest::RoadItemsTest {
protected:
    // A barrier road of the given obstacle templates, with the jump zone and the stars.
    BarierRoadMode& BuildBarierRoad(std::vector<const char*> templates) {
        // A second call in the same test keeps the road, car, panel and coin spawner and adds only
        // another barrier road object.
        if (!road) BuildItemsScene();
        SceneObject& o = SceneObject::Create("BarierRoad");
        spawner = &o.AddComponent<BarierSpawner>();
        spawner->indefeniteController = road;
        for (const char* t : templates)
            spawner->bariers.emplace_back(Template<SpawnItem>(t));
        mode = &o.AddComponent<BarierRoadMode>();
        mode->barierSpawner = spawner;
        mode->helper = Template<Helper>("Driving/JumpZone");
        mode->coinSpawner = coins;
        mode->controllProvider = static_cast<IControllProvider*>(panel);
        // previousX takes lastX before the next statement overwrites it, so the order matters. The
        // lambda writes into the fixture, which must therefore outlive the spawner's use of the
        // event.
        spawner->barierSpawned.Add([this](SpawnItem* item) {
            placed.push_back(
                {host::Time::time(), item->transform().position(), road->Car()->position().x, lastX});
            lastX = item->transform().position().x;
        });
        return *mode;
    }

    struct Placed {
        float time;
        Vector3 at;
        float followedX; // the road's followed x when it was placed
        float previousX;
    };
    BarierSpawner* spawner = nullptr;
    BarierRoadMode* mode = nullptr;
    std::vector<Placed> placed;
    // Starts far to the left of the road, so the first placement's previousX cannot be mistaken
    // for a real obstacle.
    float lastX = -1e9f;
};

TEST_F(BarriersTest, ABarrierRoadPlacesOneObstacleAtATimeAndTheCarJumpsEach) {
    BuildBarierRoad({"Driving/Barier"});
    Step(1);
    panel->ShowControlls();
    mode->RoadSart();
    float start = host::Time::time();
    int crossed = 0, jumped = 0;
    std::size_t next = 0;
    int maxOnRoad = 0;
    // Forty seconds leave room for several rounds of placing, approaching and crossing, since the
    // first obstacle takes at least 5 s and the others follow at gaps of at least 3 s.
    for (float t = 0; t < 40; t += kFrame) {
        // The player presses the jump button whenever it shows.
        ControllButton* jump = Button(ControllButtonType::Jump);
        // The running jump is checked as well as the button, so a button that stays visible does
        // not cause a press on top of a jump.
        if (jump && jump->object().activeInHierarchy() && !car->JumpBehaviour()->injumpAniamtion)
            panel->Jump();
        float before = CarX();
        Step(1);
        int onRoad = 0;
        // Copies are told from the template and from other spawned items by the name suffix that
        // instantiating adds.
        for (SpawnItem* item : host::FindComponents<SpawnItem>())
            onRoad += item->object().name == "Barier(Clone)" ? 1 : 0;
        maxOnRoad = std::max(maxOnRoad, onRoad);
        // A crossing is the frame in which the car's x goes from below the obstacle's to at or
        // past it: with an obstacle at 50, a step from 49.8 to 50.1 counts. next moves on only at
        // a crossing, so obstacles are taken in the order they were placed and none is counted
        // twice.
        while (next < placed.size() && CarX() >= placed[next].at.x && before < placed[next].at.x) {
            ++crossed;
            jumped += car->JumpBehaviour()->injumpAniamtion ? 1 : 0;
            ++next;
        }
    }
    ASSERT_GE(placed.size(), 3u);
    EXPECT_GE(placed[0].time - start, 5.0f);
    for (std::size_t i = 1; i < placed.size(); ++i) {
        // The small slack absorbs rounding in the summed frame times.
        EXPECT_GE(placed[i].time - placed[i - 1].time, 3.0f - 1e-3f) << i;
        // An obstacle at 100 has to be more than 20 units behind the followed car before the next
        // one appears, so the followed x must be above 120.
        EXPECT_GT(placed[i].followedX, placed[i - 1].at.x + 20) << i;
    }
    EXPECT_EQ(maxOnRoad, 1);
    // This is counted apart from the placements, because the last obstacle placed may still lie
    // ahead when the time runs out.
    EXPECT_GE(crossed, 3);
    EXPECT_EQ(jumped, crossed);
    // The jump zones go with their obstacles.
    EXPECT_LE(host::FindComponents<Helper>().size(), 1u);
}

// The level ends with an obstacle ahead: the barrier road goes, and its obstacle and jump
// zone with it, since no one would offer the jump any more.
TEST_F(BarriersTest, TheObstacleAheadGoesWithTheBarrierRoad) {
    BuildBarierRoad({"Driving/Barier"});
    Step(1);
    panel->ShowControlls();
    mode->RoadSart();
    const auto barriers = [] {
        int n = 0;
        for (SpawnItem* item : host::FindComponents<SpawnItem>())
            n += item->object().name == "Barier(Clone)" ? 1 : 0;
        return n;
    };
    // The wait is bounded at 10 s, well over the 5 s that the first obstacle takes. Finding
    // exactly one obstacle and one zone first gives the later empty counts their meaning.
    ASSERT_TRUE(StepUntil([&] { return !placed.empty(); }, Seconds{10}));
    ASSERT_EQ(barriers(), 1);
    ASSERT_EQ(host::FindComponents<Helper>().size(), 1u);
    // The mode and the spawner are components of this one object, so both go together.
    host::Destroy(mode->object());
    Step(2);
    EXPECT_EQ(barriers(), 0);
    EXPECT_TRUE(host::FindComponents<Helper>().empty());
}

TEST_F(BarriersTest, StarsOverObstaclesAndNoJumpZoneOnASpringboard) {
    struct Case {
        const char* obstacle;
        bool zone;
    };
    for (Case c : {Case{"Driving/Barier", true}, Case{"Driving/Springboard", false}}) {
        SCOPED_TRACE(c.obstacle);
        // The fixture's log still holds the previous pass's obstacle, and placed[0] has to be the
        // one of this pass.
        placed.clear();
        lastX = -1e9f;
        BuildBarierRoad({c.obstacle});
        int zones = 0;
        // The callback refers to the local counter, which is one reason the spawner is destroyed
        // before the pass ends.
        spawner->HelperSpawned.Add([&](Helper*) { ++zones; });
        std::vector<Coin*> stars;
        mode->RoadSart();
        mode->RoadSart(); // a second start adds no second set of stars
        // Taken after both starts, so stars that were already in the scene do not count as added
        // by the obstacle.
        std::size_t before = host::FindComponents<Coin>().size();
        // Past the first placement at 5 s but short of a second one, which could come at 8 s at
        // the earliest.
        StepSeconds(5.5f);
        ASSERT_EQ(placed.size(), 1u);
        std::vector<Coin*> now = host::FindComponents<Coin>();
        std::size_t added = now.size() - before;
        EXPECT_EQ(zones, c.zone ? 1 : 0);
        if (c.zone) {
            EXPECT_GE(added, 1u);
            EXPECT_LE(added, 4u);
            for (Coin* coin : now) {
                Vector3 p = coin->transform().position();
                if (std::fabs(p.x - placed[0].at.x) > 1e-3f) continue;
                // Stars over a barrier stand 5 units above it and then at steps of 2, so a star 9
                // above gives k = 2. Any other height gives a fraction and fails.
                float k = (p.y - placed[0].at.y - 5) / 2;
                EXPECT_NEAR(k, std::round(k), 1e-3f);
            }
        } else {
            EXPECT_EQ(added, 10u);
        }
        host::Destroy(spawner->object());
        for (Coin* coin : now)
            host::Destroy(coin->object());
        Step(1);
    }
}

// --- effect zones ---------------------------------------------------------------------------

struct ZoneCase {
    const char* zone;
    // Also selects the checks in the test body by string comparison, so a changed name silently
    // drops its checks.
    const char* name;
};
// Test listings show the case by its words, not its bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectZoneTest : public vroomtest::RoadItemsTest, public ::testing::WithParamInterface<ZoneCase> {
protected:
    // The zone on the road some way ahead of the car.
    SceneObject& PlaceZone(const char* path) {
        // Far enough ahead that the zone appears clear of the car, which then enters it by
        // driving. The height falls back to 0 where there is no road at that x.
        float x = CarX() + 25;
        SceneObject& zone =
            host::Instantiate(*host().assets().LoadTemplate(path), Vector3{x, RoadY(x).value_or(0), 0},
                              host::Quaternion::Identity());
        return zone;
    }
    template <class T> bool Has(SceneObject& zone) { return zone.GetComponent<T>() != nullptr; }
};

TEST_P(EffectZoneTest, EachZoneChangesTheCarAsItShould) {
    BuildItemsScene();
    StepSeconds(1); // up to cruising speed
    SceneObject& zone = PlaceZone(GetParam().zone);
    std::string name = GetParam().name;
    float entered = -1, left = -1, boostEnd = -1;
    // The yardstick for later slowdowns, read once the car has had a second to speed up and before
    // the zone exists.
    float cruise = car->m_speed(), slowest = cruise;
    bool frozeAfterExit = false, frozeBeforeExit = false;
    float xSpeedBefore = 0;
    for (float t = 0; t < 8; t += kFrame) {
        xSpeedBefore = car->GetVelocityVector().x;
        Step(1);
        // effector is held as an effect interface, so a cross-cast to the component side is needed
        // to learn which scene object it sits on. A null effector gives a null result and counts
        // as outside.
        auto* touched = dynamic_cast<host::Component*>(car->effector.get());
        bool in = touched && &touched->object() == &zone;
        if (in && entered < 0) entered = t;
        // Leaving is judged from positions, not from the trigger: with the zone at 40, the car has
        // left once its x is above 46.
        if (entered >= 0 && left < 0 && CarX() - 3 > zone.transform().position().x + 3) left = t;
        slowest = std::min(slowest, car->m_speed());
        if (name == "puddle" && entered >= 0) {
            // The lookup is repeated in the loop because the puddle's component removes itself
            // once it has acted. While it still holds the car, no more than 2 s plus two frames
            // may have passed.
            if (auto* p = zone.GetComponent<PuddleEffect>(); p && p->inEffector()) {
                EXPECT_LE(t - entered, 2.0f + 2 * kFrame);
            }
        }
        if ((name == "speed up" || name == "tramplin") && entered >= 0) {
            bool boosted = car->nitro() && car->superNitro();
            if (t - entered < 2.9f) {
                EXPECT_TRUE(boosted) << t - entered;
            }
            // Keeps the first frame after entry in which the two nitro switches are no longer both
            // on.
            if (!boosted && boostEnd < 0) boostEnd = t;
        }
        // Only frames within the boost are sampled, because boostEnd has been set by now in the
        // frame where the boost stops.
        if (name == "tramplin" && entered >= 0 && boostEnd < 0) {
            if (car->rigidbody()->freezeRotation()) (left >= 0 ? frozeAfterExit : frozeBeforeExit) = true;
        }
        (void)xSpeedBefore;
    }
    // Without an entry the times and speeds gathered above would say nothing about the zone.
    ASSERT_GE(entered, 0) << name;
    if (name == "puddle") {
        EXPECT_LT(slowest, 0.6f * cruise);
        EXPECT_FALSE(Has<PuddleEffect>(zone)); // acts once
        auto* splash = zone.GetComponentInChildren<host::ParticleSystem>();
        ASSERT_TRUE(splash); // the wheels threw water up
        EXPECT_GT(splash->emittedCount(), 0);
    } else if (name == "speed up" || name == "tramplin") {
        ASSERT_GE(boostEnd, 0);
        EXPECT_NEAR(boostEnd - entered, 3.0f, 0.1f);
        EXPECT_FALSE(car->nitro());
        EXPECT_FALSE(Has<SpeedUpEffect>(zone) || Has<TramplinEffect>(zone)); // boosts once
        if (name == "tramplin") {
            EXPECT_TRUE(frozeAfterExit);
            EXPECT_FALSE(car->rigidbody()->freezeRotation());
        }
    } else if (name == "gorka") {
        auto* gorka = zone.GetComponent<GorkaEffect>();
        ASSERT_TRUE(gorka);
        EXPECT_TRUE(gorka->inEffector());
        EXPECT_EQ(gorka->points.size(), 3u);
        EXPECT_NEAR(slowest, cruise, 0.5f); // records the car only
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, EffectZoneTest,
                         ::testing::Values(ZoneCase{"Driving/Puddle", "puddle"},
                                           ZoneCase{"Driving/SpeedUp", "speed up"},
                                           ZoneCase{"Driving/Tramplin", "tramplin"},
                                           ZoneCase{"Driving/Gorka", "gorka"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "speed
                             // up" becomes "speedup".
                             std::string n = info.param.name;
                             std::erase(n, ' ');
                             return n;
                         });

// A second entry into a speed-up zone within its boost restarts the 3 s.
TEST_F(BarriersTest, ASpeedUpReentryRestartsTheBoost) {
    BuildItemsScene();
    SceneObject& o = SceneObject::Create("Boost");
    auto& boost = o.AddComponent<SpeedUpEffect>();
    boost.GetController(*car);
    StepSeconds(2);
    boost.GetController(*car);
    // After this wait 4 s have passed since the first entry but only 2 s since the second. A boost
    // that had not been restarted would have ended at 3 s.
    StepSeconds(2);
    EXPECT_TRUE(car->nitro() && car->superNitro());
    StepSeconds(1.2f);
    EXPECT_FALSE(car->nitro() || car->superNitro());
}

// The springboard's push: one fixed kick in the next physics step, whatever the frame rate,
// forward on a level car, stronger with nitro.
TEST_F(BarriersTest, TheSpringboardPushDoesNotDependOnTheFrameRate) {
    auto kick = [this](float dt, bool nitro) {
        CarBaseController& c = SpawnCar({0, 50, 0});
        Step(1, dt);
        c._update = false; // no motion of its own: only the push moves it
        // With gravity and leftover velocity gone, the velocity measured at the end comes from the
        // board alone.
        c.rigidbody()->SetGravityScale(0);
        c.rigidbody()->SetVelocity({0, 0});
        if (nitro) c.engineControlls->NitroOn();
        SceneObject& o = SceneObject::Create("Board");
        auto& board = o.AddComponent<SpringboardEffect>();
        Step(1, dt);
        board.GetController(c);
        // The wait is given in seconds, so the same amount of physics time passes at any frame
        // length.
        StepSeconds(0.5f, dt);
        host::Vector2 v = c.rigidbody()->velocity();
        host::Destroy(c.object());
        host::Destroy(o);
        Step(1, dt);
        return v;
    };
    host::Vector2 at60 = kick(1.0f / 60, false);
    EXPECT_GT(at60.x, 0.5f);
    EXPECT_NEAR(at60.y, 0, 1e-3f);
    for (float dt : {1.0f / 30, 1.0f / 120, 1.0f / 240}) {
        host::Vector2 v = kick(dt, false);
        EXPECT_NEAR(v.x, at60.x, 1e-3f) << 1 / dt;
    }
    // Nitro scales the push by 5/3: a plain push of 3 becomes 5.
    EXPECT_NEAR(kick(1.0f / 60, true).x, at60.x * 5 / 3, 1e-3f);
}

TEST_F(BarriersTest, ASpringboardsStarsFollowTheRamp) {
    SceneObject& o = SceneObject::Create("Board");
    auto& board = o.AddComponent<SpringboardEffect>();
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    a.transform().SetPosition({0, 0, 0});
    b.transform().SetPosition({2, 1, 0});
    board.points = {a.transform(), b.transform()};
    // The ramp vector is (2, 1). The first star sits three of these along, at (6, 3), and the
    // tenth nine further in x, at 24. Its height is 9.3, which is 2.7 below the straight line.
    std::vector<Vector3> points = board.GetPoints(10);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_FLOAT_EQ(points[0].x, 6);
    EXPECT_FLOAT_EQ(points[0].y, 3);
    EXPECT_FLOAT_EQ(points[9].x, 6 + 18);
    EXPECT_FLOAT_EQ(points[9].y, 3 + 9 - 2.7f);
}

// The buoyancy zone lifts a body that stays in the water toward the water line.
TEST_F(BarriersTest, WaterLiftsABodyTowardItsLine) {
    SceneObject& water = host::Instantiate(*host().assets().LoadTemplate("Driving/Water"), Vector3{0, 0, 0},
                                           host::Quaternion::Identity());
    water.GetComponent<WaterEffector>()->force = 20;
    SceneObject& ball = SceneObject::Create("Ball");
    ball.transform().SetPosition({0, -0.2f, 0});
    auto& body = ball.AddComponent<host::Body>();
    // Without gravity, and with the ball starting at rest below the water's origin, any upward
    // speed comes from the zone.
    body.SetGravityScale(0);
    ball.AddComponent<host::CircleCollider>().radius = 0.5f;
    StepSeconds(0.3f);
    EXPECT_GT(body.velocity().y, 0.1f);
}

} // namespace
