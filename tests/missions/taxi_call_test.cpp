#include <gtest/gtest.h>

#include "driving/barriers/BarierRoadMode.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/progress/Mission.h"
#include "driving/spawning/SpawnItem.h"
#include "missions/fire/FireCall.h"
#include "missions/taxi/TaxiCall.h"
#include "progression/MapPresenter.h"
#include "tests/missions/TaxiScene.h"
#include "tests/support/ParamNames.h"

using missiontest::TaxiTest;

namespace {

// The taxi's call mission on the real taxi and its panel.
class TaxiCallTest : public TaxiTest {
protected:
    void StartMission() {
        MapPresenter::index() = 0; // the distances of a first level
        BuildScene();
        host::SceneObject& modeRoot = host::Instantiate(*host().assets().LoadTemplate("Modules/TaxiCall"));
        mode = modeRoot.GetComponentInChildren<Taxi::TaxiCall>();
        ASSERT_TRUE(mode);
        mode->controllProvider = panel;
        InitData shared{{"IndefeniteController", road},
                        {"CameraFollowController", follow},
                        {"SceneController", nullptr},
                        {"Wallet", nullptr}};
        for (auto& applyer : mode->connectedModeApplyers)
            applyer->InitializeSharedComponents(shared);
        mode->StartMode();
    }
    ControllButton* Button(ControllButtonType type) {
        return panel->controlButtonsController->GetButton(type);
    }
    bool Shows(ControllButtonType type) { return Button(type)->object().activeInHierarchy(); }
    void Accept() { Button(ControllButtonType::Mission)->Call(); }

    Taxi::TaxiCall* mode = nullptr;
};

TEST_F(TaxiCallTest, ACallBringsAPassengerTheMissionsEndADestinationAndTheDeliveryTheFinalGift) {
    StartMission();
    StepSeconds(0.9f);
    EXPECT_FALSE(Shows(ControllButtonType::Mission)); // no earlier than 1 s after the start
    StepSeconds(0.2f);
    ASSERT_TRUE(Shows(ControllButtonType::Mission));
    Accept();
    EXPECT_FALSE(Shows(ControllButtonType::Mission));
    EXPECT_FALSE(Shows(ControllButtonType::Action));
    EXPECT_TRUE(Logged("Call"));
    // The mission starts in the frame the taxi stops at the passenger, before it is seated.
    ASSERT_TRUE(StepUntil([&] { return Logged("StartProgress"); }));
    EXPECT_EQ(taker().Count(), 0);
    EXPECT_FALSE(Driving());
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1; }, Seconds{2}));
    // At the mission's end the road puts a drop-off ahead; the taxi lets its passenger out.
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 0; }, Seconds{60}));
    EXPECT_FALSE(Logged("GiftPatern"));
    ASSERT_TRUE(StepUntil([&] { return Shows(ControllButtonType::Action); }, Seconds{1})); // MissionComplete
    ASSERT_TRUE(StepUntil([&] { return Logged("GiftPatern"); }, Seconds{60}));             // the final gift
    EXPECT_TRUE(Driving());
}

// The child may deliver the passenger with the taxi's own button before the mission's end;
// the drop-off of the mission then finds nobody aboard and must not strand the taxi.
TEST_F(TaxiCallTest, AMissionDropOffWithThePassengerAlreadyDeliveredStillEndsTheMission) {
    StartMission();
    StepSeconds(1.1f);
    Accept();
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1 && !car->inProcess(); }));
    panel->GetPlaceOrCharecter(); // the destination button
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 0; }));
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{5}));
    ASSERT_TRUE(StepUntil([&] { return Logged("nobody to let out"); }, Seconds{60}));
    ASSERT_TRUE(StepUntil([&] { return Logged("GiftPatern"); }, Seconds{60}));
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess() && Driving(); }, Seconds{2}));
}

