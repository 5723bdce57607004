#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "content/Builders.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/scene/SceneController.h"
#include "kit/night/NightModeController.h"
#include "missions/icecream/CharIcecream.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"
#include "tests/missions/IceCreamScene.h"
#include "tests/support/ParamNames.h"
#include "workshop/CarTuning.h"

using host::SceneObject;
using host::Transform;

namespace {

class VanTest : public missiontest::IceCreamTest {
protected:
    // The van on its road with the customers loaded (the road loads them a second in).
    void Build() {
        BuildScene();
        StepSeconds(1.5f);
    }

    // The app's back button, as the splash makes it.
    host::RectTransform& AddBackButton() {
        SceneObject& keeper = SceneObject::Create("BackButtonController");
        auto& back = keeper.AddComponent<BackButtonController>();
        auto& rect = SceneObject::Create("Back", &keeper.transform()).AddComponent<host::RectTransform>();
        back.rectTransform = rect;
        return rect;
    }

    Transform* Customer() { return market().correntCharecter.get(); }
    bool CounterShown() { return console().root->object().activeSelf(); }
    bool BackShown(host::RectTransform& back) { return back.object().activeSelf(); }
    bool BadgeShown() { return car->backconsole->object().activeSelf(); }
    ResponsiveCamera::CameraAspect& Aspect() {
        return *camera->GetComponent<ResponsiveCamera::CameraAspect>();
    }

    // Orders a customer and steps until the van has stopped at it.
    ::testing::AssertionResult Arrive() {
        OrderCustomer();
        return StepUntil([&] { return market().inMarket; }, Seconds{20});
    }
    ::testing::AssertionResult ArriveAndOpen() {
        if (auto r = Arrive(); !r) return r;
        return WaitOpen();
    }
    // Taps the right choice and steps through the serve until the counter is free again.
    ::testing::AssertionResult Serve() {
        auto right = RightChoice();
        if (!right) return ::testing::AssertionFailure() << "no choice holds the wanted ice cream";
        TapChoice(*right);
        return StepUntil([&] { return !market().inMarket && !market().closingConsole; }, Seconds{3});
    }
    bool ChoiceDrawn(std::size_t k) {
        return console().choices[k]->object().GetComponent<host::SpriteRenderer>()->enabled();
    }
    int Copies(const std::string& name) {
        int n = 0;
        for (auto* r : host::FindComponents<host::SpriteRenderer>())
            if (r->sprite && r->sprite->name == name) ++n;
        return n;
    }
};

// The player's path: the order, the stop at the customer, and everything the opening does.
struct OpenCase {
    const char* name;
    bool night;
};

class VanOpenTest : public VanTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(VanOpenTest, TheVanStopsAtItsCustomerAndOpensTheCounterHalfASecondLater) {
    Build();
    if (GetParam().night) {
        SceneObject::Create("Night").AddComponent<NightModeController>().turnedOn = true;
    }
    ASSERT_TRUE(Driving());
    ASSERT_TRUE(Arrive());
    Transform* customer = Customer();
    ASSERT_NE(customer, nullptr);
    EXPECT_LE(customer->position().x - car->transform().position().x, 2.0f);
    EXPECT_FALSE(Driving());
    EXPECT_TRUE(car->inProcess());
    EXPECT_FALSE(car->takeBehaviour->isTaking);
    StepSeconds(0.45f);
    EXPECT_FALSE(CounterShown());
    ASSERT_TRUE(StepUntil([&] { return CounterShown(); }, Seconds{0.1f}));

