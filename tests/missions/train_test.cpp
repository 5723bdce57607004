// The train game: its seats, the passenger button, the cave and aquapark sections, the dash,
// the wash and the train's call mission.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "driving/modes/GameModeApplyer.h"
#include "driving/road/IndefeniteController.h"
#include "missions/train/TrainCall.h"
#include "missions/train/TrainTaker.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "progression/MapPresenter.h"
#include "tests/missions/TrainFixture.h"
#include "tests/support/ParamNames.h"
#include "workshop/Washing.h"

using missiontest::TrainGameTest;
using missiontest::TrainTest;

namespace {

bool Motor(const TrainCarController& t) {
    return t.motor();
}

// Every seat takes a "Bunny", and the road offers only "Bunny": a repeated name fills the
// next hidden seat of that name, and a full train's press starts the swap.
TEST_F(TrainTest, PassengersFillTheHiddenSeatsAndAFullTrainsPressStartsTheSwap) {
    MakeTrain({"Bunny"});
    NameSeats("Bunny");
    Seat(*train, 1);
    ASSERT_EQ(train->charecters.size(), 3u);
    EXPECT_EQ(train->CountFree(), 2);
    for (int free : {1, 0}) {
        ASSERT_TRUE(PickUp());
        EXPECT_EQ(train->avilableCharecters, free);
        EXPECT_EQ(Shown(*train), 3 - free);
    }
    EXPECT_FALSE(panel->_inProcess);
    panel->GetCharecter();
    EXPECT_TRUE(panel->_inProcess) << "the full train's press swaps";
}

// The stop, 1 s, the figure shown and the road passenger gone, 1 s more, and the train drives.
TEST_F(TrainTest, ThePassengerIsSeatedASecondAfterTheStopAndTheTrainDrivesOnASecondLater) {
    MakeTrain({"Fox"});
    panel->GetCharecter();
    ASSERT_TRUE(StepUntil([&] { return panel->item() != nullptr; }, Seconds{5}));
    host::Ref<host::Transform> passenger(panel->item());
    ASSERT_EQ(passenger->object().name, "Fox");
    ASSERT_TRUE(StepUntil([&] { return !Motor(*train); }, Seconds{10})) << "the train never stops";
    host::Transform* fox = nullptr;
    for (auto& f : train->charecters)
        if (f->object().name == "Fox") fox = f.get();
    ASSERT_TRUE(fox);
    StepSeconds(0.9f);
    EXPECT_FALSE(fox->object().activeSelf());
    EXPECT_TRUE(passenger);
    StepSeconds(0.2f);
    EXPECT_TRUE(fox->object().activeSelf());
    EXPECT_FALSE(passenger) << "the road passenger is gone";
    EXPECT_TRUE(train->inProcess());
    StepSeconds(1.0f);
    EXPECT_FALSE(train->inProcess());
    EXPECT_TRUE(Motor(*train));
    EXPECT_EQ(train->avilableCharecters, 2);
}

TEST_F(TrainTest, APassengerWithoutAMatchingSeatStaysOnTheRoadAndTheCountHolds) {
    MakeTrain({"Bunny"});
    NameSeats("Bear");
    ASSERT_TRUE(PickUp());
    ASSERT_TRUE(panel->item());
    EXPECT_TRUE(panel->item()->object().activeInHierarchy());
    EXPECT_EQ(train->avilableCharecters, 3);
    EXPECT_EQ(Shown(*train), 0);
    EXPECT_TRUE(Motor(*train));
}

// The passenger button orders nobody while the train is in a section, busy or swapping.
struct Refusal {
    const char* what;
    void (*set)(TrainControll&, TrainCarController&);
    bool waitBusy; // until the train is taking its first passenger
};
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.what;
}
class PassengerRefusalTest : public TrainTest, public testing::WithParamInterface<Refusal> {};

TEST_P(PassengerRefusalTest, ThePassengerButtonOrdersNobody) {
    MakeTrain();
    GetParam().set(*panel, *train);
    if (GetParam().waitBusy) {
        ASSERT_TRUE(StepUntil([&] { return train->inProcess(); }, Seconds{10}));
    }
    host::Transform* before = panel->item();
    panel->GetCharecter();
    StepSeconds(2);
    EXPECT_EQ(panel->item(), before) << "a passenger was ordered";
}