TEST_F(TaxiCallTest, ACallShowingWhenTheControlsHideIsAcceptedWhenTheyShowAgain) {
    StartMission();
    StepSeconds(1.1f);
    ASSERT_TRUE(Shows(ControllButtonType::Mission));
    panel->HideControlls();
    StepSeconds(1);
    EXPECT_FALSE(Logged("StartProgress"));
    panel->ShowControlls();
    ASSERT_TRUE(StepUntil([&] { return Logged("StartProgress"); }));
}

TEST_F(TaxiCallTest, NoCallIsOfferedWhileTheTaxiIsBusyOrCarrying) {
    BuildScene();
    road->AddCharecter(0, car->takeBehaviour);
    host::SceneObject& modeRoot = host::Instantiate(*host().assets().LoadTemplate("Modules/TaxiCall"));
    mode = modeRoot.GetComponentInChildren<Taxi::TaxiCall>();
    mode->controllProvider = panel;
    mode->StartMode();
    StepSeconds(8);
    EXPECT_EQ(taker().Count(), 1); // seated and carried: still no call
    EXPECT_FALSE(Shows(ControllButtonType::Mission));
    panel->GetPlaceOrCharecter();
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 0 && !car->inProcess(); }));
    ASSERT_TRUE(StepUntil([&] { return Shows(ControllButtonType::Mission); }, Seconds{3.1f}));
}

// The fire mode on the taxi: its job is the Action button's, here the taxi's passenger
// button, and the taxi's stop at the passenger is the reported job (`charecter`). The train's
// mode runs on the train (train_test.cpp).
struct JobCase {
    const char* what;
    RoadItemType continueMission, completeMission;
    bool completes; // else a new mission starts
};
void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.what;
}

class JobReportTest : public TaxiCallTest, public testing::WithParamInterface<JobCase> {};

TEST_P(JobReportTest, TheReportedJobContinuesOrCompletesByItsType) {
    const JobCase& c = GetParam();
    BuildScene();
    host::SceneObject& o = host::SceneObject::Create("Mode");
    o.SetActive(false);
    auto& fire = o.AddComponent<FireCall>();
    fire.continueMission = c.continueMission;
    fire.completeMission = c.completeMission;
    CallMissionBase* m = &fire;
    auto from = [&](const char* path) { return host().assets().LoadTemplate(path); };
    m->mission = from("Taxi/Mission")->GetComponent<Mission>();
    m->barier = from("Taxi/BarierRoad")->GetComponent<BarierRoadMode>();
    m->finish = from("Driving/Gift")->GetComponent<SpawnItem>();
    o.SetActive(true);
    m->controllProvider = panel;
    InitData shared{{"IndefeniteController", road},
                    {"CameraFollowController", follow},
                    {"SceneController", nullptr},
                    {"Wallet", nullptr}};
    for (auto& applyer : m->connectedModeApplyers)
        applyer->InitializeSharedComponents(shared);
    m->StartMode();
    ASSERT_TRUE(StepUntil([&] { return Shows(ControllButtonType::Mission); }, Seconds{4}));
    Accept();
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1; }, Seconds{60})); // the job: a passenger
    if (c.completes) {
        ASSERT_TRUE(StepUntil([&] { return Logged("GiftPatern"); }, Seconds{60}));
    } else {
        StepSeconds(2);
        int starts = 0;
        for (auto& l : logs())
            starts += l == "StartProgress";
        EXPECT_EQ(starts, 2); // a second mission
        EXPECT_FALSE(Logged("GiftPatern"));
    }
    EXPECT_TRUE(Logged("Mission :"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, JobReportTest,
    testing::Values(JobCase{"fire completes", RoadItemType::place, RoadItemType::charecter, true},
                    JobCase{"fire continues", RoadItemType::charecter, RoadItemType::place, false},
                    JobCase{"fire: equal types continue", RoadItemType::charecter, RoadItemType::charecter,
                            false}),
    vroomtest::NameEach([](const JobCase& c) { return c.what; }));

} // namespace
