/*
 * Puts passengers and drop-off places on the road, through the panel's buttons or directly through
 * the road, and checks how the taxi stops, seats or releases passengers and drives on. Each test
 * builds its scene first, then steps the game until a state is reached. Driving() shows whether
 * the taxi moves, taker().Count() who is aboard and car->inProcess() whether it is busy; they
 * change at different moments, so waits often combine them. Fixed steps just before and after a
 * deadline pin the delays between those moments.
 */
#include <gtest/gtest.h>

#include "kit/hints/HowToPlayController.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "tests/missions/TaxiScene.h"

using host::Transform;
using missiontest::TaxiTest;

namespace {

// The road reads AddingCondition to learn what may be asked for next. The wait needs both the
// count and a free taxi, because a busy taxi answers None and the last check expects place.
TEST_F(TaxiTest, TheButtonAsksForAPassengerWhenEmptyADestinationWhenCarryingAndNothingWhileBusy) {
    BuildScene();
    ASSERT_TRUE(road->AddingCondition);
    EXPECT_EQ(road->AddingCondition(), RoadItemType::charecter);
    panel->GetPlaceOrCharecter();
    EXPECT_TRUE(car->inProcess()); // the passenger stands on the road; the taker is busy
    EXPECT_EQ(road->AddingCondition(), RoadItemType::None);
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1 && !car->inProcess(); }));
    EXPECT_EQ(road->AddingCondition(), RoadItemType::place);
}

TEST_F(TaxiTest, APickedUpPassengerRidesSeatedBehindTheBodyAndTheTaxiDrivesOn) {
    BuildScene();
    int reports = 0;
    RoadItemType reported = RoadItemType::None;
    car->AddTriggerCallBack([&](TakeIteam t) {
        ++reports;
        reported = t.itemType;
    });
    road->carManager = panel;
    panel->GetPlaceOrCharecter();
    Transform* passenger = panel->item();
    ASSERT_TRUE(passenger);
    // The report comes in the frame the taxi stops, about 1 s before the passenger is seated.
    ASSERT_TRUE(StepUntil([&] { return reports > 0; }));
    EXPECT_EQ(reported, RoadItemType::charecter);
    EXPECT_LE(passenger->position().x - CarX(), 2.0f);
    EXPECT_FALSE(Driving());
    EXPECT_EQ(taker().Count(), 0);
    // With the wait below, this places the seating between 0.9 and 1.4 s after the stop.
    StepSeconds(0.9f);
    EXPECT_EQ(taker().Count(), 0);
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1; }, Seconds{0.5f}));
    EXPECT_TRUE(Logged("PlacePassinger "));
    // As a child of the body the passenger moves with the taxi. Order -5 draws it behind, the
    // collider is gone, and its size comes from the taxi's "Point" child.
    EXPECT_EQ(passenger->parent(), car->transform().FindChild("Body")->FindChild("Charecter"));
    EXPECT_EQ(passenger->object().GetComponent<host::SpriteRenderer>()->sortingOrder, -5);
    EXPECT_EQ(passenger->object().GetComponent<host::Collider>(), nullptr);
    EXPECT_NEAR(passenger->localScale().x, car->transform().FindChild("Point")->localScale().x, 1e-4);
    EXPECT_FALSE(car->inProcess());
    EXPECT_TRUE(Driving());
    EXPECT_EQ(reports, 1); // one-shot
    float x = CarX();
    StepSeconds(2);
    EXPECT_GT(CarX(), x + 2);
}

TEST_F(TaxiTest, TwoPassengersGetOutTogetherAtOneDropOffAndTheTaxiDrivesOnHalfASecondLater) {
    BuildScene();
    PickUp();
    PickUp();
    // A copy of the list, because the taker is empty by the time the passengers are checked below.
    std::vector<host::Ref<Transform>> seated = taker().takeIteams;
    ASSERT_EQ(seated.size(), 2u);
    Transform* place = nullptr;
    road->AddPlace(car->takeBehaviour, [&](Transform* p) { place = p; });
    // The count drops to 0 before anyone gets out: the passengers keep their parent for about
    // another second.
    ASSERT_TRUE(StepUntil([&] { return place && taker().Count() == 0; }));
    EXPECT_FALSE(Driving());
    EXPECT_TRUE(car->inProcess());
    StepSeconds(0.95f);
    EXPECT_NE(seated[0]->parent(), nullptr); // still aboard
    // Now 1.05 s after the count fell: both passengers are released at the place's spot. The taxi
    // still stands here and must be driving by 1.55 s.
    StepSeconds(0.1f);
    Transform* spot = place->FindChild("Place");
    for (auto& p : seated) {
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_NEAR(p->position().x, spot->position().x, 1e-3);
        EXPECT_NEAR(p->localScale().x, 0.5f, 1e-4);
    }
    EXPECT_FALSE(Driving());
    StepSeconds(0.5f);
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(car->inProcess());
}

