// The fire game's shipped content: the truck with its seats, firemen, figures and tools, the
// burning houses the road places, and scene 3 with the close-up's stage, tool panel and back
// button, its bar and its call mission.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/fire/FireContent.h"
#include "driving/controls/ControllButton.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireCall.h"
#include "missions/fire/FireControlls.h"
#include "missions/fire/FireScenery.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "tests/missions/VehicleGameFixture.h"
#include "tests/support/VehicleRoadFixture.h"

using host::SceneObject;
using host::Transform;

namespace {

class FireContentTest : public missiontest::VehicleGameTest {
protected:
    ::CarController& Truck() {
        SceneObject* t = host::assets().LoadTemplate(content::fire::Spec().CarTemplate());
        EXPECT_TRUE(t);
        auto* truck = t ? t->GetComponent<::CarController>() : nullptr;
        EXPECT_TRUE(truck);
        return *truck;
    }
};

int Order(const Transform& t) {
    auto* r = t.object().GetComponent<host::SpriteRenderer>();
    return r ? r->sortingOrder : -1000;
}

TEST_F(FireContentTest, TheTruckHasThreeSeatsAFiremanForEachAndTheCloseUpsFiguresAndTools) {
    ::CarController& truck = Truck();

    // Seats taken "2", "1", "0" in child order, all empty at the start.
    Transform* seats = truck.friendsTransform.get();
    ASSERT_TRUE(seats);
    ASSERT_EQ(seats->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seats->GetChild(i)->object().name, std::to_string(2 - i));
        EXPECT_FALSE(seats->GetChild(i)->object().activeSelf());
    }

    // One fireman template a seat, each with the boarding and fire-fighting animations.
    ASSERT_EQ(truck.friend_.size(), 3u);
    std::vector<std::string> firemen;
    for (const auto& ref : truck.friend_) {
        ASSERT_TRUE(ref);
        SceneObject& fireman = ref->object();
        SCOPED_TRACE(fireman.name);
        firemen.push_back(fireman.name);
        auto* skeleton = fireman.GetComponent<host::Skeleton>();
        ASSERT_TRUE(skeleton);
        for (const char* a : {"driving normal", "Firefighting 1", "Firefighting going backward",
                              "Firefighting going forward"})
            EXPECT_TRUE(skeleton->FindAnimation(a)) << a;
        auto* figure = fireman.GetComponent<Firemen>();
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->skeleton.get(), skeleton);
    }
    EXPECT_EQ(std::set<std::string>(firemen.begin(), firemen.end()).size(), 3u);

    // The close-up's figures: the giraffe, then one named like each fireman; a shadow drawn
    // below each and a hand for the tool.
    std::vector<std::string> figures;
    for (const auto& ref : truck.charecters) {
        ASSERT_TRUE(ref);
        SCOPED_TRACE(ref->object().name);
        figures.push_back(ref->object().name);
        ASSERT_GT(ref->childCount(), 0);
        EXPECT_LT(Order(*ref->GetChild(0)), Order(*ref));
        EXPECT_GT(Order(*ref->GetChild(0)), -1000);
        EXPECT_TRUE(ref->FindChild("Hand"));
    }
    std::vector<std::string> want{"Giraff"};
    want.insert(want.end(), firemen.begin(), firemen.end());
    EXPECT_EQ(figures, want);

    // Both tools spray through an emitter the close-up starts and aims.
    for (Transform* tool : {truck.fireSlangPrefab.get(), truck.fireSprayPrefab.get()}) {
        ASSERT_TRUE(tool);
        SCOPED_TRACE(tool->object().name);
        EXPECT_TRUE(tool->object().GetComponent<host::SpriteRenderer>());
        auto* spray = tool->object().GetComponentInChildren<host::ParticleSystem>(true);
        ASSERT_TRUE(spray);
        EXPECT_TRUE(spray->loop);
        EXPECT_FALSE(spray->playOnStart);
        EXPECT_FLOAT_EQ(spray->startSpeed, 1);
    }
    ASSERT_TRUE(truck.prefabShine);
    EXPECT_TRUE(truck.prefabShine->object().GetComponent<host::SpriteRenderer>());

    // The emergency light is "Mig", its light its first child, off at the start.
    SceneObject* mig = truck.flasher();
    ASSERT_TRUE(mig);
    EXPECT_EQ(mig->name, "Mig");
    ASSERT_GT(mig->transform().childCount(), 0);
    EXPECT_FALSE(mig->transform().GetChild(0)->object().activeSelf());

    ASSERT_TRUE(truck.fireSounds.homeFire);
    ASSERT_TRUE(truck.fireSounds.extinguisher);
    EXPECT_EQ(truck.fireSounds.homeFire->name, "homeFire");
    EXPECT_EQ(truck.fireSounds.extinguisher->name, "extinguisher");
    EXPECT_GT(truck.fireSounds.homeFire->length, 0.5f);
    EXPECT_GT(truck.fireSounds.extinguisher->length, 0.5f);
}