    host::Camera* main = host::Camera::main();
    EXPECT_FALSE(follow->OnUpdate());
    EXPECT_NEAR(Aspect().zoomFactor, 0.7f, 1e-5f);
    EXPECT_FALSE(panel->isActiveControlls());
    EXPECT_FALSE(car->body()->object().activeSelf());
    EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Static);
    const IceCream::ConsoleParts& c = console();
    EXPECT_NEAR(c.root->position().x, main->transform().position().x, 1e-3f);
    EXPECT_NEAR(c.root->position().y, main->transform().position().y, 1e-3f);
    EXPECT_NEAR(c.root->position().z, 0, 1e-4f); // its own z, not the camera's
    auto* picture = c.picture->object().GetComponent<host::SpriteRenderer>();
    EXPECT_EQ(picture->sprite, customer->object().GetComponent<host::SpriteRenderer>()->sprite);
    EXPECT_NEAR(c.picture->localPosition().y, 2.375f - 0.5f * picture->sprite->size.y * 0.5f, 1e-4f);
    for (std::size_t k = 0; k < c.choices.size(); ++k) {
        EXPECT_NEAR(c.choices[k]->position().x, c.choices[0]->position().x + 4.5f * float(k), 1e-3f) << k;
        EXPECT_TRUE(ChoiceDrawn(k));
    }
    EXPECT_TRUE(c.waiting->object().activeSelf());
    EXPECT_FALSE(c.wanted->object().activeSelf());
    EXPECT_EQ(c.sun->object().activeSelf(), !GetParam().night);
    StepSeconds(0.3f);
    EXPECT_NEAR(c.cloud->localScale().x, 1.5f, 1e-4f);
    ASSERT_TRUE(WaitOpen());
    EXPECT_TRUE(c.wanted->object().activeSelf());
    EXPECT_FALSE(c.waiting->object().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, VanOpenTest,
                         testing::Values(OpenCase{"day", false}, OpenCase{"night without its sun", true}),
                         vroomtest::NameEach([](const OpenCase& c) { return std::string(c.name); }));

// The waiting sign lasts 0.5 to 1.5 s of real time; a tap before its end does nothing, also
// when earlier customers left their choices tappable.
TEST_F(VanTest, TheChoicesAnswerOnlyOnceTheWaitingSignHasGone) {
    Build();
    for (int customer = 0; customer < 3; ++customer) {
        ASSERT_TRUE(Arrive()) << customer;
        ASSERT_TRUE(StepUntil([&] { return CounterShown(); }, Seconds{1}));
        auto right = RightChoice();
        ASSERT_TRUE(right);
        TapChoice(*right);
        EXPECT_FALSE(market().closingConsole) << customer;
        EXPECT_TRUE(ChoiceDrawn(*right));
        ASSERT_TRUE(WaitOpen());
        ASSERT_TRUE(Serve()) << customer;
        ASSERT_TRUE(StepUntil([&] { return Driving(); }, Seconds{1}));
    }
    // One handler per choice however many customers came: a tap runs one check.
    for (const auto& choice : console().choices) {
        auto* button = choice->object().GetComponent<SceneButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->OnClick.Count(), 1u);
    }
}

TEST_F(VanTest, AWrongChoiceBouncesBackAndTheCustomerKeepsWaiting) {
    Build();
    ASSERT_TRUE(ArriveAndOpen());
    Transform* customer = Customer();
    std::size_t wrong = *WrongChoice();
    TapChoice(wrong);
    EXPECT_FALSE(ChoiceDrawn(wrong));
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
        Step();
        largest = std::max(largest, console().choices[wrong]->localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_NEAR(console().choices[wrong]->localScale().x, 1, 1e-4f);
    EXPECT_FALSE(ChoiceDrawn(wrong));
    StepSeconds(0.3f);
    EXPECT_TRUE(ChoiceDrawn(wrong));
    StepSeconds(2);
    EXPECT_EQ(Customer(), customer);
    EXPECT_TRUE(CounterShown());
    EXPECT_TRUE(market().choicesOpen());
    EXPECT_FALSE(market().closingConsole);
    EXPECT_FALSE(Driving());
}

// A right tap: the cloud goes, the badge hands the back button back 2 s later, and the serve
// comes 2 s (real) after the tap. A second tap on it in the meantime is ignored.
TEST_F(VanTest, ARightChoiceServesTheCustomerTwoSecondsLaterAndASecondTapIsIgnored) {
    Build();
    host::RectTransform& back = AddBackButton();
    ASSERT_TRUE(ArriveAndOpen());
    EXPECT_FALSE(BackShown(back));
    EXPECT_TRUE(BadgeShown());
    std::vector<TakeIteam>& reports = Reports();
    std::size_t right = *RightChoice();
    TapChoice(right);
    EXPECT_TRUE(market().closingConsole);
    EXPECT_FALSE(market().choicesOpen());
    EXPECT_FALSE(ChoiceDrawn(right));
    EXPECT_FALSE(BadgeShown());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].itemType, RoadItemType::charecter);
    EXPECT_FALSE(reports[0].transform);
    TapChoice(right);
    StepSeconds(0.4f);
    EXPECT_NEAR(console().cloud->localScale().x, 0, 1e-4f);
    StepSeconds(1.4f);
    EXPECT_TRUE(CounterShown());
    EXPECT_FALSE(Driving());
    ASSERT_TRUE(StepUntil([&] { return !CounterShown(); }, Seconds{0.3f}));
    EXPECT_TRUE(Driving());
    EXPECT_TRUE(BackShown(back));  // 2 s after the badge went
    EXPECT_EQ(reports.size(), 1u); // the serve does not report
}

