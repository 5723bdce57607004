/*
 * Builds the truck, the panel's stage, a house and the close-up through the fixture, and checks
 * the names, child counts and components found on them. A single test runs in sequence: the truck
 * drives for two seconds first, then its seats, templates and prefabs are read, then the house and
 * close-up are made. Last, the tool panel is shown by hand so that presses can be counted.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "tests/missions/FireFixture.h"

namespace missiontest {
namespace {

// The shared fire fixture stands as the fire work expects it, and the truck drives on its road.
TEST_F(FireTest, TheFixtureTruckDrivesWithItsSeatsTemplatesAndHiddenCloseUpParts) {
    CarController& t = MakeTruck();
    ASSERT_EQ(truck, &t);
    EXPECT_TRUE(t.motor());
    float startX = t.transform().position().x;
    StepSeconds(2);
    EXPECT_GT(t.transform().position().x, startX + 1);
    // The road height comes as an optional, so it is asserted before being dereferenced below.
    auto groundY = RoadY(t.transform().position().x);
    ASSERT_TRUE(groundY);
    EXPECT_NEAR(t.transform().position().y, *groundY, 1.5f);

    ASSERT_TRUE(t.friendsTransform);
    ASSERT_EQ(t.friendsTransform->childCount(), 3);
    // Seats are stored in descending order: child 0 is "2", child 1 is "1", child 2 is "0".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.friendsTransform->GetChild(i)->object().name, std::to_string(2 - i));
    ASSERT_EQ(t.friend_.size(), 3u);
    EXPECT_TRUE(t.friend_[0]->object().GetComponent<host::Skeleton>()->FindAnimation("driving normal"));
    ASSERT_EQ(t.charecters.size(), 2u);
    EXPECT_EQ(t.charecters[0]->object().name, "Giraff");
    EXPECT_TRUE(t.charecters[1]->FindChild("Hand"));
    EXPECT_TRUE(t.fireSlangPrefab->object().GetComponentInChildren<host::ParticleSystem>(true));
    EXPECT_TRUE(t.fireSprayPrefab->object().GetComponentInChildren<host::ParticleSystem>(true));
    ASSERT_TRUE(t.flasher());
    EXPECT_EQ(t.flasher()->name, "Mig");

    EXPECT_FALSE(stage.home->object().activeInHierarchy());
    EXPECT_FALSE(stage.toolPanel->object().activeInHierarchy());
    EXPECT_FALSE(stage.backButton->object().activeInHierarchy());
    EXPECT_EQ(stage.homePoint->childCount(), 4);
    EXPECT_EQ(panel->home.get(), stage.home);

    // Two flames plus the smoke make three children; the smoke comes last and has no sprite.
    host::Transform& house = MakeHouse(2, {20, 0, 0});
    ASSERT_EQ(house.childCount(), 3);
    EXPECT_TRUE(house.GetChild(0)->object().GetComponent<host::SpriteRenderer>());
    EXPECT_FALSE(house.GetChild(2)->object().GetComponent<host::SpriteRenderer>());
    EXPECT_EQ(house.GetChild(2)->object().name, "Smoke");
    EXPECT_TRUE(house.object().GetComponent<FireSetting>());
    EXPECT_TRUE(MakeCloseUp());

    // The tool buttons take a finger once the close-up shows them.
    stage.toolPanel->object().SetActive(true);
    int pressed[2] = {0, 0};
    // Each handler copies k to keep its own index, while both share the pressed array by
    // reference.
    for (int k = 0; k < 2; ++k)
        stage.toolPanel->GetChild(k)->object().GetComponent<host::Button>()->onClick.Add(
            [&pressed, k] { ++pressed[k]; });
    PressToolButton(1);
    EXPECT_EQ(pressed[0], 0);
    EXPECT_EQ(pressed[1], 1);
    PressToolButton(0);
    EXPECT_EQ(pressed[0], 1);
}

} // namespace
} // namespace missiontest