INSTANTIATE_TEST_SUITE_P(
    Train, PassengerRefusalTest,
    testing::Values(Refusal{"in a cave section", [](TrainControll& p, TrainCarController&) { p.SetConave(); },
                            false},
                    Refusal{"busy", [](TrainControll& p, TrainCarController&) { p.GetCharecter(); }, true},
                    Refusal{"during a swap",
                            [](TrainControll& p, TrainCarController& t) {
                                missiontest::TrainLook::Seat(t, 3);
                                p.GetCharecter();
                                for (auto& f : t.charecters)
                                    f->object().SetActive(false); // free seats again, still swapping
                            },
                            false}),
    vroomtest::NameEach([](const Refusal& r) { return r.what; }));

// Both section buttons lay their section as the next piece; the train's leaving "In" hides the
// controls with nitro on, and leaving that section's "Exit" gives them back with nitro off.
struct SectionCase {
    const char* what;
    void (*press)(TrainControll&);
    const char* section;
};
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.what;
}
class SectionTest : public TrainTest, public testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTest, TheControlsHideThroughTheSectionAndComeBackAtItsExit) {
    const SectionCase& c = GetParam();
    MakeTrain();
    c.press(*panel);
    EXPECT_TRUE(train->inCave);
    EXPECT_TRUE(panel->inProcess());
    ASSERT_TRUE(StepUntil([&] { return train->uiShow; }, Seconds{30})) << "the train never enters";
    ASSERT_TRUE(train->cave);
    EXPECT_EQ(train->cave->object().name, c.section);
    EXPECT_FALSE(panel->isActiveControlls());
    EXPECT_TRUE(train->nitro());
    // Another section's "Exit" on the way changes nothing.
    host::SceneObject& other = host::SceneObject::Create("Other");
    host::SceneObject& exit = host::SceneObject::Create("Exit", &other.transform());
    exit.tag = "Place";
    auto& box = exit.AddComponent<host::BoxCollider>();
    box.size = {1, 8};
    box.isTrigger = true;
    float x = train->transform().position().x + 6;
    exit.transform().SetPosition({x, train->transform().position().y, 0});
    ASSERT_TRUE(
        StepUntil([&] { return train->transform().position().x > x + 9 || !train->uiShow; }, Seconds{5}));
    EXPECT_TRUE(train->uiShow) << "a foreign Exit ended the section";
    EXPECT_FALSE(panel->isActiveControlls());

    ASSERT_TRUE(StepUntil([&] { return !train->uiShow; }, Seconds{10})) << "the train never leaves";
    EXPECT_FALSE(train->inCave);
    EXPECT_FALSE(train->cave);
    EXPECT_TRUE(panel->isActiveControlls());
    EXPECT_FALSE(train->nitro());
    EXPECT_FALSE(panel->inProcess());
}

INSTANTIATE_TEST_SUITE_P(Train, SectionTest,
                         testing::Values(SectionCase{"cave", [](TrainControll& p) { p.SetConave(); }, "Cave"},
                                         SectionCase{"aquapark", [](TrainControll& p) { p.SetAquarium(); },
                                                     "Aquapark"}),
                         vroomtest::NameEach([](const SectionCase& c) { return c.what; }));

TEST_F(TrainTest, TheSectionButtonsAreRefusedInASectionAndTheRoadKnowsBothSections) {
    MakeTrain();
    ASSERT_GE(road->prefabs.size(), 2u);
    std::vector<std::string> sections;
    for (const RoadItemPrefab& p : road->prefabs)
        if (p.type == RoadItemType::roadPlace) sections.push_back(p.transform->object().name);
    EXPECT_EQ(sections, (std::vector<std::string>{"Cave", "Aquapark"}));
    panel->SetConave();
    ASSERT_TRUE(StepUntil([&] { return train->uiShow; }, Seconds{30}));
    panel->SetAquarium(); // refused: the train is inside
    ASSERT_TRUE(StepUntil([&] { return !train->inCave; }, Seconds{10}));
    StepSeconds(6);
    EXPECT_FALSE(train->inCave) << "a second section was ordered inside the first";
    EXPECT_FALSE(train->uiShow);
}