// Every kind of customer the road brings: with an animator it cheers, loses its collider and
// gets a star; with its own figure the figure goes; a plain one only leaves the picture.
TEST_F(VanTest, EachKindOfCustomerIsServedAndTheVanDrivesOnToTheNext) {
    Build();
    std::set<std::string> kinds;
    for (int n = 0; n < 4; ++n) {
        ASSERT_TRUE(ArriveAndOpen()) << n;
        Transform* customer = Customer();
        host::Ref<Transform> figure;
        if (auto* own = customer->object().GetComponent<CharIcecream>()) figure = own->humanIcecream;
        const bool withFigure = bool(figure);
        auto* animator = customer->object().GetComponent<host::SpriteAnimator>();
        auto cheered = std::make_shared<bool>(false);
        if (animator)
            animator->stateEntered.Add(
                [cheered](const std::string& s) { *cheered = *cheered || s == "Heppy"; });
        if (figure) {
            EXPECT_TRUE(figure->object().activeSelf());
            EXPECT_EQ(figure->parent(), console().picture->parent());
            EXPECT_EQ(figure->object().GetComponent<host::SpriteRenderer>()->sortingOrder, 23);
            EXPECT_FALSE(console().picture->object().activeSelf());
        }
        int stars = Copies("party star");
        TapChoice(*RightChoice());
        StepSeconds(1.9f);
        EXPECT_TRUE(market().inMarket);
        ASSERT_TRUE(StepUntil([&] { return !CounterShown(); }, Seconds{0.3f}));
        EXPECT_FALSE(market().correntCharecter);
        EXPECT_FALSE(market().inMarket);
        EXPECT_TRUE(market().closingConsole);
        EXPECT_TRUE(Driving());
        EXPECT_TRUE(panel->isActiveControlls());
        EXPECT_TRUE(follow->OnUpdate());
        EXPECT_TRUE(car->body()->object().activeSelf());
        EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Dynamic);
        if (withFigure) {
            kinds.insert("figure");
            EXPECT_FALSE(figure); // destroyed
        } else {
            EXPECT_FALSE(console().picture->object().activeSelf());
        }
        if (animator) {
            kinds.insert("animator");
            Step();
            EXPECT_TRUE(*cheered);
            EXPECT_EQ(customer->object().GetComponent<host::Collider>(), nullptr);
            EXPECT_EQ(Copies("party star"), stars + 1);
        } else {
            EXPECT_NE(customer->object().GetComponent<host::Collider>(), nullptr);
            EXPECT_EQ(Copies("party star"), stars);
        }
        if (!withFigure && !animator) kinds.insert("plain");
        ASSERT_TRUE(StepUntil([&] { return !market().closingConsole; }, Seconds{0.3f}));
        EXPECT_FALSE(car->inProcess());
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"animator", "figure", "plain"}));
}

