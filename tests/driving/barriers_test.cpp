#include <gtest/gtest.h>

#include <cmath>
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

class BarriersTest : public vroomtest::RoadItemsTest {
protected:
    // A barrier road of the given obstacle templates, with the jump zone and the stars.
    BarierRoadMode& BuildBarierRoad(std::vector<const char*> templates) {
        if (!road) BuildItemsScene();
        SceneObject& o = SceneObject::Create("BarierRoad");
        spawner = &o.AddComponent<BarierSpawner>();
        spawner->indefeniteController = road;
        for (const char* t : templates) spawner->bariers.emplace_back(Template<SpawnItem>(t));
        mode = &o.AddComponent<BarierRoadMode>();
        mode->barierSpawner = spawner;
        mode->helper = Template<Helper>("Driving/JumpZone");
        mode->coinSpawner = coins;
        mode->controllProvider = static_cast<IControllProvider*>(panel);
        spawner->barierSpawned.Add([this](SpawnItem* item) {
            placed.push_back({host::Time::time(), item->transform().position(), road->Car()->position().x,
                              lastX});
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
    for (float t = 0; t < 40; t += kFrame) {
        // The player presses the jump button whenever it shows.
        ControllButton* jump = Button(ControllButtonType::Jump);
        if (jump && jump->object().activeInHierarchy() && !car->JumpBehaviour()->injumpAniamtion) panel->Jump();
        float before = CarX();
        Step(1);
        int onRoad = 0;
        for (SpawnItem* item : host::FindComponents<SpawnItem>())
            onRoad += item->GetComponent<Coin>() || item->object().IsTemplate() ? 0 : 1;
        maxOnRoad = std::max(maxOnRoad, onRoad);
        while (next < placed.size() && CarX() >= placed[next].at.x && before < placed[next].at.x) {
            ++crossed;
            jumped += car->JumpBehaviour()->injumpAniamtion ? 1 : 0;
            ++next;
        }
    }
    ASSERT_GE(placed.size(), 3u);
    EXPECT_GE(placed[0].time - start, 5.0f);
    for (std::size_t i = 1; i < placed.size(); ++i) {
        EXPECT_GE(placed[i].time - placed[i - 1].time, 3.0f - 1e-3f) << i;
        EXPECT_GT(placed[i].followedX, placed[i - 1].at.x + 20) << i;
    }
    EXPECT_EQ(maxOnRoad, 1);
    EXPECT_GE(crossed, 3);
    EXPECT_EQ(jumped, crossed);
    // The jump zones go with their obstacles.
    EXPECT_LE(host::FindComponents<Helper>().size(), 1u);
}

TEST_F(BarriersTest, StarsOverObstaclesAndNoJumpZoneOnASpringboard) {
    struct Case {
        const char* obstacle;
        bool zone;
    };
    for (Case c : {Case{"Driving/Barier", true}, Case{"Driving/Springboard", false}}) {
        SCOPED_TRACE(c.obstacle);
        placed.clear();
        lastX = -1e9f;
        BuildBarierRoad({c.obstacle});
        int zones = 0;
        spawner->HelperSpawned.Add([&](Helper*) { ++zones; });
        std::vector<Coin*> stars;
        mode->RoadSart();
        mode->RoadSart(); // a second start adds no second set of stars
        std::size_t before = host::FindComponents<Coin>().size();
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
                float k = (p.y - placed[0].at.y - 5) / 2;
                EXPECT_NEAR(k, std::round(k), 1e-3f);
            }
        } else {
            EXPECT_EQ(added, 10u);
        }
        host::Destroy(spawner->object());
        for (Coin* coin : now) host::Destroy(coin->object());
        Step(1);
    }
}

} // namespace