// The dash ends 5 units ahead after 1 s, standing or at speed; a second press during it is
// ignored, so the first one's end leaves the body dynamic.
TEST_F(TrainTest, TheDashEndsFiveUnitsAheadAfterOneSecondWhateverTheSpeed) {
    MakeTrain();
    host::Body& body = *train->rigidbody();
    auto pace = [&] {
        float from = body.position().x;
        StepSeconds(0.5f);
        return (body.position().x - from) / 0.5f;
    };
    for (bool moving : {false, true}) {
        if (!moving) {
            train->engineControlls->TurnOff();
            StepSeconds(3);
            ASSERT_LT(pace(), 0.1f);
        } else {
            train->engineControlls->TurnOn();
            StepSeconds(3);
            ASSERT_GT(pace(), 5);
        }
        float x0 = body.position().x;
        panel->SnakeJump();
        EXPECT_EQ(body.type(), host::BodyType::Kinematic);
        StepSeconds(0.5f);
        panel->SnakeJump(); // ignored
        ASSERT_TRUE(StepUntil([&] { return body.type() == host::BodyType::Dynamic; }, Seconds{1}));
        EXPECT_NEAR(body.position().x, x0 + 5, 0.1f) << (moving ? "at speed" : "standing");
        StepSeconds(0.6f);
        EXPECT_EQ(body.type(), host::BodyType::Dynamic) << "a second dash ran";
    }
}

TEST_F(TrainTest, ThePuffEmitsTwentyAndTheUnsupportedOperationsThrow) {
    MakeTrain();
    host::ParticleSystem& puff = *train->particleSystem;
    int before = puff.emittedCount();
    panel->SimulateParticle();
    EXPECT_EQ(puff.emittedCount() - before, 20);
    EXPECT_THROW(panel->Signal(), NotImplementedOperation);
    EXPECT_THROW(panel->Siren(), NotImplementedOperation);
    EXPECT_THROW(panel->Dance(), NotImplementedOperation);
    EXPECT_THROW(panel->Tuning(), NotImplementedOperation);
    EXPECT_THROW(panel->Wash(), NotImplementedOperation);
}

// The train's call mission: the call's job is the Passenger press, the train's stop at the
// passenger is the report, and any report ends the level with its final gift.
class TrainCallTest : public TrainTest {
protected:
    void StartMission(bool bariers = false) {
        MapPresenter::index() = 0;
        host::SceneObject& modeRoot = host::Instantiate(*host().assets().LoadTemplate("Modules/TrainCall"));
        mode = modeRoot.GetComponentInChildren<TrainCall>();
        ASSERT_TRUE(mode);
        mode->controllProvider = panel;
        // Without a runner the barrier road would offer no jump over its barriers.
        if (bariers) {
            runner = &camera->AddComponent<SceneController>();
            runner->controlls = panel;
        } else {
            mode->barier = nullptr;
        }
        InitData shared{{"IndefeniteController", road},
                        {"CameraFollowController", follow},
                        {"SceneController", runner},
                        {"Wallet", nullptr}};
        for (auto& applyer : mode->connectedModeApplyers)
            applyer->InitializeSharedComponents(shared);
        mode->StartMode();
        ASSERT_TRUE(StepUntil([&] { return Shows(ControllButtonType::Mission); }, Seconds{4}));
        panel->controlButtonsController->GetButton(ControllButtonType::Mission)->Call();
    }
    bool Shows(ControllButtonType type) {
        return panel->controlButtonsController->GetButton(type)->object().activeInHierarchy();
    }
    // Steps as a child plays the barrier road: every jump offered is taken.
    ::testing::AssertionResult Drive(const std::function<bool()>& done, Seconds limit) {
        return StepUntil(
            [&] {
                if (panel->canJumpNow()) panel->Jump();
                return done();
            },
            limit);
    }
    TrainCall* mode = nullptr;
    SceneController* runner = nullptr;
};

TEST_F(TrainCallTest, TheCallsJobPressesPassengerAndTheArrivalEndsTheLevel) {
    MakeTrain();
    StartMission();
    ASSERT_TRUE(StepUntil([&] { return panel->item() != nullptr; }, Seconds{60})) << "no passenger ordered";
    ASSERT_TRUE(StepUntil([&] { return !Motor(*train); }, Seconds{20})) << "the train never stops";
    ASSERT_TRUE(StepUntil([&] { return Logged("GiftPatern"); }, Seconds{60}));
    EXPECT_TRUE(Logged("itemType"));
}

// On the barrier road the train on its way to the passenger still gets the jump over a
// barrier; busy as it is, without it the train would stand at the barrier for good.
TEST_F(TrainCallTest, OnTheBarrierRoadTheTrainJumpsOnItsWayToThePassenger) {
    MakeTrain();
    StartMission(true);
    ASSERT_TRUE(Drive([&] { return Logged("itemType"); }, Seconds{120})) << "the passenger is never reached";
    ASSERT_TRUE(Drive([&] { return Logged("GiftPatern"); }, Seconds{120}));
}