TEST_F(VanTest, APausedRoadGameHoldsTheCounterUntilHalfASecondAfterThePause) {
    Build();
    SceneController::stoped() = true;
    OrderCustomer();
    ASSERT_TRUE(StepUntil(
        [&] {
            return !Driving() && !car->takeBehaviour->isTaking && Customer() == nullptr &&
                   car->transform().position().x > 3;
        },
        Seconds{20}));
    StepSeconds(2);
    EXPECT_FALSE(market().inMarket);
    EXPECT_FALSE(CounterShown());
    SceneController::stoped() = false;
    Step();
    EXPECT_TRUE(market().inMarket);
    StepSeconds(0.45f);
    EXPECT_FALSE(CounterShown());
    EXPECT_TRUE(StepUntil([&] { return CounterShown(); }, Seconds{0.1f}));
}

// A puzzle box met at the stop pauses the road game during the opening delay: the counter
// waits for the box's game, and opens half a second after the road goes on.
TEST_F(VanTest, APauseDuringTheOpeningDelayHoldsTheCounterUntilHalfASecondAfterIt) {
    Build();
    ASSERT_TRUE(Arrive());
    SceneController::stoped() = true;
    StepSeconds(2);
    EXPECT_FALSE(CounterShown());
    EXPECT_TRUE(market().inMarket);
    SceneController::stoped() = false;
    StepSeconds(0.45f);
    EXPECT_FALSE(CounterShown());
    EXPECT_TRUE(StepUntil([&] { return CounterShown(); }, Seconds{0.1f}));
    ASSERT_TRUE(WaitOpen());
    EXPECT_TRUE(Serve());
}

// Game end closes the counter whether or not a customer is at it; the van is released.
struct EndCase {
    const char* name;
    int stage; // 0 no customer, 1 during the opening delay, 2 choices open
};

class VanGameEndTest : public VanTest, public testing::WithParamInterface<EndCase> {};

TEST_P(VanGameEndTest, TheGameEndClosesTheCounterAndReleasesTheVan) {
    const EndCase& c = GetParam();
    Build();
    host::RectTransform& back = AddBackButton();
    host::Ref<Transform> customer;
    if (c.stage >= 1) {
        ASSERT_TRUE(Arrive());
        customer = Customer();
    }
    if (c.stage == 2) {
        ASSERT_TRUE(WaitOpen());
    }
    if (c.stage == 0) car->engineControlls->TurnOff();
    auto* animator = customer ? customer->object().GetComponent<host::SpriteAnimator>() : nullptr;
    auto cheered = std::make_shared<bool>(false);
    if (animator)
        animator->stateEntered.Add([cheered](const std::string& s) { *cheered = *cheered || s == "Heppy"; });
    panel->GameEnd();
    EXPECT_TRUE(Logged("IcecreamControlls"));
    EXPECT_TRUE(market().closingConsole);
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(BackShown(back), c.stage < 2); // only an open counter had hidden it
    StepSeconds(0.9f);
    EXPECT_FALSE(car->motor());
    StepSeconds(0.2f);
    EXPECT_TRUE(car->motor());
    EXPECT_TRUE(car->body()->object().activeSelf());
    EXPECT_FALSE(CounterShown());
    EXPECT_FALSE(market().correntCharecter);
    // An opening whose delay ran into the close still swapped the back button for the badge.
    EXPECT_EQ(BackShown(back), c.stage == 0);
    StepSeconds(0.3f);
    if (animator) {
        EXPECT_TRUE(*cheered);
    }
    EXPECT_FALSE(market().closingConsole);
    EXPECT_FALSE(market().inMarket);
    EXPECT_FALSE(market().choicesOpen());
    EXPECT_TRUE(follow->OnUpdate());
    StepSeconds(0.6f);
    EXPECT_TRUE(BackShown(back)); // 2 s after the close
    StepSeconds(2);
    EXPECT_TRUE(car->body()->object().activeSelf()); // an opening in the delay does not hide it again
    EXPECT_FALSE(market().choicesOpen());
}

INSTANTIATE_TEST_SUITE_P(Stages, VanGameEndTest,
                         testing::Values(EndCase{"no customer", 0}, EndCase{"during the opening delay", 1},
                                         EndCase{"choices open", 2}),
                         vroomtest::NameEach([](const EndCase& c) { return std::string(c.name); }));

