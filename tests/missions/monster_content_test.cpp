// The monster truck game's shipped content: the two trucks with their driver, colours, ground
// ray and motorised wheels; scene 9 with both trucks under "Cars", its mountain road, its map
// and its panel; and the mountains driven over by a shipped truck.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/monster/MonsterContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/controls/ControllButton.h"
#include "driving/road/IndefeniteController.h"
#include "driving/road/RoadPrefab.h"
#include "driving/scene/SceneController.h"
#include "kit/utility/TransformUtility.h"
#include "missions/monster/MinsterCarChange.h"
#include "missions/monster/MonsterTruck.h"
#include "missions/monster/MonsterTruckControlls.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "progression/MapController.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/DurtController.h"

using host::SceneObject;
using host::Transform;

namespace {

const char* const kTrucks[] = {"MonsterTruck/Car", "MonsterTruck/Car 2"};
const char* const kMountains[] = {"MonsterTruck/Mountain 0", "MonsterTruck/Mountain 1"};

class MonsterContentTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
    }

    // Scene 9 as the menu opens it, its puzzle solved before, the driven truck shown.
    void Open() {
        host().scenes().Register(9, "Monster Truck",
                                 [](host::Scene&) { content::BuildVehicleScene(content::monster::Spec()); });
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(9), 1);
        host().scenes().Load(9);
        Step();
        ASSERT_TRUE(StepUntil([this] { return Driven() && Driven()->object().activeSelf(); }));
    }

    static MonsterTruck& Template(const char* path) {
        SceneObject* t = host::assets().LoadTemplate(path);
        EXPECT_TRUE(t) << path;
        auto* truck = t ? t->GetComponent<MonsterTruck>() : nullptr;
        EXPECT_TRUE(truck) << path;
        return *truck;
    }
    static MonsterTruck* Driven() {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? dynamic_cast<MonsterTruck*>(runner->carController()) : nullptr;
    }
    static IndefeniteController& Road() { return *host::FindComponent<IndefeniteController>(); }
    static MinsterCarChange& Panel() { return *host::FindComponent<MinsterCarChange>(); }
    static Transform* Face(const char* name) {
        return Panel().controlButtonsController->transform().FindChild(name);
    }
};

TEST_F(MonsterContentTest, EachTruckHasItsBodyColoursDriverGroundRayMotorsLightAndDirt) {
    std::set<std::string> pictures;
    for (const char* path : kTrucks) {
        SCOPED_TRACE(path);
        MonsterTruck& truck = Template(path);
        Transform& root = truck.transform();

        // The colour shows on "Body": its picture is the fake body, in three pictures.
        ASSERT_TRUE(truck.body());
        EXPECT_EQ(truck.body()->object().name, "Body");
        ASSERT_TRUE(truck.fakeBody);
        EXPECT_EQ(truck.fakeBody.get(), truck.body()->object().GetComponent<host::SpriteRenderer>());
        EXPECT_TRUE(truck.setSprite);
        ASSERT_EQ(truck.bodyColors.size(), 3u);
        EXPECT_EQ(truck.bodyColors[0]->name, truck.fakeBody->sprite->name);
        for (const host::Sprite& s : truck.bodyColors) {
            ASSERT_TRUE(s);
            EXPECT_EQ(s->size, truck.fakeBody->sprite->size) << s->name;
            EXPECT_TRUE(pictures.insert(s->name).second) << s->name << " is on both trucks";
        }

        // The driver has every animation the truck plays, at its length.
        ASSERT_TRUE(truck.charecter);
        EXPECT_TRUE(truck.charecter->transform().IsChildOf(*truck.body()));
        const std::pair<const char*, float> animations[] = {{"Idle 1", 1.2f},
                                                            {"Idle 2", 0.6f},
                                                            {"Idle 4", 1.6f},
                                                            {"jumping_01", 0.5f},
                                                            {"landing _01", 0.4f}};
        for (auto [name, length] : animations) {
            const host::SkeletonAnimation* a = truck.charecter->FindAnimation(name);
            ASSERT_TRUE(a) << name;
            EXPECT_FLOAT_EQ(a->duration, length) << name;
        }

        // The ground ray starts outside the truck's colliders: under the box, between the
        // wheels, and reaches the road the wheels stand on (the origin) within its 1.3.
        ASSERT_TRUE(truck.rayPoint);
        host::Vector3 ray = truck.rayPoint->localPosition();
        auto* box = root.object().GetComponent<host::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_LT(ray.y, box->offset.y - box->size.y / 2);
        EXPECT_GT(ray.y, 0);
        EXPECT_LT(ray.y, 1.3f);

        // Two wheels on joints, both driven, the truck lifted on them.
        ASSERT_EQ(truck.phisicsWheels().size(), 2u);
        EXPECT_EQ(truck.wheelsActiveMonor, (std::vector<bool>{true, true}));
        ASSERT_EQ(truck.particle.size(), 2u);
        for (const auto& joint : truck.phisicsWheels()) {
            ASSERT_TRUE(joint);
            host::Vector3 at = joint->transform().localPosition();
            auto* circle = joint->object().GetComponent<host::CircleCollider>();
            ASSERT_TRUE(circle);
            float radius = circle->radius * joint->transform().localScale().x;
            EXPECT_GT(radius, 1.0f);                    // giant wheels
            EXPECT_NEAR(at.y - radius, 0, 0.05f);       // feet on the origin
            EXPECT_GT(std::fabs(at.x - ray.x), radius); // the ray passes between them
            EXPECT_LT(at.y + radius, box->offset.y + box->size.y / 2);
        }
        auto* body = root.object().GetComponent<host::Body>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->mass(), 12);

        EXPECT_TRUE(TransformUtility::Find("Light", &root)) << "the head light";
        auto* dirt = truck.body()->object().GetComponent<DurtController>();
        ASSERT_TRUE(dirt);
        EXPECT_TRUE(host::assets().HasTemplate("DurtReferences/" + dirt->referenceSpriteName))
            << dirt->referenceSpriteName;
    }
}