// The close-up copies a house 12 units tall, puts out what has a renderer and ends when one
// child is left; the flames are sized so a fire takes a few seconds.
TEST_F(FireContentTest, EveryBurningHouseHasFlamesToPutOutAndOneChildLeftOnceTheyAreOut) {
    const auto names = content::fire::Spec().CharecterNames();
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SceneObject* house = host::assets().LoadTemplate("Chaercters/Fire/" + name);
        ASSERT_TRUE(house);
        auto* picture = house->GetComponent<host::SpriteRenderer>();
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->sprite);
        EXPECT_TRUE(picture->sprite->texture);
        auto* trigger = house->GetComponent<host::BoxCollider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_TRUE(house->GetComponent<FireSetting>());

        const float copyScale = 12 / picture->sprite->size.y;
        Transform& root = house->transform();
        ASSERT_GE(root.childCount(), 2); // the sparkles' two spots
        int unlit = 0;
        for (int i = 0; i < root.childCount(); ++i) {
            SceneObject& child = root.GetChild(i)->object();
            SCOPED_TRACE(child.name);
            auto* flame = child.GetComponent<host::SpriteRenderer>();
            if (!flame) {
                ++unlit;
                continue;
            }
            EXPECT_FALSE(child.GetComponent<host::Collider>()); // the close-up adds the hit box
            EXPECT_GT(flame->sortingOrder, picture->sortingOrder);
            auto* skeleton = child.GetComponent<host::Skeleton>();
            ASSERT_TRUE(skeleton);
            for (int k = 0; k < 5; ++k)
                EXPECT_TRUE(skeleton->FindAnimation("Fire " + std::to_string(k)));
            const float area = flame->sprite->size.x * flame->sprite->size.y * copyScale * copyScale;
            EXPECT_GT(area, 2.0f);
            EXPECT_LT(area, 6.0f);
        }
        EXPECT_EQ(unlit, 1);
        EXPECT_GE(root.childCount() - unlit, 1);
    }
}

