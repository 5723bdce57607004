#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "content/Content.h"
#include "content/icecream/StandAloneContent.h"
#include "missions/icecream/CarController1.h"
#include "missions/icecream/IceCreamConsole.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "shell/BackButtonController.h"
#include "shell/SceneButton.h"
#include "tests/support/HostFixture.h"

namespace {

using IceCream::CarController1;

// Scene 13 as the app ships it: the stand-alone car on the ice-cream road with its own
// buttons. The scene table gives it no row yet, so the test registers it.
class StandAloneTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        // The splash makes the app's keepers: the back button, the sound manager.
        host().scenes().Load(0);
        Step();
        host::Screen::SetSize(1920, 1080);
        host().scenes().Register(13, "Test", content::BuildStandAloneScene);
    }

    void Open() {
        host().scenes().Load(13);
        Step();
        ASSERT_TRUE(StepUntil([&] {
            car = host::FindComponent<CarController1>();
            return car && car->isSceneInited && car->motor();
        }));
        StepSeconds(1.2f); // past the initializer's own switch-on of the engine
    }

    host::SceneObject& Button(const std::string& name) {
        host::Transform* found = car->UINavButtons->FindChild(name);
        EXPECT_TRUE(found) << name;
        return found->object();
    }
    bool NavShown() const { return car->UINavButtons->object().activeInHierarchy(); }
    bool ConsoleShown() const { return car->charecterIcescrem->object().activeInHierarchy(); }

    // "Passenger", then until the car has touched its customer.
    ::testing::AssertionResult Touch() {
        TapUi(Button("Passenger"));
        return StepUntil([&] { return bool(car->correntCharecter); });
    }
    ::testing::AssertionResult Stand() {
        return StepUntil([&] { return std::fabs(car->m_speed()) <= 0.1f; });
    }
    // Where a finger taps the customer: the top middle of its tap box.
    host::Vector3 CustomerTop() const { return CustomerTopOf(*car->correntCharecter); }
    static host::Vector3 CustomerTopOf(host::Transform& customer) {
        auto* box = customer.object().GetComponent<host::BoxCollider>();
        host::Bounds b = box->bounds();
        return {b.center.x, b.center.y + 0.5f * b.size.y - 0.1f, 0};
    }
    void TapCustomer() { TapWorld(CustomerTop()); }
    // The customer's click list, as a tap on it runs it, where a test is about what follows.
    static void ClickCustomer(host::Transform& customer) {
        for (auto* button : customer.object().GetComponents<SceneButton>())
            button->OnClick.Raise();
    }
    void ClickCustomer() { ClickCustomer(*car->correntCharecter); }
    // A finger finds the customer only where its picture stands out above the car's box.
    bool TappableAboveTheCar() const { return CustomerTop().y > car->collider()->bounds().max().y; }
    ::testing::AssertionResult WaitOpen() {
        return StepUntil([&] { return car->choicesOpen(); });
    }
    std::optional<std::size_t> Choice(bool right) const {
        const IceCream::ConsoleParts& c = car->console();
        auto* wanted = c.wanted->object().GetComponent<host::SpriteRenderer>();
        for (std::size_t k = 0; k < c.choices.size(); ++k)
            if (IceCream::IsRight(*c.choices[k], wanted->sprite) == right) return k;
        return std::nullopt;
    }
    void TapChoice(std::size_t k) { TapWorld(car->console().choices.at(k)->position()); }
    std::string Sun() const {
        return car->console().sun->object().GetComponent<host::Skeleton>()->animationName();
    }
    // The whole visit: touch, stand, tap, the right ice cream.
    void Visit() {
        ASSERT_TRUE(Touch());
        ASSERT_TRUE(Stand());
        ClickCustomer();
        ASSERT_TRUE(WaitOpen());
        TapChoice(*Choice(true));
    }

    CarController1* car = nullptr;
};