TEST_F(MonsterContentTest, SceneNineOpensWithTwoTrucksOneDrivenOnAMountainRoadAndItsOwnMap) {
    Open();
    EXPECT_FALSE(Logged("template not found"));
    auto* setup = host::FindComponent<MonsterTruckControlls>();
    ASSERT_TRUE(setup);
    Transform* cars = setup->transform().FindChild("Cars");
    ASSERT_TRUE(cars);
    ASSERT_EQ(cars->childCount(), 2);
    int shown = 0;
    for (int i = 0; i < 2; ++i) {
        SceneObject& car = cars->GetChild(i)->object();
        EXPECT_EQ(car.name, "Monster " + std::to_string(i));
        EXPECT_TRUE(car.GetComponent<MonsterTruck>());
        shown += car.activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    // The purple truck drives first, and the camera follows it.
    MonsterTruck* driven = Driven();
    EXPECT_EQ(&driven->object(), &cars->GetChild(1)->object());
    EXPECT_EQ(driven->fakeBody->sprite->name, Template(kTrucks[0]).fakeBody->sprite->name);
    EXPECT_EQ(Panel().cameraFollow->mainTarget.get(), &driven->transform());

    // The road's special sections are the two mountains, in index order, and no station.
    std::vector<const Transform*> sections;
    for (const auto& item : Road().prefabs)
        if (item.type == RoadItemType::roadPlace) sections.push_back(item.transform.get());
    ASSERT_EQ(sections.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(sections[std::size_t(i)], &host::assets().LoadTemplate(kMountains[i])->transform());

    // The levels follow the monster truck's own map, which shows the truck.
    SceneObject* map = host::assets().LoadTemplate("Map/MonsterTruck");
    ASSERT_TRUE(map);
    auto* controller = map->GetComponent<MapController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->carIcon);
    EXPECT_EQ(controller->carIcon->name, Template(kTrucks[0]).bodyColors[0]->name);
}

TEST_F(MonsterContentTest, ThePanelHasItsNitroRefillShadowSwapFacesAndNoGarageButton) {
    Open();
    MinsterCarChange& panel = Panel();
    EXPECT_EQ(panel.cameraFollow.get(), host::FindComponent<CameraFollowController>());

    // The nitro push: its button, its refill along the face and the shadow drawn under it.
    Transform* nitro = Face("Nitro");
    ASSERT_TRUE(nitro);
    EXPECT_EQ(panel.nitrobutton.get(), nitro->object().GetComponent<host::Button>());
    EXPECT_EQ(panel.starPanel.get(), nitro->object().GetComponent<host::RectTransform>());
    ASSERT_TRUE(panel.button);
    EXPECT_EQ(panel.button->transform().parent(), nitro);
    EXPECT_FALSE(panel.button->raycastTarget); // presses go to the face
    ASSERT_TRUE(panel.nitroShadow);
    EXPECT_EQ(panel.nitroShadow->transform().parent(), nitro->parent());
    EXPECT_LT(panel.nitroShadow->transform().GetSiblingIndex(), nitro->GetSiblingIndex());
    // The refill sits inside the face's lower part.
    host::Vector3 face[4], refill[4];
    panel.starPanel->GetWorldCorners(face);
    panel.button->object().GetComponent<host::RectTransform>()->GetWorldCorners(refill);
    EXPECT_GT(refill[0].y, face[0].y);
    EXPECT_LT(refill[1].y, (face[0].y + face[1].y) / 2);
    EXPECT_GT(refill[0].x, face[0].x);
    EXPECT_LT(refill[2].x, face[2].x);

    // The swap button shows the incoming truck: two faces, the jeep's first.
    Transform* swap = Face("Swap");
    ASSERT_TRUE(swap);
    EXPECT_EQ(panel.carChangeButton.get(), swap->object().GetComponent<host::Button>());
    ASSERT_EQ(panel.buttons.size(), 2u);
    ASSERT_TRUE(panel.buttons[0] && panel.buttons[1]);
    EXPECT_NE(panel.buttons[0]->texture, panel.buttons[1]->texture);
    EXPECT_EQ(swap->object().GetComponent<host::Image>()->sprite, panel.buttons[0]);

    // Every face of the bar is shown with its icon and acts; there is no garage to tune in.
    struct Row {
        const char* name;
        ControllButtonType type;
    };
    const Row rows[] = {{"Nitro", ControllButtonType::Action},  {"Swap", ControllButtonType::Help},
                        {"Colour", ControllButtonType::Action}, {"Mountains", ControllButtonType::Action},
                        {"Wash", ControllButtonType::Wash},     {"Night", ControllButtonType::Night}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Transform* f = Face(row.name);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->object().activeSelf());
        auto* button = f->object().GetComponent<ControllButton>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->controllButtonType, row.type);
        auto* hold = f->object().GetComponent<host::EventTrigger>();
        EXPECT_TRUE(!button->ClickButton()->onClick.Empty() || (hold && !hold->pointerDown.Empty()));
        if (row.type != ControllButtonType::Help) {
            EXPECT_TRUE(f->FindChild("Icon"));
        }
    }
    auto* speed = Face("Speed")->object().GetComponent<host::EventTrigger>();
    ASSERT_TRUE(speed); // the nitro hold
    EXPECT_FALSE(speed->pointerDown.Empty());
    EXPECT_FALSE(speed->pointerUp.Empty());
    EXPECT_FALSE(panel.controlButtonsController->GetButton(ControllButtonType::Tuning));
}

