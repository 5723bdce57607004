/*
 * Drives the control panel of the endless road scene: the button bar, mission calls, item placing
 * and the jump offer, and checks what reaches the car, the taker and the road. Each fixture test
 * starts with a built scene and the controls already shown. The tests steer the shared taker by
 * hand: its isTaking flag makes the car busy, and stepping frames then lets the panel's waiting
 * work notice the change. Taps go through a button's click event, so they exercise the listeners
 * bound at that moment.
 */
#include "tests/driving/EndlessRoadScene.h"

using namespace host;

namespace vroomtest {
namespace {

class Controls : public EndlessRoadTest {
protected:
    // The order matters: the base set-up comes first, and the panel exists only once the scene is
    // built. A ShowControlls call inside a test is therefore a repeated showing.
    void SetUp() override {
        EndlessRoadTest::SetUp();
        BuildScene();
        panel->ShowControlls();
    }
    bool Shown(ControllButtonType t) { return Button(t)->isActive(); }
    // Taps the bar's button as a player would.
    void Tap(ControllButtonType t) { Button(t)->ClickButton()->onClick.Raise(); }
};

// Compares the raw integers, so inserting or reordering enumerators fails here even though code
// using the names would still compile. Note the gap between 2 and 8.
TEST_F(Controls, ButtonTypesKeepTheirNumbers) {
    EXPECT_EQ(int(ControllButtonType::Speed), 0);
    EXPECT_EQ(int(ControllButtonType::Mission), 1);
    EXPECT_EQ(int(ControllButtonType::Action), 2);
    EXPECT_EQ(int(ControllButtonType::Jump), 8);
    EXPECT_EQ(int(ControllButtonType::Help), 9);
}

TEST_F(Controls, ShowControllsWiresTheTakerAndTheConditionIntoTheRoad) {
    EXPECT_TRUE(panel->isActiveControlls());
    EXPECT_EQ(panel->cameraFollowController(), follow);
    EXPECT_EQ(panel->indefeniteController(), road);
    EXPECT_EQ(panel->currentCar(), car);
    ASSERT_TRUE(road->AddingCondition);
    EXPECT_EQ(road->AddingCondition(), RoadItemType::charecter);
    EXPECT_EQ(road->takeBehaviour.lock(), taker);
}

// The mapping is crossed: place asks for a character to pick up, charecter for a drop-off place.
TEST_F(Controls, PlaceIteamMappingIsCrossed) {
    struct Case {
        RoadItemType type;
        bool charecter, place;
    };
    taker->release = true;
    for (Case c : {Case{RoadItemType::place, true, false}, Case{RoadItemType::charecter, false, true},
                   Case{RoadItemType::gift, false, false}}) {
        SCOPED_TRACE(int(c.type));
        // Both lists are emptied so that the sizes below count this case alone. triggerActions
        // keeps growing across cases, hence the snapshot and the comparison with actions + 1.
        taker->charecters.clear();
        taker->places.clear();
        int actions = panel->triggerActions;
        panel->PlaceIteam(c.type);
        // Stops at the first pick-up or drop-off, at most 900 steps. The gift case is expected to
        // place nothing, so it runs through all 900 before the lists are checked.
        for (int i = 0; i < 60 * 15 && taker->charecters.empty() && taker->places.empty(); ++i)
            Step(1);
        EXPECT_EQ(taker->charecters.size(), c.charecter ? 1u : 0u);
        EXPECT_EQ(taker->places.size(), c.place ? 1u : 0u);
        if (c.charecter || c.place) {
            EXPECT_EQ(panel->triggerActions, actions + 1); // OnTriggerActionDone was armed
        } else {
            // Nothing placed, the callback is armed all the same.
            ASSERT_TRUE(car->triggerCallBack());
            // With no item on the road nothing sets off the callback, so it is fired by hand after
            // checking that one is armed.
            car->OnTriggerCall();
            EXPECT_EQ(panel->triggerActions, actions + 1);
        }
        StepSeconds(1);
    }
}

TEST_F(Controls, PlaceIteamWithCallbackArmsThatCallback) {
    taker->release = true;
    std::vector<RoadItemType> got;
    // Asking for place yields an item reported as charecter, the same crossing as above. The
    // callback passed in takes the place of the panel's own, which is why triggerActions stays at
    // 0.
    panel->PlaceIteam(RoadItemType::place, [&](TakeIteam t) { got.push_back(t.itemType); });
    for (int i = 0; i < 60 * 15 && got.empty(); ++i)
        Step(1);
    EXPECT_EQ(got, std::vector<RoadItemType>{RoadItemType::charecter});
    EXPECT_EQ(panel->triggerActions, 0);
}

// Each blocking state is set alone and undone before the next, so every false result has a single
// cause. The last check shows that nothing lingers.
TEST_F(Controls, CanCallOnlyWhenTheCarIsFree) {
    EXPECT_TRUE(panel->CanCall());
    car->InGarage = true;
    EXPECT_FALSE(panel->CanCall());
    car->InGarage = false;
    taker->isTaking = true; // a taker whose vehicle never finishes keeps the car busy
    EXPECT_FALSE(panel->CanCall());
    taker->isTaking = false;
    taker->takeIteams.emplace_back(car->transform()); // carrying: a non-blocking mission
    EXPECT_FALSE(panel->CanCall());
    taker->takeIteams.clear();
    EXPECT_TRUE(panel->CanCall());
}

TEST_F(Controls, CallShowsTheBlinkingMissionButtonAndATapAcceptsIt) {
    int accepted = 0;
    panel->Call([&] { ++accepted; });
    EXPECT_TRUE(Shown(ControllButtonType::Mission));
    EXPECT_FALSE(Shown(ControllButtonType::Action));
    StepSeconds(1);
    EXPECT_NE(Button(ControllButtonType::Mission)->transform().localScale(), Vector3(0, 0, 0));
    Tap(ControllButtonType::Mission);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Shown(ControllButtonType::Mission));
    // Accepting hides Mission but doesn't bring Action back; that happens only at
    // OnMissionComplete below.
    EXPECT_FALSE(Shown(ControllButtonType::Action));
    EXPECT_TRUE(Logged("Call"));
    Tap(ControllButtonType::Mission); // listeners are gone
    EXPECT_EQ(accepted, 1);
    panel->OnMissionComplete();
    EXPECT_TRUE(Shown(ControllButtonType::Action));
}

TEST_F(Controls, OnlyTheLatestCallIsBoundAndBlinks) {
    int first = 0, second = 0;
    // Counted before the first call, so the limit of one extra routine covers both calls together.
    // The second call must also replace the first listener, or the single tap would raise both
    // counters.
    std::size_t routines = panel->RoutineCount();
    panel->Call([&] { ++first; });
    panel->Call([&] { ++second; });
    StepSeconds(2);
    EXPECT_LE(panel->RoutineCount(), routines + 1); // one blink, not one per call
    Tap(ControllButtonType::Mission);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Controls, CallWithDurationHidesTheButtonWhenItRunsOut) {
    panel->Call([] {}, 2);
    StepSeconds(1);
    EXPECT_TRUE(Shown(ControllButtonType::Mission));
    // Three seconds have now passed in total, beyond the duration of 2; the check after one second
    // falls inside it.
    StepSeconds(2);
    EXPECT_FALSE(Shown(ControllButtonType::Mission));
}

TEST_F(Controls, HidingDuringACallAndShowingAgainAcceptsIt) {
    int accepted = 0;
    panel->Call([&] { ++accepted; });
    panel->HideControlls();
    EXPECT_FALSE(panel->isActiveControlls());
    EXPECT_FALSE(panel->mainUI->object().activeSelf());
    EXPECT_TRUE(panel->isMissionHided());
    EXPECT_FALSE(Shown(ControllButtonType::Mission));
    // Showing the controls again runs the pending callback without any tap and clears the
    // hidden-mission flag. The second hide and show therefore leaves accepted at 1.
    panel->ShowControlls();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(panel->isMissionHided());
    EXPECT_FALSE(Shown(ControllButtonType::Mission));
    panel->HideControlls();
    panel->ShowControlls();
    EXPECT_EQ(accepted, 1);
}

TEST_F(Controls, GameEndIsFinal) {
    int ended = 0, hides = 0;
    panel->OnGameEnd.Add([&] { ++ended; });
    panel->OnControllsHide.Add([&] { ++hides; });
    // Hidden before the game ends, so the later ShowControlls has something to refuse. This is the
    // one hide that is counted: the HideControlls after the end raises no further event.
    panel->HideControlls();
    panel->GameEnd();
    EXPECT_TRUE(panel->gameEnd());
    EXPECT_EQ(ended, 1);
    panel->ShowControlls();
    EXPECT_FALSE(panel->isActiveControlls());
    panel->HideControlls();
    EXPECT_EQ(hides, 1);
    // The end holds only as long as the flag does; clearing it lets the controls appear again.
    panel->SetGameEnd(false);
    panel->ShowControlls();
    EXPECT_TRUE(panel->isActiveControlls());
}

TEST_F(Controls, JumpButtonFollowsTheCarUntilItIsBusy) {
    taker->isTaking = true;
    panel->ShowJumpButton();
    EXPECT_FALSE(panel->canJumpNow());
    taker->isTaking = false;
    panel->ShowJumpButton();
    panel->ShowJumpButton(); // a second offer keeps one follower
    ASSERT_TRUE(panel->canJumpNow());
    EXPECT_TRUE(Shown(ControllButtonType::Jump));
    // Taken before any frame runs, because the follower moves the button as frames pass and the
    // test needs the old position to compare with.
    Vector3 start = panel->jumpButton->transform().position();
    StepSeconds(1);
    Vector3 screen = Camera::main()->WorldToScreenPoint(car->transform().position());
    Vector3 now = panel->jumpButton->transform().position();
    EXPECT_NE(now, start);
    EXPECT_GT(now.x, screen.x); // beside the car, ahead of it
    EXPECT_GT(panel->jumpButton->transform().localScale().x, 1.2f);
    taker->isTaking = true;
    Step(2);
    EXPECT_FALSE(Shown(ControllButtonType::Jump));
    taker->isTaking = false;
    panel->ShowJumpButton();
    Step(1);
    // Jumping uses up the offer: the button goes at once, without a frame step, and the car
    // becomes busy with the jump.
    panel->Jump();
    EXPECT_FALSE(panel->canJumpNow());
    EXPECT_FALSE(Shown(ControllButtonType::Jump));
    EXPECT_TRUE(car->inProcess()); // jumping
}

// A jump zone is entered once: a car busy there (stopped for a passenger right before the
// barrier) is offered the jump once it is free, unless it has left the zone meanwhile.
TEST_F(Controls, AJumpOfferMadeWhileBusyWaitsForTheCarUntilTheZoneIsLeft) {
    taker->isTaking = true;
    panel->ShowJumpButton(); // entering the zone busy
    Step(3);
    EXPECT_FALSE(Shown(ControllButtonType::Jump));
    taker->isTaking = false;
    Step(2);
    EXPECT_TRUE(panel->canJumpNow());
    EXPECT_TRUE(Shown(ControllButtonType::Jump)) << "a free car before the barrier has nothing to press";

    taker->isTaking = true; // busy again inside the zone: hidden, and back once free
    Step(2);
    EXPECT_FALSE(Shown(ControllButtonType::Jump));
    taker->isTaking = false;
    Step(2);
    EXPECT_TRUE(Shown(ControllButtonType::Jump));

    // Withdraws the offer left from the steps above, so the last part begins with none. Hiding
    // stands for leaving the zone and must also cancel an offer that is still waiting for a busy
    // car.
    panel->HideJumpButton();
    taker->isTaking = true;
    panel->ShowJumpButton();
    panel->HideJumpButton(); // the zone left while busy: nothing waits any more
    taker->isTaking = false;
    Step(3);
    EXPECT_FALSE(panel->canJumpNow());
    EXPECT_FALSE(Shown(ControllButtonType::Jump));
}

TEST_F(Controls, ButtonBarShowsAndHidesByType) {
    ControlButtonsController& bar = *panel->controlButtonsController;
    // Everything is hidden first, so what is visible afterwards is the work of ShowAll, which
    // leaves out Mission and Jump.
    bar.HideAllBut({});
    bar.ShowAll();
    EXPECT_TRUE(Shown(ControllButtonType::Speed));
    EXPECT_TRUE(Shown(ControllButtonType::Action));
    EXPECT_FALSE(Shown(ControllButtonType::Mission));
    EXPECT_FALSE(Shown(ControllButtonType::Jump));
    bar.HideAllBut({ControllButtonType::Speed});
    EXPECT_TRUE(Shown(ControllButtonType::Speed));
    EXPECT_FALSE(Shown(ControllButtonType::Action));
    // Help has a number in the enum but no button in this bar, so a lookup by type can return
    // null.
    EXPECT_EQ(bar.GetButton(ControllButtonType::Help), nullptr);
    Button(ControllButtonType::Action)->Show(true);
    StepSeconds(1.1f);
    EXPECT_NEAR(Button(ControllButtonType::Action)->transform().localScale().x, 1, 1e-3f);
}

TEST_F(Controls, MissionWaitsForTheCarThenTapsAction) {
    int actions = 0;
    Button(ControllButtonType::Action)->ClickButton()->onClick.Add([&] { ++actions; });
    taker->isTaking = true;
    std::vector<RoadItemType> got;
    panel->Mission([&](TakeIteam t) { got.push_back(t.itemType); });
    StepSeconds(1);
    EXPECT_EQ(actions, 0);
    taker->isTaking = false;
    // Once the car is free, the waiting mission clicks Action by itself within two frames, exactly
    // once. The mission callback stays armed until the trigger call below hands it the item.
    Step(2);
    EXPECT_EQ(actions, 1);
    car->OnTriggerCall(TakeIteam(car->transform(), RoadItemType::place));
    EXPECT_EQ(got, std::vector<RoadItemType>{RoadItemType::place});
}

// A sibling vehicle class: the scene's car is a CarBaseController but not an OtherCar, which makes
// the cast in SetCar fail.
struct OtherCar : CarBaseController {};

TEST_F(Controls, SetCarOfAnotherVehicleClassIsAnError) {
    class OtherPanel : public ControllsBase<OtherCar> {
    public:
        void Signal() override {}
        void Siren() override {}
        void Dance() override {}
        void Tuning() override {}
        void Wash() override {}
    };
    SceneObject& o = SceneObject::Create("Other");
    auto& other = o.AddComponent<OtherPanel>();
    EXPECT_THROW(other.SetCar(&car->transform()), InvalidCarCast);
    SceneObject& bare = SceneObject::Create("NoCar");
    // An object with no car at all is accepted and leaves currentCar null, whereas a car of the
    // wrong class throws.
    other.SetCar(&bare.transform());
    EXPECT_EQ(other.currentCar(), nullptr);
    IControllProvider* provider = &other;
    EXPECT_TRUE(provider->CanCall()); // no car: nothing keeps it busy
}

TEST_F(Controls, SpeedButtonSwitchesNitro) {
    panel->Turn(true);
    EXPECT_TRUE(car->nitro());
    panel->Turn(false);
    EXPECT_FALSE(car->nitro());
}

} // namespace
} // namespace vroomtest