TEST_F(StandAloneTest, TheShippedSceneServesACustomerAndDrivesOn) {
    Open();
    EXPECT_TRUE(NavShown());
    ASSERT_TRUE(BackButtonController::instance());
    EXPECT_TRUE(BackButtonController::instance()->rectTransform->object().activeInHierarchy());

    ASSERT_TRUE(Touch());
    host::SceneObject& customer = car->correntCharecter->object();
    EXPECT_FALSE(car->motor());
    EXPECT_TRUE(customer.GetComponent<SceneButton>());
    auto* box = customer.GetComponent<host::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger);
    ASSERT_TRUE(Stand());

    ClickCustomer();
    EXPECT_FALSE(customer.GetComponent<SceneButton>());
    EXPECT_FALSE(car->inProcess);
    StepSeconds(0.05f);
    EXPECT_FALSE(car->inProcess);
    ASSERT_TRUE(StepUntil([&] { return car->inProcess; }, Seconds{0.1f}));
    EXPECT_FALSE(NavShown());
    EXPECT_TRUE(ConsoleShown());
    EXPECT_TRUE(car->body()->object().activeInHierarchy()); // the car stays in view
    // Where the camera stood at the opening; it keeps easing after the car.
    host::Vector3 cam = host::Camera::main()->transform().position();
    host::Vector3 at = car->charecterIcescrem->position();
    EXPECT_NEAR(at.x, cam.x, 0.2f);
    EXPECT_NEAR(at.y, cam.y, 0.2f);
    EXPECT_FLOAT_EQ(at.z, 0);
    EXPECT_FALSE(BackButtonController::instance()->rectTransform->object().activeSelf());
    EXPECT_TRUE(car->backconsole->object().activeSelf());
    StepSeconds(0.3f);
    EXPECT_NEAR(car->console().cloud->localScale().x, 1, 1e-3);

    ASSERT_TRUE(WaitOpen());
    TapChoice(*Choice(true));
    StepSeconds(1.9f);
    EXPECT_TRUE(ConsoleShown());
    StepSeconds(0.2f);
    EXPECT_FALSE(ConsoleShown());
    EXPECT_TRUE(NavShown());
    EXPECT_TRUE(car->motor());
    EXPECT_FALSE(car->correntCharecter);
    EXPECT_TRUE(BackButtonController::instance()->rectTransform->object().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess; }, Seconds{0.3f}));
    float x = car->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(car->transform().position().x, x + 0.5f);

    // A second customer: each tap still runs one check, and it is served the same way.
    Visit();
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess && car->motor(); }, Seconds{3}));
    // It does not stop at a customer it has served, though the customer keeps its box.
    StepSeconds(3);
    EXPECT_TRUE(car->motor());
    EXPECT_FALSE(car->correntCharecter);
    EXPECT_FALSE(Logged("template not found"));
}

TEST_F(StandAloneTest, TheSceneLoadsTwice) {
    Open();
    Open();
    EXPECT_EQ(host::FindComponents<CarController1>().size(), 1u);
    Visit();
    EXPECT_TRUE(StepUntil([&] { return !car->inProcess && car->motor(); }, Seconds{3}));
}