// The shipped truck finds the road under its ground ray; both mountains are laid in turn as
// the road's next pieces, and the truck, at its own motor speeds, climbs over both and stays
// upright on its wheels.
TEST_F(MonsterContentTest, TheShippedTruckFindsTheRoadUnderItAndClimbsOverBothMountainsUpright) {
    Open();
    MonsterTruck& truck = *Driven();
    // Standing on its wheels, the driver's ground ray from under the truck meets the road.
    StepSeconds(1);
    host::RaycastHit ground =
        host::Physics::Raycast(truck.rayPoint->position(), -truck.transform().up(), 1.3f);
    ASSERT_TRUE(ground.collider);
    EXPECT_EQ(ground.collider->object().layer, host::Layers::NameToLayer("Road"));

    truck.config = CarConfig(200, 500);
    truck.NitroDown();
    // Each is laid when the road next needs a piece.
    std::vector<RoadPrefab*> mountains;
    auto laid = [&] {
        mountains.clear();
        for (RoadPrefab* piece : host::FindComponents<RoadPrefab>())
            if (piece->transform().FindChild("Flag")) mountains.push_back(piece);
        return mountains.size();
    };
    Road().AddPlaceAsRoad(-1);
    ASSERT_TRUE(StepUntil([&] { return laid() == 1; }, Seconds{20}));
    Road().AddPlaceAsRoad(-1);
    ASSERT_TRUE(StepUntil([&] { return laid() == 2; }, Seconds{20}));
    EXPECT_NE(mountains[0]->lenght, mountains[1]->lenght);
    float end = 0, foot = 0;
    for (RoadPrefab* piece : mountains) {
        end = std::max(end, piece->GetRightConnectPoint()->position().x);
        if (piece->lenght == 40) foot = piece->GetLeftConnectPoint()->position().y; // the high one
    }

    float lowestUp = 1, highest = -100;
    auto over = StepUntil(
        [&] {
            lowestUp = std::min(lowestUp, truck.transform().up().y);
            highest = std::max(highest, truck.transform().position().y);
            return truck.transform().position().x > end + 2;
        },
        Seconds{40});
    EXPECT_TRUE(over) << "stuck at x " << truck.transform().position().x << " of " << end;
    EXPECT_GT(lowestUp, 0.5f);
    EXPECT_GT(highest, foot + 3); // over the high mountain's top
    // Each wheel still hangs at its spot on the truck, within its spring's play.
    const auto& spots = Template(kTrucks[0]).phisicsWheels();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        host::Vector3 off =
            truck.phisicsWheels()[i]->transform().localPosition() - spots[i]->transform().localPosition();
        EXPECT_LT(off.Magnitude(), 0.3f) << "wheel " << i;
    }
}

} // namespace
