// The ice-cream game's authored content: the counter's tree and its answers, where the choices
// stand when the counter is open, the badge over the back button, the customers on the road
// and the game's drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/art/Art.h"
#include "content/icecream/IceCreamContent.h"
#include "content/schoolbus/SchoolContent.h"
#include "driving/camera/CameraFollowController.h"
#include "kit/particles/ISimlator.h"
#include "missions/icecream/CarController.h"
#include "missions/icecream/CharIcecream.h"
#include "missions/icecream/IceCreamConsole.h"
#include "missions/schoolbus/CarController.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"
#include "shell/ScreenResponceIteam.h"
#include "tests/missions/IceCreamScene.h"
#include "tests/support/HostFixture.h"

using host::SceneObject;
using host::Vector3;

namespace {

class IceCreamContentTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
    }

    // The van as its shipped set-up holds it, with the counter and the badge beside it.
    IceCream::CarController& SetupVan() {
        SceneObject* setup = host::assets().LoadTemplate("Icecream/Vehicle");
        EXPECT_TRUE(setup);
        auto* van = setup ? setup->GetComponentInChildren<IceCream::CarController>(true) : nullptr;
        EXPECT_TRUE(van);
        return *van;
    }
};

// Every ice cream a customer may wish for is the picture of exactly one choice, so every wish
// can be served by one tap (a wish without its choice would keep the van at the counter).
TEST_F(IceCreamContentTest, EveryWishIsTheAnswerOfExactlyOneChoice) {
    IceCream::CarController& van = SetupVan();
    const IceCream::ConsoleParts console = IceCream::FindConsole(van.charecterIcescrem.get());
    ASSERT_TRUE(console.Valid());
    ASSERT_EQ(van.iceCream.size(), 4u);
    ASSERT_EQ(console.choices.size(), van.iceCream.size());
    std::set<std::string> drawn;
    for (const host::Sprite& wish : van.iceCream) {
        ASSERT_TRUE(wish && wish->texture);
        EXPECT_NE(wish->texture, content::art::Picture("round box", 2)) << wish->name; // a real drawing
        EXPECT_TRUE(drawn.insert(wish->name).second) << wish->name;
        int answers = 0;
        for (const auto& choice : console.choices)
            answers += IceCream::IsRight(*choice, wish) ? 1 : 0;
        EXPECT_EQ(answers, 1) << wish->name;
    }
}

// The tree the counter finds by name, hidden until it opens, fitted to the view by its backdrop.
TEST_F(IceCreamContentTest, TheCounterHasItsNamedPartsAndIsHiddenUntilItOpens) {
    IceCream::CarController& van = SetupVan();
    host::Transform* root = van.charecterIcescrem.get();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->object().activeSelf());
    const IceCream::ConsoleParts console = IceCream::FindConsole(root);
    ASSERT_TRUE(console.Valid());

    auto* fit = root->object().GetComponent<ScreenResponceIteam>();
    ASSERT_TRUE(fit && fit->targetSpriterRenderer);
    EXPECT_TRUE(fit->targetSpriterRenderer->transform().IsChildOf(*root));

    ASSERT_TRUE(console.sun);
    auto* sun = console.sun->object().GetComponent<host::Skeleton>();
    ASSERT_TRUE(sun && sun->data);
    EXPECT_TRUE(sun->data->FindAnimation("Sun"));
    EXPECT_TRUE(sun->data->FindAnimation("sun rotate"));

    EXPECT_TRUE(console.picture->object().GetComponent<host::SpriteRenderer>());
    EXPECT_FALSE(console.picture->object().activeSelf());
    EXPECT_TRUE(console.wanted->object().GetComponent<host::SpriteRenderer>());
    ASSERT_TRUE(console.waiting);
    EXPECT_TRUE(console.waiting->object().GetComponent<host::SpriteRenderer>());
    for (const auto& choice : console.choices) {
        SCOPED_TRACE(choice->object().name);
        EXPECT_TRUE(choice->object().GetComponent<host::SpriteRenderer>()); // goes off at a tap
        EXPECT_TRUE(choice->object().GetComponent<host::BoxCollider>());    // for its SceneButton
    }
}

