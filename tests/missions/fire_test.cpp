// The fire engine: firemen called onto its seats, the burning house it stops at, its panel,
// and the fire scene's scenery.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "missions/fire/CarController.h"
#include "missions/fire/FireScenery.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using host::Ref;
using host::SceneObject;
using host::Transform;

namespace {

// --- scenery ------------------------------------------------------------------------------

class FireSceneryTest : public vroomtest::HostTest {
protected:
    // A bare truck standing at x 0 (its parts not ticked): only its nitro matters here.
    CarController& Truck() {
        auto& truck = SceneObject::Create("Truck").AddComponent<CarController>();
        truck._update = false;
        return truck;
    }
    Transform& At(const std::string& name, float x, float y = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({x, y, 0});
        return o.transform();
    }
    int Count(const std::string& name) {
        int n = 0;
        host::Host::Current().ForEachObject(
            [&](SceneObject& o) {
                n += o.name == name;
                return false;
            },
            true);
        return n;
    }
};

TEST_F(FireSceneryTest, FireSettingGivesEachAnimatedChildABurningAnimationAtAThirdOfTheSpeed) {
    SceneObject& house = SceneObject::Create("House");
    house.SetActive(false);
    for (int i = 0; i < 4; ++i) {
        SceneObject& flame = SceneObject::Create("Flame");
        flame.transform().SetParent(&house.transform());
        flame.AddComponent<host::Skeleton>();
    }
    SceneObject::Create("Smoke").transform().SetParent(&house.transform());
    house.AddComponent<FireSetting>();
    std::set<std::string> drawn;
    for (int run = 0; run < 10; ++run) {
        SceneObject& copy = host::Instantiate(house);
        copy.SetActive(true);
        auto& fires = copy.GetComponent<FireSetting>()->fires;
        ASSERT_EQ(fires.size(), 4u); // the smoke has no skeleton
        for (int i = 0; i < 4; ++i) {
            auto* skeleton = copy.transform().GetChild(i)->object().GetComponent<host::Skeleton>();
            EXPECT_EQ(skeleton->animationName(), fires[std::size_t(i)]);
            EXPECT_FLOAT_EQ(skeleton->timeScale, 0.3f);
            drawn.insert(fires[std::size_t(i)]);
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Fire 0", "Fire 1", "Fire 2", "Fire 3", "Fire 4"}));
}

TEST_F(FireSceneryTest, FiremenWalkForwardAndBackAndStandIdle) {
    SceneObject& o = SceneObject::Create("Fireman");
    auto& skeleton = o.AddComponent<host::Skeleton>();
    auto& firemen = o.AddComponent<Firemen>();
    firemen.skeleton = skeleton;
    EXPECT_EQ(firemen.animations,
              (std::map<std::string, std::string>{{"idle", "Firefighting 1"},
                                                  {"forword", "Firefighting going backward"},
                                                  {"back", "Firefighting going forward"}}));
    firemen.Move({-1, 0, 0});
    EXPECT_EQ(skeleton.animationName(), "Firefighting going forward");
    EXPECT_TRUE(skeleton.loop);
    firemen.Move({1, 0, 0});
    EXPECT_EQ(skeleton.animationName(), "Firefighting going backward");
    firemen.Stop();
    EXPECT_EQ(skeleton.animationName(), "Firefighting 1");
}

TEST_F(FireSceneryTest, ASingleHouseNeverDropsOrPlacesAnything) {
    CarController& truck = Truck();
    auto& control = SceneObject::Create("FireGameControll").AddComponent<FireGameControll>();
    control.car = truck;
    control.homes = {&At("Home", 5)};
    control.locations = {&At("Location", -100, -2)};
    Step(1);
    truck.engineControlls->NitroOn();
    StepSeconds(5);
    EXPECT_EQ(control.homes.size(), 1u);
    EXPECT_EQ(Count("Location(Clone)"), 0);
}

TEST_F(FireSceneryTest, AHouseCloseAheadIsDroppedAndNitroPlacesALocationThenCountsDown) {
    CarController& truck = Truck();
    auto& control = SceneObject::Create("FireGameControll").AddComponent<FireGameControll>();
    control.car = truck;
    Transform& near = At("Home", 24);
    Transform& last = At("Home", 300);
    control.homes = {&near, &At("Home", 100), &last};
    control.locations = {&At("Location", -100, -2)};
    Step(1);
    ASSERT_EQ(control.homes.size(), 2u);
    EXPECT_TRUE(control.fullTimenulling);
    EXPECT_NE(control.homes.front().get(), &near);

    // Without nitro nothing is counted.
    control.fullTimenulling = false;
    control.fullTime = 0;
    StepSeconds(4);
    EXPECT_EQ(Count("Location(Clone)"), 0);

    truck.engineControlls->NitroOn();
    StepSeconds(3);
    ASSERT_EQ(Count("Location(Clone)"), 1);
    SceneObject* placed = host::FindObject("Location(Clone)");
    ASSERT_TRUE(placed);
    EXPECT_FLOAT_EQ(placed->transform().position().x, 300 - 8);
    EXPECT_FLOAT_EQ(placed->transform().position().y, -2);
    // Past 3 s of counting, the count runs back down before nitro counts again.
    StepSeconds(5);
    EXPECT_EQ(Count("Location(Clone)"), 1);
    StepSeconds(1.5f);
    EXPECT_EQ(Count("Location(Clone)"), 2);
    EXPECT_EQ(control.homes.size(), 2u);
}

} // namespace