// The customer goes while the counter is about to open: nothing opens and the van drives on.
TEST_F(VanTest, ACounterWithoutItsCustomerLetsTheVanDriveOnToTheNext) {
    Build();
    ASSERT_TRUE(Arrive());
    host::Destroy(Customer()->object());
    StepSeconds(0.7f);
    EXPECT_FALSE(CounterShown());
    EXPECT_FALSE(market().inMarket);
    EXPECT_FALSE(car->inProcess());
    EXPECT_TRUE(Driving());
    EXPECT_TRUE(car->body()->object().activeSelf());
    ASSERT_TRUE(ArriveAndOpen());
    EXPECT_TRUE(Serve());
}

// The van reports to an armed callback at each backset: its start, the opening, the right
// choice and a close.
TEST_F(VanTest, EveryBacksetReportsACharacterWithoutATransform) {
    BuildScene();
    std::vector<TakeIteam>* reports = nullptr;
    // The start's report went to no callback; a callback armed before it would see it.
    SceneObject& made = host::Instantiate(*host().assets().LoadTemplate("Icecream/Car"));
    auto& other = *made.GetComponent<IceCream::CarController>();
    int atStart = 0;
    other.AddTriggerCallBack([&](TakeIteam) { ++atStart; });
    Step();
    EXPECT_EQ(atStart, 1);

    StepSeconds(1.5f);
    reports = &Reports();
    ASSERT_TRUE(ArriveAndOpen());
    EXPECT_EQ(reports->size(), 1u); // the opening
    car->AddTriggerCallBack([&](TakeIteam i) { reports->push_back(i); });
    TapChoice(*RightChoice());
    EXPECT_EQ(reports->size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return !market().closingConsole; }, Seconds{3}));
    car->AddTriggerCallBack([&](TakeIteam i) { reports->push_back(i); });
    car->closeConsole();
    EXPECT_EQ(reports->size(), 3u);
    for (const TakeIteam& r : *reports) {
        EXPECT_EQ(r.itemType, RoadItemType::charecter);
        EXPECT_FALSE(r.transform);
    }
}