// The customers: tagged and boxed for the van's stop, feet on the road, the balloon high over
// the van's roof, and every way a serve can go met by one of them.
TEST_F(IceCreamContentTest, CustomersStandOnTheRoadWithTheirBalloonsOverTheVan) {
    const content::VehicleSceneSpec& spec = content::icecream::Spec();
    const host::Sprite body = spec.car.picture();
    const float roof = spec.car.bodyY + body->size.y / 2;
    std::set<std::pair<bool, bool>> serves;
    for (const std::string& name : spec.CharecterNames()) {
        SCOPED_TRACE(name);
        SceneObject* customer = host::assets().LoadTemplate("Chaercters/Icecream/" + name);
        ASSERT_TRUE(customer);
        EXPECT_EQ(customer->tag, "Charecter");
        auto* box = customer->GetComponent<host::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NEAR(box->offset.y - box->size.y / 2, 0, 1e-4f); // from the feet up
        auto* picture = customer->GetComponent<host::SpriteRenderer>();
        ASSERT_TRUE(picture && picture->sprite && picture->sprite->texture);
        EXPECT_GE(picture->sprite->size.y / 2, roof + 1.5f); // the top of the stand-alone car's box
        auto* animator = customer->GetComponent<host::SpriteAnimator>();
        const bool happy =
            animator && std::any_of(animator->states.begin(), animator->states.end(),
                                    [](const host::AnimatorState& s) { return s.name == "Heppy"; });
        auto* own = customer->GetComponent<CharIcecream>();
        const bool figure = own && own->humanIcecream;
        if (figure) {
            EXPECT_FALSE(own->humanIcecream->object().activeSelf());
            EXPECT_TRUE(own->humanIcecream->IsChildOf(customer->transform()));
            EXPECT_TRUE(own->humanIcecream->object().GetComponent<host::SpriteRenderer>());
        }
        serves.insert({happy, figure});
    }
    EXPECT_EQ(serves.size(), 4u); // cheer or not, own figure or picture
}

// The bus seats three at its windows and the school has a spot for each and a cheer; each
// child has one drawn child, its head, which is what shows in the window.
TEST_F(IceCreamContentTest, TheBusAndTheSchoolHaveRoomForThreeAndEachChildAHead) {
    const content::VehicleSceneSpec& spec = content::school::Spec();
    SceneObject* bus = host::assets().LoadTemplate(spec.CarTemplate());
    ASSERT_TRUE(bus);
    host::Transform* body = bus->transform().FindChild("Body");
    ASSERT_TRUE(body);
    host::Transform* seats = body->FindChild("Points");
    ASSERT_TRUE(seats);
    EXPECT_GE(seats->childCount(), SchoolBus::CarController::SEAT_COUNT);
    EXPECT_TRUE(body->FindChild("Friends"));

    SceneObject* school = host::assets().LoadTemplate(spec.place);
    ASSERT_TRUE(school);
    host::Transform* spots = school->transform().FindChild("Points");
    ASSERT_TRUE(spots);
    EXPECT_GE(spots->childCount(), SchoolBus::CarController::SEAT_COUNT);
    ASSERT_GT(school->transform().childCount(), 1);
    EXPECT_TRUE(school->transform().GetChild(1)->object().GetComponent<ISimlator>());

    for (const std::string& name : spec.CharecterNames()) {
        SCOPED_TRACE(name);
        SceneObject* child = host::assets().LoadTemplate("Chaercters/" + spec.game + "/" + name);
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->GetComponent<host::SpriteRenderer>());
        EXPECT_TRUE(child->GetComponent<host::Collider>());
        int drawn = 0;
        for (host::Transform* part : child->transform().children())
            drawn += part->object().GetComponent<host::SpriteRenderer>() ? 1 : 0;
        EXPECT_EQ(drawn, 1);
    }
}

// The badge lies over the shell's back button, on every screen RectSizeing knows.
class BadgeTest : public IceCreamContentTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BadgeTest, TheBadgeCoversTheBackButton) {
    host::Screen::SetSize(GetParam().first, GetParam().second);
    OpenEmptyScene(50, "Badge");
    auto& keeper = SceneObject::Create("Keeper").AddComponent<BackButtonController>();
    keeper.buttonTemplate = host::assets().LoadTemplate("Shell/BackButton");
    keeper.Init(50, 0);
    SceneObject& setup = host::Instantiate(*host::assets().LoadTemplate("Icecream/Vehicle"));
    auto* van = setup.GetComponentInChildren<IceCream::CarController>(true);
    ASSERT_TRUE(van && van->backconsole);
    host::RectTransform* back = keeper.rectTransform.get();
    ASSERT_TRUE(back);
    back->object().SetActive(true);
    van->backconsole->object().SetActive(true);
    IceCream::RectSizeing(van->backconsole.get());
    Step(2);
    // Drawn as a screen canvas of its own.
    EXPECT_EQ(van->backconsole->transform().parent()->parent(), nullptr);
    Vector3 badge[4], button[4];
    van->backconsole->GetWorldCorners(badge);
    back->GetWorldCorners(button);
    EXPECT_LE(badge[0].x, button[0].x + 0.5f);
    EXPECT_LE(badge[0].y, button[0].y + 0.5f);
    EXPECT_GE(badge[2].x, button[2].x - 0.5f);
    EXPECT_GE(badge[2].y, button[2].y - 0.5f);
    EXPECT_GT(badge[2].x - badge[0].x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BadgeTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{720, 2400}));