// Nobody to let out would leave the taxi stopped and busy for good.
TEST_F(TaxiTest, ADropOffWithNobodyAboardStillLetsTheTaxiDriveOn) {
    BuildScene();
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam) { ++reports; });
    road->AddPlace(car->takeBehaviour, nullptr);
    ASSERT_TRUE(StepUntil([&] { return reports == 1; }));
    EXPECT_FALSE(Driving());
    EXPECT_TRUE(car->inProcess());
    // No passenger has to get out, so the taxi must be free within 0.6 s of the report.
    StepSeconds(0.6f);
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(car->inProcess());
    float x = CarX();
    StepSeconds(2);
    EXPECT_GT(CarX(), x + 2);
}

TEST_F(TaxiTest, ButtonsPressedWhileAPassengerIsBeingSeatedDoNothing) {
    BuildScene();
    panel->GetPlaceOrCharecter();
    ASSERT_TRUE(StepUntil([&] { return !Driving(); }));
    // Counted once the passenger is already on the road, so an object made by one of the presses
    // below would change the number.
    std::size_t pieces = host().ObjectCount();
    panel->GetPlaceOrCharecter();
    panel->Music();
    panel->Tuning();
    EXPECT_FALSE(car->denceBehaviour->isDanceing());
    EXPECT_FALSE(road->inPlaceCreate || road->inCharecterCreate);
    EXPECT_EQ(host().ObjectCount(), pieces);
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1 && !car->inProcess(); }));
}

// The refusal must leave no half-done visit behind: the car and its body stay visible, and neither
// the garage flag nor the busy flag stays set.
TEST_F(TaxiTest, AGarageVisitThatIsRefusedLeavesTheTaxiDrivingShownAndFree) {
    BuildScene();
    StepSeconds(1);
    ASSERT_TRUE(Driving());
    panel->Tuning();
    Step(2);
    EXPECT_TRUE(Logged("no tuning garage"));
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(car->InGarage);
    EXPECT_FALSE(car->inProcess());
    EXPECT_TRUE(car->object().activeInHierarchy());
    EXPECT_TRUE(car->body()->object().activeInHierarchy());
}

TEST_F(TaxiTest, TheScreenButtonsReachThePanel) {
    BuildScene();
    StepSeconds(1);
    auto at = [&](ControllButtonType t) {
        return host::UiSystem::ScreenPointOf(panel->controlButtonsController->GetButton(t)->object());
    };
    // Speed works while held, so the finger stays down for two frames before nitro is checked and
    // is then lifted.
    host::Input::Get().Press(at(ControllButtonType::Speed));
    Step(2);
    EXPECT_TRUE(car->nitro());
    host::Input::Get().Release();
    Step(2);
    EXPECT_FALSE(car->nitro());
    Press(at(ControllButtonType::Action));
    Release();
    EXPECT_TRUE(road->inCharecterCreate || car->inProcess()); // a passenger was asked for
    // Dance needs a free taxi; pressed during the pick-up it would do nothing.
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1 && !car->inProcess(); }));
    Press(at(ControllButtonType::Dance));
    Release();
    EXPECT_TRUE(car->denceBehaviour->isDanceing());
}

TEST_F(TaxiTest, APickUpHidesTheHintHandAndADropOffLeavesIt) {
    BuildScene();
    host::SceneObject& hintObject = host::SceneObject::Create("Hint");
    auto& hint = hintObject.AddComponent<HowToPlayController>();
    host::SceneObject& marker = host::SceneObject::Create("Marker");
    car->howToPlayController = hint;
    hint.target1 = marker.transform();
    road->AddPlace(car->takeBehaviour, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !Driving(); }));
    Step(2);
    EXPECT_EQ(hint.target1.get(), &marker.transform()); // a drop-off never touches the hand
    // The taxi must be on its way again first, or the next wait for a stop would be met by the
    // drop-off's stop.
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }));
    road->AddCharecter(0, car->takeBehaviour);
    ASSERT_TRUE(StepUntil([&] { return !Driving(); }));
    Step(2);
    EXPECT_EQ(hint.target1.get(), nullptr); // hidden at the stop
}

TEST_F(TaxiTest, TheHornAndTheProviderOperationsTheTaxiLacksAreHarmless) {
    BuildScene();
    // The horn is checked without a step in between, so it has to start within the call itself.
    panel->Signal();
    EXPECT_TRUE(car->hornBehaviour->inProcess());
    EXPECT_TRUE(Logged("Horn"));
    panel->Siren();
    panel->Wash();
    EXPECT_TRUE(Driving());
}

} // namespace