TEST_F(FireContentTest, SceneThreeOpensWithTheCloseUpReadyAndHidden) {
    Open(3);
    Step(5);
    EXPECT_FALSE(host::FindComponents<::CarController>(true).empty());
    EXPECT_FALSE(Logged("template not found"));
    auto* panel = host::FindComponent<FireControlls>();
    ASSERT_TRUE(panel);

    // The stage: hidden under the root the close-up moves, with the house's spot and at least
    // a figure spot for the giraffe and each fireman.
    Transform* home = panel->home.get();
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->object().activeSelf());
    ASSERT_TRUE(home->parent());
    EXPECT_FALSE(home->parent()->parent());
    Transform* point = home->FindChild("HomePoint");
    ASSERT_TRUE(point);
    EXPECT_GE(point->childCount(), 1 + int(Truck().friend_.size()));

    // The tool panel: the hose and the extinguisher, both wired.
    Transform* tools = panel->homeUI.get();
    ASSERT_TRUE(tools);
    EXPECT_FALSE(tools->object().activeSelf());
    ASSERT_GE(tools->childCount(), 2);
    EXPECT_EQ(tools->GetChild(0)->object().name, "Hose");
    EXPECT_EQ(tools->GetChild(1)->object().name, "Extinguisher");
    for (int k = 0; k < 2; ++k) {
        auto* button = tools->GetChild(k)->object().GetComponent<host::Button>();
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->onClick.Empty());
    }

    // The back button waits hidden on a root canvas of its own.
    host::RectTransform* back = panel->fireBackButton.get();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->object().activeSelf());
    auto* backButton = back->object().GetComponent<host::Button>();
    ASSERT_TRUE(backButton);
    EXPECT_FALSE(backButton->onClick.Empty());
    Transform* canvas = back->transform().parent();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->object().GetComponent<host::Canvas>());
    EXPECT_FALSE(canvas->parent());

    // A call mission's work presses the first Action button: the house.
    ASSERT_TRUE(panel->controlButtonsController);
    ControllButton* action = panel->controlButtonsController->GetButton(ControllButtonType::Action);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->object().name, "House");

    // The background houses in road order, and the location dropped behind them.
    auto* scenery = host::FindComponent<FireGameControll>();
    ASSERT_TRUE(scenery);
    ASSERT_EQ(scenery->homes.size(), 3u);
    for (std::size_t i = 1; i < scenery->homes.size(); ++i)
        EXPECT_LT(scenery->homes[i - 1]->position().x, scenery->homes[i]->position().x);
    ASSERT_EQ(scenery->locations.size(), 1u);
    EXPECT_EQ(scenery->locations[0].get(), &host::assets().LoadTemplate("Fire/Location")->transform());
}

// The route's first mode: a call whose distance mission, barrier road and gift are all there.
TEST_F(FireContentTest, TheFireCallModeHasItsMissionBarrierRoadAndGift) {
    SceneObject* mode = host::assets().LoadTemplate("Modules/FireCall");
    ASSERT_TRUE(mode);
    auto* call = mode->GetComponentInChildren<FireCall>(true);
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->mission);
    EXPECT_TRUE(call->barier);
    EXPECT_TRUE(call->finish);
    EXPECT_EQ(call->continueMission, RoadItemType::None);
    EXPECT_EQ(call->completeMission, RoadItemType::charecter);
}

} // namespace

namespace {

// A burning house the road places stands on the road, not half sunk into it; the close-up's
// copy of it stays where it is put.
class FireRoadHouseTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::Install(host());
    }
};

TEST_F(FireRoadHouseTest, APlacedHouseStandsOnTheRoadAndItsCopyStaysPut) {
    BuildRoad(content::fire::Spec());
    host::Transform* house = nullptr;
    road->AddCharecter(10, nullptr, [] {});
    ASSERT_TRUE(StepUntil([&] {
        for (auto* setting : host::FindComponents<FireSetting>())
            if (!setting->object().IsTemplate()) house = &setting->transform();
        return house != nullptr;
    }));
    Step(2);
    const float x = house->position().x;
    const std::optional<float> ground = RoadY(x);
    ASSERT_TRUE(ground);
    const float bottom = house->object().GetComponent<host::SpriteRenderer>()->bounds().min().y;
    EXPECT_GT(bottom, *ground - 0.1f);
    EXPECT_LT(bottom, *ground + 1.5f);

    const host::Vector3 at{x + 40, 50, 0};
    SceneObject& copy = host::Instantiate(house->object(), at, host::Quaternion::Identity());
    Step(3);
    EXPECT_FLOAT_EQ(copy.transform().position().y, at.y);
}

} // namespace