// The counter laid out as it opens, with the van stopped by a customer: each choice lies in
// the view and a tap at its centre finds its own box, not the hidden van's, the customer's or
// the road's, which were there first.
class CounterLayoutTest : public missiontest::IceCreamTest,
                          public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The opening's layout: the camera held at zoom factor 0.7, the console fitted to the view
    // at the camera, the choices 4.5 apart from the first, the van hidden and static.
    void LayOutCounter() {
        follow->FreezeCamera();
        host::Camera* cam = host::Camera::main();
        auto* aspect = cam->object().GetComponent<ResponsiveCamera::CameraAspect>();
        aspect->zoomFactor = 0.7f;
        aspect->ForceUpdate();
        host::Transform& root = *car->charecterIcescrem;
        root.object().SetActive(true);
        root.object().GetComponent<ScreenResponceIteam>()->FitToScreen();
        const Vector3 at = cam->transform().position();
        root.SetPosition({at.x, at.y, root.position().z});
        const IceCream::ConsoleParts parts = IceCream::FindConsole(&root);
        const Vector3 first = parts.choices[0]->position();
        for (std::size_t k = 0; k < parts.choices.size(); ++k)
            parts.choices[k]->SetPosition({first.x + 4.5f * float(k), first.y, first.z});
        car->CarActivate(false);
    }
};

TEST_P(CounterLayoutTest, EveryChoiceIsInViewAndAnswersItsOwnTap) {
    host::Screen::SetSize(GetParam().first, GetParam().second);
    BuildScene();
    // The view of the shipped scene.
    camera->GetComponent<ResponsiveCamera::CameraAspect>()->SetViewSize(content::icecream::Spec().viewSize);
    StepSeconds(3);
    // A customer just ahead of the van's nose, as the stop leaves it.
    const float front = car->transform().position().x + 3.2f + 1.5f;
    host::Instantiate(*host::assets().LoadTemplate("Chaercters/Icecream/Girl"),
                      {front, RoadY(front).value_or(0), 0}, host::Quaternion::Identity());
    car->MotorTurn(false);
    StepSeconds(2);
    LayOutCounter();
    Step(2);

    host::Camera* cam = host::Camera::main();
    const IceCream::ConsoleParts parts = IceCream::FindConsole(car->charecterIcescrem.get());
    for (const auto& choice : parts.choices) {
        SCOPED_TRACE(choice->object().name);
        auto* plate = choice->object().GetComponent<host::SpriteRenderer>();
        for (const Vector3& corner : {plate->bounds().min(), plate->bounds().max()}) {
            const Vector3 v = cam->WorldToViewportPoint(corner);
            EXPECT_GT(v.x, 0);
            EXPECT_LT(v.x, 1);
            EXPECT_GT(v.y, 0);
            EXPECT_LT(v.y, 1);
        }
        const Vector3 centre = choice->position();
        host::Collider* hit = host::Physics::OverlapPoint({centre.x, centre.y});
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->object(), &choice->object()) << hit->object().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CounterLayoutTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1440, 1080}));

// Drawn from real pictures, not the round box a missing drawing falls back to, and colourful.
TEST_F(IceCreamContentTest, EveryNewDrawingLoadsAsAColourfulPicture) {
    const char* const names[] = {"icecream_strawberry",    "icecream_chocolate",      "icecream_mint",
                                 "icecream_lolly",         "icecream_cloud",          "icecream_waiting",
                                 "icecream_sun",           "icecream_counter",        "icecream_badge",
                                 "icecream_dancer",        "icecream_customer_girl",  "icecream_customer_boy",
                                 "icecream_customer_bear", "icecream_customer_bunny", "school_building",
                                 "school_child_1",         "school_child_1_head",     "school_child_2",
                                 "school_child_2_head",    "school_child_3",          "school_child_3_head",
                                 "school_dancer"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        host::Texture t = host::assets().LoadTexture(std::string("art/") + name, 0, 128);
        ASSERT_TRUE(t);
        int opaque = 0, coloured = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                host::Color32 p = t->GetPixel(x, y);
                if (p.a <= 200) continue;
                ++opaque;
                if (std::abs(p.r - p.g) > 8 || std::abs(p.g - p.b) > 12) ++coloured;
            }
        // A customer's lower half is left empty on purpose.
        EXPECT_GT(opaque, t->width() * t->height() / 12);
        EXPECT_GT(coloured, opaque / 10);
    }
}

} // namespace