// The tap is tested before the button goes, so a refused tap can be made again.
TEST_F(StandAloneTest, ARefusedTapKeepsTheCustomerTappable) {
    struct Case {
        const char* name;
        void (*refuse)(CarController1&);
        float wait; // until the refusal is over
    };
    const Case cases[] = {
        {"still rolling", nullptr, 0},
        {"dancing", [](CarController1& c) { c.Music(); }, 12},
        {"no customer", [](CarController1& c) { c.correntCharecter = nullptr; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(Touch());
        host::Ref<host::Transform> customer = car->correntCharecter;
        if (c.refuse) {
            ASSERT_TRUE(Stand());
            c.refuse(*car);
        } else {
            ASSERT_GT(std::fabs(car->m_speed()), 0.1f);
        }
        ClickCustomer(*customer);
        StepSeconds(0.3f);
        EXPECT_FALSE(ConsoleShown());
        EXPECT_TRUE(customer->object().GetComponent<SceneButton>());

        if (!car->correntCharecter) car->correntCharecter = customer;
        StepSeconds(c.wait);
        ASSERT_TRUE(Stand());
        ASSERT_TRUE(StepUntil([&] { return !car->inProcess; }, Seconds{1}));
        ClickCustomer(*customer);
        ASSERT_TRUE(WaitOpen());
        TapChoice(*Choice(true));
        EXPECT_TRUE(StepUntil([&] { return !car->inProcess && car->motor(); }, Seconds{3}));
    }
}

TEST_F(StandAloneTest, TheCustomerTakesTheTapAboveTheStandingCar) {
    Open();
    ASSERT_TRUE(Touch());
    ASSERT_TRUE(Stand());
    if (!TappableAboveTheCar()) GTEST_SKIP() << "the customers' pictures end under the car's roof";
    host::Collider* box = car->correntCharecter->object().GetComponent<host::BoxCollider>();
    host::Vector3 top = CustomerTop();
    EXPECT_TRUE(car->collider()->bounds().Contains({top.x, car->collider()->bounds().center.y, 0}))
        << "the car stands over its customer";
    EXPECT_EQ(host::Physics::OverlapPoint({top.x, top.y}), box);
    TapCustomer();
    EXPECT_TRUE(StepUntil([&] { return car->inProcess; }, Seconds{0.5f}));
}

// Only a customer stops the car: other triggers, effect zones included, are not its business.
TEST_F(StandAloneTest, OnlyACustomerStopsTheCar) {
    Open();
    for (const char* tag : {"Untagged", "effect"}) {
        SCOPED_TRACE(tag);
        host::SceneObject& other = host::SceneObject::Create("Other");
        other.tag = tag;
        auto& trigger = other.AddComponent<host::BoxCollider>();
        trigger.isTrigger = true;
        car->OnTriggerEnter(trigger);
        EXPECT_TRUE(car->motor());
        EXPECT_FALSE(car->correntCharecter);
        EXPECT_FALSE(other.GetComponent<SceneButton>());
        EXPECT_FALSE(car->effector);
    }
}

TEST_F(StandAloneTest, ChoiceTaps) {
    Open();
    ASSERT_TRUE(Touch());
    ASSERT_TRUE(Stand());
    ClickCustomer();
    StepSeconds(0.12f);
    // The waiting sign: the wanted ice cream is drawn but not shown yet.
    ASSERT_FALSE(car->choicesOpen());
    TapChoice(*Choice(true));
    StepSeconds(0.05f);
    EXPECT_EQ(Sun(), "Sun");
    EXPECT_EQ(car->console().cloud->localScale().x > 0.5f, true);

    ASSERT_TRUE(WaitOpen());
    std::size_t wrong = *Choice(false);
    TapChoice(wrong);
    auto* wrongRenderer = car->console().choices[wrong]->object().GetComponent<host::SpriteRenderer>();
    EXPECT_EQ(Sun(), "sun rotate");
    EXPECT_FALSE(wrongRenderer->enabled());
    StepSeconds(0.35f);
    EXPECT_TRUE(wrongRenderer->enabled());
    EXPECT_TRUE(car->inProcess);
    EXPECT_TRUE(car->correntCharecter);
    StepSeconds(3);
    EXPECT_EQ(Sun(), "Sun");

    // Two right taps: the second serve finds no customer and only releases again.
    std::size_t right = *Choice(true);
    TapChoice(right);
    StepSeconds(0.1f);
    TapChoice(right);
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess; }, Seconds{3}));
    EXPECT_TRUE(car->motor());
    EXPECT_TRUE(NavShown());
    StepSeconds(0.5f);
    EXPECT_FALSE(car->inProcess);
    EXPECT_TRUE(car->motor());
}

TEST_F(StandAloneTest, CloseServesTheCustomerASecondLater) {
    Open();
    ASSERT_TRUE(Touch());
    ASSERT_TRUE(Stand());
    ClickCustomer();
    ASSERT_TRUE(WaitOpen());
    car->closeConsole();
    EXPECT_EQ(Sun(), "sun rotate");
    StepSeconds(0.9f);
    EXPECT_TRUE(ConsoleShown());
    EXPECT_FALSE(car->motor());
    StepSeconds(0.2f);
    EXPECT_FALSE(ConsoleShown());
    EXPECT_TRUE(NavShown());
    EXPECT_TRUE(car->motor());
    EXPECT_FALSE(car->correntCharecter);
    EXPECT_EQ(Sun(), "Sun");
    EXPECT_TRUE(StepUntil([&] { return !car->inProcess; }, Seconds{0.3f}));
}