// A full train's Mission press swaps; the armed report moves to the new train, whose first
// arrival ends the level.
TEST_F(TrainCallTest, WithAFullTrainTheMissionSwapsAndTheNewTrainsArrivalEndsTheLevel) {
    MakeTrain();
    Seat(*train, 3);
    host::Ref<TrainCarController> old(train);
    StartMission();
    ASSERT_TRUE(StepUntil([&] { return panel->_inProcess; }, Seconds{60})) << "the Mission press never swaps";
    ASSERT_TRUE(SwapDone());
    EXPECT_FALSE(old);
    EXPECT_FALSE(Logged("GiftPatern"));
    ASSERT_TRUE(Driven().triggerCallBack()) << "the report stayed on the old train";
    panel->GetCharecter();
    ASSERT_TRUE(StepUntil([&] { return Logged("GiftPatern"); }, Seconds{60}));
}

// On the shipped scene: the bar, both sections laid by their buttons, and the wash.
TEST_F(TrainGameTest, TheBarOffersTheTrainsButtonsAndNoTuning) {
    for (const char* name : {"Passenger", "Cave", "Aquarium", "Dash", "Puff", "Wash", "Night", "Speed"})
        EXPECT_TRUE(Button(name)) << name;
    EXPECT_FALSE(Button("Tuning"));
    EXPECT_EQ(Train()->charecters.size(), 3u);
    EXPECT_EQ(Train()->vagons.size(), 2u);
    EXPECT_EQ(Train()->allwheels.size(), 6u);
    EXPECT_EQ(Train()->CountFree(), 3) << "the train starts empty";
}

TEST_F(TrainGameTest, TheCaveButtonTakesTheTrainThroughTheCaveAndGivesTheControlsBack) {
    host::SceneObject* cave = Button("Cave");
    ASSERT_TRUE(cave);
    TapUi(*cave);
    ASSERT_TRUE(StepUntil([] { return Train()->uiShow; }, Seconds{30}));
    EXPECT_FALSE(Button("Passenger")) << "the controls hide inside";
    ASSERT_TRUE(StepUntil([] { return !Train()->inCave; }, Seconds{15}));
    EXPECT_TRUE(Button("Passenger"));
    host::SceneObject* aquarium = Button("Aquarium");
    ASSERT_TRUE(aquarium);
    TapUi(*aquarium);
    ASSERT_TRUE(StepUntil([] { return Train()->uiShow; }, Seconds{30}));
    EXPECT_EQ(Train()->cave->object().name, "Aquapark");
    ASSERT_TRUE(StepUntil([] { return !Train()->inCave; }, Seconds{15}));
    EXPECT_TRUE(Button("Passenger"));
}

// The wash hides exactly the seated figures and shows them again at the hand-back; a refused
// wash changes nothing and sets no end action.
TEST_F(TrainGameTest, TheWashHidesTheSeatedFiguresAndShowsThemAgainAtTheHandBack) {
    TrainCarController& t = *Train();
    auto* wash = host::FindComponent<WashingController>();
    ASSERT_TRUE(wash);
    t.charecters[0]->object().SetActive(true);
    t.charecters[2]->object().SetActive(true);

    SceneController::stoped() = true;
    Panel()->WashCar();
    Step(2);
    EXPECT_EQ(Shown(t), 2) << "a refused wash hid the passengers";
    if (SpreyController* station = wash->spreyController.get()) {
        EXPECT_FALSE(station->action);
    }
    SceneController::stoped() = false;

    host::SceneObject* button = Button("Wash");
    ASSERT_TRUE(button);
    TapUi(*button);
    ASSERT_TRUE(
        StepUntil([&] { return wash->spreyController && wash->spreyController->action; }, Seconds{2}));
    EXPECT_EQ(Shown(t), 0);
    StepSeconds(2);
    wash->spreyController->BackToCar();
    ASSERT_TRUE(StepUntil([&] { return Shown(t) == 2; }, Seconds{10})) << "the passengers never come back";
    EXPECT_TRUE(t.charecters[0]->object().activeSelf());
    EXPECT_FALSE(t.charecters[1]->object().activeSelf());
    EXPECT_TRUE(t.charecters[2]->object().activeSelf());
}

} // namespace