// The badge over the back button, by the whole-number quotient of height by width.
TEST_F(VanTest, TheBadgeIsLaidOverTheBackButtonForEachScreen) {
    BuildScene();
    AddBackButton();
    struct Case {
        int w, h;
        float x, y, side;
    };
    const Case cases[] = {{1920, 1080, 43.6f, -30.0f, 40},
                          {1080, 1920, 43.6f, -30.0f, 40},
                          {1080, 2400, 56.1f, -40.45f, 45},
                          {720, 2400, 68.6f - 25.0f / 3, -50.9f + 20.9f / 3, 50 - 10.0f / 3}};
    for (const Case& c : cases) {
        host::Screen::SetSize(c.w, c.h);
        market().backset(true, false);
        EXPECT_NEAR(car->backconsole->anchoredPosition().x, c.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(car->backconsole->anchoredPosition().y, c.y, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(car->backconsole->sizeDelta.x, c.side, 1e-3f);
        EXPECT_TRUE(BadgeShown());
    }
    market().backset(false, false);
    EXPECT_FALSE(BadgeShown());
}

// A running count passed by value: a child's descendants count on from it, and the next
// sibling from the child itself.
TEST_F(VanTest, SortUpCountsOnFromEachChildsOwnOrder) {
    SceneObject& root = SceneObject::Create("Figure");
    auto drawn = [](SceneObject& parent, const char* name) -> SceneObject& {
        SceneObject& o = content::Child(parent, name);
        content::Sprite(o, name, {1, 1}, host::Color::white());
        return o;
    };
    SceneObject& a = drawn(root, "a");
    SceneObject& a1 = drawn(a, "a1");
    SceneObject& a2 = drawn(a, "a2");
    SceneObject& bare = content::Child(root, "bare");
    SceneObject& b1 = drawn(bare, "b1");
    SceneObject& c = drawn(root, "c");
    EXPECT_EQ(IceCream::IceCreamMarket::SortUp(root.transform(), 23, 0, 1), 25);
    auto order = [](SceneObject& o) { return o.GetComponent<host::SpriteRenderer>()->sortingOrder; };
    EXPECT_EQ(order(a), 24);
    EXPECT_EQ(order(a1), 25);
    EXPECT_EQ(order(a2), 26);
    EXPECT_EQ(order(b1), 25);
    EXPECT_EQ(order(c), 25);
}

TEST_F(VanTest, ThePanelRefusesWhatTheVanCannotDoNow) {
    Build();
    EXPECT_THROW(panel->Siren(), std::logic_error);
    EXPECT_THROW(panel->Wash(), std::logic_error);

    car->InGarage = true;
    panel->Music();
    EXPECT_FALSE(car->inProcess());
    car->InGarage = false;

    ASSERT_TRUE(Arrive());
    host::Ref<Transform> first = Customer();
    panel->Addcharecter(); // busy at the counter
    panel->Music();
    EXPECT_FALSE(car->iceCreamMusic->inDance);
    StepSeconds(1);
    int customers = 0;
    for (auto* o : host::FindComponents<host::BoxCollider>())
        if (o->object().tag == "Charecter") ++customers;
    EXPECT_EQ(customers, 1);

    // The garage refuses a busy van.
    car->carTuningRuntime = SceneObject::Create("Tuning").AddComponent<CarTuningRuntime>();
    panel->Tuning();
    EXPECT_TRUE(Logged("CarTuningRuntime: the car is busy"));
    EXPECT_FALSE(car->InGarage);
}

TEST_F(VanTest, TheHornSignalsWithTheVansAnimator) {
    Build();
    panel->Horn();
    EXPECT_TRUE(car->signalAnimator->IsTriggerSet("signal"));
}

// The van's party: the dancers and the van bounce 7 s while the camera holds still, and the
// van drives on as it did before (moved here from the taxi's stand-in).
struct PartyCase {
    bool drivingBefore;
    bool withDancers;
};

class VanPartyTest : public VanTest, public testing::WithParamInterface<PartyCase> {};

TEST_P(VanPartyTest, ThePartyTimesItsDancersAndRestoresTheDrive) {
    const PartyCase& c = GetParam();
    BuildScene();
    if (c.withDancers) {
        SceneObject& group = SceneObject::Create("Party");
        for (int i = 0; i < 3; ++i) {
            SceneObject& d =
                host::Instantiate(*host().assets().LoadTemplate("Icecream/Dancer"), &group.transform());
            d.SetActive(false);
            car->SetObjects(d, 0);
        }
    }
    StepSeconds(1);
    if (!c.drivingBefore) car->takeBehaviour->TurnOff();
    panel->Music();
    EXPECT_TRUE(car->inProcess());
    EXPECT_FALSE(Driving());
    panel->Addcharecter(); // refused while dancing
    StepSeconds(1.1f);
    if (c.withDancers) {
        EXPECT_TRUE(car->charecters[0]->object().activeSelf());
        EXPECT_NEAR(car->charecters[0]->parent()->position().y, car->transform().position().y + 3, 0.5f);
    }
    EXPECT_FALSE(follow->OnUpdate());
    StepSeconds(7 - 0.3f);
    EXPECT_TRUE(car->inProcess());
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{1.5f}));
    EXPECT_TRUE(follow->OnUpdate());
    if (c.withDancers) {
        EXPECT_FALSE(car->charecters[0]->object().activeSelf());
    }
    EXPECT_EQ(Driving(), c.drivingBefore);
    EXPECT_TRUE(Logged("Rigds"));
    EXPECT_FALSE(market().correntCharecter); // the refused order brought nobody
}

INSTANTIATE_TEST_SUITE_P(Drives, VanPartyTest,
                         testing::Values(PartyCase{true, true}, PartyCase{false, true},
                                         PartyCase{false, false}, PartyCase{true, false}),
                         vroomtest::NameEach([](const PartyCase& c) {
                             return std::string(c.drivingBefore ? "driving" : "parked") +
                                    (c.withDancers ? " with dancers" : " alone");
                         }));

} // namespace