TEST_F(StandAloneTest, TheSignalPlaysAlsoWhileBusy) {
    Open();
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        car->inProcess = busy;
        StepSeconds(1);
        ASSERT_EQ(car->signalAnimator->currentState(), "idle");
        TapUi(Button("Horn"));
        EXPECT_EQ(car->signalAnimator->currentState(), "signal");
    }
}

// Each level of the tree gets one order: sort + deep, then + step per level below.
TEST(StandAloneSortUp, EachLevelGetsItsOwnOrder) {
    struct Case {
        int sort, deep, step;
        int expected[3];
    };
    const Case cases[] = {{23, 1, 1, {24, 25, 26}}, {10, 2, 3, {12, 15, 18}}, {0, 0, 0, {0, 0, 0}}};
    for (const Case& c : cases) {
        host::Host h;
        host::SceneObject& root = host::SceneObject::Create("Root");
        host::SceneObject* level = &root;
        host::SpriteRenderer* renderers[3];
        for (int i = 0; i < 3; ++i) {
            level = &host::SceneObject::Create("Level", &level->transform());
            renderers[i] = &level->AddComponent<host::SpriteRenderer>();
            renderers[i]->sortingOrder = -99;
            // A sibling with children counts from the parent's level too.
            host::SceneObject::Create("Sibling", &level->transform().parent()->object().transform());
        }
        CarController1::SortUp(root.transform(), c.sort, c.deep, c.step);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(renderers[i]->sortingOrder, c.expected[i]) << "level " << i;
    }
}

TEST_F(StandAloneTest, ThePartyDancesTheCarAndGivesBackItsDrive) {
    struct Case {
        const char* name;
        bool motor;
        bool dancers;
    };
    for (const Case& c :
         {Case{"driving", true, true}, Case{"parked", false, true}, Case{"alone", true, false}}) {
        SCOPED_TRACE(c.name);
        Open();
        if (!c.motor) car->engineControlls->TurnOff();
        if (!c.dancers) car->charecters.clear();
        host::Vector3 cam = host::Camera::main()->transform().position();
        car->Music();
        EXPECT_TRUE(car->inProcess);
        EXPECT_FALSE(car->motor());
        StepSeconds(1.05f);
        if (c.dancers) {
            host::Transform* group = car->charecters.front()->parent();
            EXPECT_TRUE(car->charecters.front()->object().activeSelf());
            host::Vector3 at = car->transform().position();
            EXPECT_NEAR(group->position().x, at.x + 1, 0.2f);
            EXPECT_NEAR(group->position().y, at.y - 1, 0.2f);
        }
        // A party refuses the counter.
        car->OpenConsole();
        EXPECT_FALSE(ConsoleShown());
        StepSeconds(6.5f);
        EXPECT_TRUE(car->inProcess);
        ASSERT_TRUE(StepUntil([&] { return !car->inProcess; }, Seconds{3}));
        EXPECT_EQ(car->motor(), c.motor);
        EXPECT_TRUE(Logged("Rigds"));
        if (c.dancers) {
            EXPECT_FALSE(car->charecters.front()->object().activeSelf());
        }
        // No freeze: the camera kept following the car.
        if (c.motor) {
            EXPECT_NE(host::Camera::main()->transform().position().x, cam.x);
        }
    }
}

TEST_F(StandAloneTest, TheCounterRefusesAParty) {
    Open();
    ASSERT_TRUE(Touch());
    ASSERT_TRUE(Stand());
    ClickCustomer();
    ASSERT_TRUE(WaitOpen());
    car->Music();
    StepSeconds(1.1f);
    EXPECT_FALSE(car->charecters.front()->object().activeSelf());
    EXPECT_FALSE(Logged("Rigds"));
}

} // namespace
