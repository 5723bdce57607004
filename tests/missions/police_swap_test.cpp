#include <gtest/gtest.h>

#include <functional>

#include "content/Content.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/SceneController.h"
#include "missions/police/CarController.h"
#include "missions/police/PoliceGameManager.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/DurtController.h"
#include "workshop/Washing.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/Stickers.h"

using host::Ref;
using host::SceneObject;
using host::Transform;

namespace {

// The shipped police game (scene 8), its puzzle solved before, the second car driving.
class PoliceSwapTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(8), 1);
        auto& keeper = SceneObject::Create("BackButtonController");
        keeper.SetActive(false);
        keeper.AddComponent<BackButtonController>().buttonTemplate =
            host().assets().LoadTemplate("Shell/BackButton");
        keeper.SetActive(true);
        host().scenes().Load(8);
        Step();
        ASSERT_TRUE(StepUntil([this] {
            Police::PoliceGameManager* p = Panel();
            CarTuning* garage = Garage();
            return p && p->cars[1] && Car() == p->cars[1].get() && Car()->motor() && garage &&
                   garage->ready() && Station() && Station()->spreyController;
        }));
        StepSeconds(1);
        panel = Panel();
        // The runner shows its car a moment after the puzzle closes.
        ASSERT_TRUE(StepUntil([&] { return Shown(Second()) && !Second().inProcess(); }));
    }

    Police::PoliceGameManager* Panel() const { return host::FindComponent<Police::PoliceGameManager>(); }
    SceneController* Runner() const { return host::FindComponent<SceneController>(); }
    CarBaseController* Car() const { return Runner() ? Runner()->carController() : nullptr; }
    CarTuning* Garage() const { return host::FindComponent<CarTuning>(); }
    WashingController* Station() const { return host::FindComponent<WashingController>(); }
    Police::CarController& First() const { return *panel->cars[0]; }
    Police::CarController& Second() const { return *panel->cars[1]; }
    static bool Shown(const CarBaseController& car) { return car.object().activeSelf(); }
    CameraFollowController& Follow() const { return *Garage()->cameraFollow; }

    // Presses swap and waits for the swap to end.
    void Swap() {
        Police::CarController* before = panel->GetCar();
        ASSERT_TRUE(StepUntil([&] { return !before->inProcess(); }));
        panel->ChangeCar();
        ASSERT_TRUE(panel->gatedCharecter());
        ASSERT_TRUE(StepUntil([&] { return !panel->changing && !panel->gatedCharecter(); }, Seconds{20}));
    }
    bool DrivesOn(CarBaseController& car) {
        const float x = car.transform().position().x;
        StepSeconds(2);
        return car.transform().position().x > x + 1;
    }
    // Catches one runaway with the driven car.
    void Catch() {
        Police::CarController* car = panel->GetCar();
        std::size_t before = car->prisners.size();
        ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }));
        panel->AddCharecter();
        ASSERT_TRUE(
            StepUntil([&] { return car->prisners.size() == before + 1 && !car->inProcess(); }, Seconds{20}));
    }
    static std::vector<std::string> ShownSeats(const Police::CarController& car) {
        std::vector<std::string> names;
        Transform* seats = car.body()->FindChild("Charecter");
        for (int i = 0; i < seats->childCount(); ++i)
            if (seats->GetChild(i)->object().activeSelf()) names.push_back(seats->GetChild(i)->object().name);
        return names;
    }

    Police::PoliceGameManager* panel = nullptr;
};

TEST_F(PoliceSwapTest, TheSwapIsRefusedWhileOneRunsWhileLockedBusyOrWithTheMotorOff) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    Police::CarController& car = Second();
    const Case cases[] = {
        {"a swap runs", [&](bool on) { panel->changing = on; }},
        {"locked", [&](bool on) { panel->gatedCharecter() = on; }},
        {"busy", [&](bool on) { car.processObserver->ForceSetProcess(on); }},
        {"motor off",
         [&](bool on) {
             if (on)
                 car.engineControlls->TurnOff();
             else
                 car.engineControlls->TurnOn();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        panel->ChangeCar();
        StepSeconds(0.5f);
        c.set(false);
        EXPECT_FALSE(panel->changing);
        EXPECT_FALSE(panel->gatedCharecter());
        EXPECT_FALSE(Shown(First()));
        EXPECT_TRUE(Shown(Second()));
        EXPECT_EQ(Follow().mainTarget.get(), &Second().transform());
    }
}

// The bar's fifth button is the swap: shown, with the swap face, and a tap on it swaps.
TEST_F(PoliceSwapTest, TappingTheSwapButtonSwapsTheCars) {
    Transform* swap = panel->UIButtons->GetChild(4);
    ASSERT_TRUE(swap);
    ASSERT_TRUE(StepUntil([&] { return swap->object().activeInHierarchy(); }, Seconds{5}));
    EXPECT_EQ(swap->object().GetComponent<host::Image>()->sprite->name, "Swap");
    TapUi(swap->object());
    EXPECT_TRUE(panel->gatedCharecter());
    ASSERT_TRUE(StepUntil([&] { return !panel->changing && !panel->gatedCharecter(); }, Seconds{20}));
    EXPECT_TRUE(Shown(First()));
    EXPECT_FALSE(Shown(Second()));
}

// The shown car races out of view, the hidden one comes in from the left on the road and
// takes over everything the driven car had.
TEST_F(PoliceSwapTest, TheShownCarDrivesOutAndTheOtherDrivesInAndTakesOver) {
    Police::CarController& old = Second();
    Police::CarController& incoming = First();
    Transform* swapFace = panel->UIButtons->GetChild(4);
    ASSERT_GE(incoming.buttonSprites.size(), 3u);
    ASSERT_TRUE(old.light);
    old.light->object().SetActive(true); // the head light is on: the new car's follows it

    panel->ChangeCar();
    EXPECT_TRUE(panel->gatedCharecter());
    EXPECT_EQ(swapFace->object().GetComponent<host::Image>()->sprite, incoming.buttonSprites[2]);
    EXPECT_TRUE(old.inProcess()); // calls wait for the swap
    Step(2);
    EXPECT_TRUE(panel->changing);
    EXPECT_EQ(Follow().tartget.get(), nullptr);
    EXPECT_TRUE(old.superNitro());

    ASSERT_TRUE(StepUntil([&] { return Shown(incoming); }, Seconds{10}));
    EXPECT_GE(old.transform().position().x, Follow().CurrentPosition().x + 25);
    EXPECT_FALSE(old.collector->isCollecting);
    EXPECT_FALSE(old.superNitro());
    EXPECT_FALSE(old.light->object().activeSelf());
    EXPECT_TRUE(Shown(old));
    EXPECT_NEAR(incoming.transform().position().x, VehicleSwap::LeftEdge() - 3, 1);
    host::RaycastHit road =
        host::Physics::Raycast(incoming.transform().position().xy() + host::Vector2{0, 10}, {0, -1}, 100,
                               host::Layers::Mask("Road"));
    ASSERT_TRUE(road);
    EXPECT_NEAR(incoming.transform().position().y, road.point.y + 1, 0.5f);
    EXPECT_TRUE(incoming.nitro() && incoming.superNitro());
    EXPECT_EQ(incoming.rigidbody()->type(), host::BodyType::Dynamic);
    Step();
    EXPECT_TRUE(incoming.light->object().activeSelf());

    ASSERT_TRUE(StepUntil([&] { return !Shown(old); }, Seconds{10}));
    EXPECT_GE(incoming.transform().position().x, Follow().CurrentPosition().x - 0.5f);
    EXPECT_FALSE(panel->gatedCharecter());
    EXPECT_TRUE(panel->changing);
    EXPECT_FALSE(incoming.superNitro());
    EXPECT_FALSE(incoming.nitro());
    EXPECT_TRUE(incoming.light->object().activeSelf());
    EXPECT_FALSE(old.inProcess());
    EXPECT_TRUE(Logged("SetCar : " + incoming.object().name));
    StepSeconds(0.25f);
    EXPECT_FALSE(panel->changing);
    EXPECT_TRUE(DrivesOn(incoming));
}

// Each swap takes one car out of view and brings the other in; the driven car is the one that
// everything acts on.
TEST_F(PoliceSwapTest, AfterEachSwapExactlyTheOtherCarIsShownAndEverythingActsOnIt) {
    for (int swap = 0; swap < 2; ++swap) {
        SCOPED_TRACE(swap);
        Police::CarController& incoming = swap == 0 ? First() : Second();
        Police::CarController& old = swap == 0 ? Second() : First();
        Swap();
        EXPECT_TRUE(Shown(incoming));
        EXPECT_FALSE(Shown(old));
        EXPECT_EQ(panel->GetCar(), &incoming);
        EXPECT_EQ(Car(), &incoming);
        EXPECT_EQ(Follow().mainTarget.get(), &incoming.transform());
        EXPECT_EQ(host::FindComponent<IndefeniteController>()->Car(), &incoming.transform());
        EXPECT_EQ(Station()->car.get(), &incoming);
        EXPECT_TRUE(incoming.collector->isCollecting);

        Runner()->StopGame();
        EXPECT_FALSE(incoming._update);
        Runner()->ResumeGame();
        EXPECT_TRUE(incoming._update);
        EXPECT_TRUE(old._update);

        panel->TurnMotor(true);
        EXPECT_TRUE(incoming.nitro());
        panel->TurnMotor(false);
        EXPECT_FALSE(incoming.nitro());
        EXPECT_TRUE(DrivesOn(incoming));
    }
}

// The first swap brings in a parked copy: it must come in on a dynamic body and drive.
TEST_F(PoliceSwapTest, TheParkedCarComesInDynamicAndDrives) {
    ASSERT_EQ(First().rigidbody()->type(), host::BodyType::Kinematic);
    Swap();
    EXPECT_EQ(First().rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_TRUE(DrivesOn(First()));
}

// A mode's callback armed on the car that leaves reports once from the car that comes in, and
// the panel places its items with the new car's taker.
TEST_F(PoliceSwapTest, AnArmedCallbackAndThePanelsItemsFollowTheDrivenCar) {
    int reports = 0;
    Second().AddTriggerCallBack([&](TakeIteam) { ++reports; });
    Swap();
    EXPECT_FALSE(Second().triggerCallBack());
    ASSERT_TRUE(First().triggerCallBack());
    Catch();
    EXPECT_EQ(reports, 1);

    int placed = 0;
    RoadItemType type = RoadItemType::None;
    ASSERT_TRUE(StepUntil([&] { return !First().inProcess(); }));
    panel->PlaceIteam(RoadItemType::place, [&](TakeIteam t) {
        ++placed;
        type = t.itemType;
    });
    ASSERT_TRUE(StepUntil([&] { return placed > 0; }, Seconds{20}));
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(type, RoadItemType::charecter);
    EXPECT_TRUE(StepUntil([&] { return !First().inProcess(); }, Seconds{10}));
}

// The prisoners ride on: the new car shows the same seats, the old one none; the count goes on.
TEST_F(PoliceSwapTest, ThePrisonersMoveToTheNewCarsSeatsAndTheCountGoesOn) {
    Catch();
    Catch();
    std::vector<std::string> seated = ShownSeats(Second());
    ASSERT_EQ(Second().prisners.size(), 2u);
    Swap();
    EXPECT_EQ(ShownSeats(First()), seated);
    EXPECT_TRUE(ShownSeats(Second()).empty());
    EXPECT_TRUE(Second().prisners.empty());
    ASSERT_EQ(First().prisners.size(), 2u);
    for (auto& seat : First().prisners)
        EXPECT_TRUE(seat && First().body()->FindChild("Charecter") == seat->parent());
    Catch();
    EXPECT_EQ(First().prisners.size(), 3u);
}

// The second car catches and takes its runaways to the prison after a swap, as the first did.
TEST_F(PoliceSwapTest, AfterASwapTheOtherCarCatchesAndEmptiesItsSeatsAtThePrison) {
    Swap();
    for (int i = 0; i < Police::CarController::kPrisonFrom; ++i)
        Catch();
    Ref<Transform> prison;
    First().AddTriggerCallBack([&](TakeIteam t) { prison = t.transform; });
    panel->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return bool(prison); }, Seconds{20}));
    ASSERT_TRUE(StepUntil([&] { return First().prisners.empty() && !First().inProcess(); }, Seconds{10}));
    EXPECT_TRUE(prison->GetChild(0)->object().activeSelf());
    EXPECT_TRUE(ShownSeats(First()).empty());
    EXPECT_TRUE(DrivesOn(First()));
}

// The incoming car takes the head light's state, by day (off) and by night (on).
TEST_F(PoliceSwapTest, TheNewCarsLightMatchesTheOldCars) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Police::CarController& old = *panel->GetCar();
        Police::CarController& incoming = &old == &First() ? Second() : First();
        old.light->object().SetActive(on);
        incoming.light->object().SetActive(!on);
        Swap();
        EXPECT_EQ(incoming.light->object().activeSelf(), on);
        EXPECT_FALSE(old.light->object().activeSelf());
    }
}

// Paused, the police swap goes on while the camera drift stops.
TEST_F(PoliceSwapTest, PausedTheSwapGoesOnButTheCameraStandsStill) {
    panel->ChangeCar();
    ASSERT_TRUE(StepUntil([&] { return panel->changing && panel->speed > 0; }));
    StepSeconds(0.1f);
    SceneController::stoped() = true;
    float x = Follow().CurrentPosition().x;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Follow().CurrentPosition().x, x);
    SceneController::stoped() = false;
    ASSERT_TRUE(StepUntil([&] { return !panel->changing; }, Seconds{20}));
    SceneController::stoped() = true;
    ASSERT_TRUE(StepUntil([&] { return Shown(First()) && !Shown(Second()); }, Seconds{1}));
    SceneController::stoped() = false;
}

// An entry ray that finds no road keeps the old car's height.
TEST_F(PoliceSwapTest, AnEntryRayThatMissesTheRoadKeepsTheOldCarsHeight) {
    Police::CarController& old = Second();
    old.rigidbody()->SetGravityScale(0);
    old.rigidbody()->SetVelocity({0, 0});
    old.transform().SetPosition(old.transform().position() + host::Vector3{0, 200, 0});
    float y = old.transform().position().y;
    panel->ChangeCar();
    ASSERT_TRUE(StepUntil([&] { return Shown(First()); }, Seconds{10}));
    EXPECT_NEAR(First().transform().position().y, y, 1);
}

// A level reset wires the cars again: the wash stays on the driven car, before and after a swap.
TEST_F(PoliceSwapTest, ALevelResetKeepsTheWashOnTheDrivenCar) {
    auto* initializer = host::FindComponent<GameInitializer>();
    ASSERT_TRUE(initializer);
    for (int swaps = 0; swaps < 2; ++swaps) {
        SCOPED_TRACE(swaps);
        if (swaps) Swap();
        Police::CarController* driven = panel->GetCar();
        initializer->Reset();
        StepSeconds(1);
        EXPECT_EQ(Station()->car.get(), driven);
        EXPECT_EQ(Car(), driven);
    }
}

// The wash takes the driven car before and after a swap; a refused wash leaves it driving.
TEST_F(PoliceSwapTest, TheWashTakesTheDrivenCarAndARefusalLeavesItDriving) {
    SpreyController& station = *Station()->spreyController;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Police::CarController& car = *panel->GetCar();
        panel->WashCar();
        ASSERT_TRUE(StepUntil([&] { return station.car.get() == &car.transform(); }, Seconds{5}));
        StepSeconds(1.5f);
        station.BackToCar();
        ASSERT_TRUE(StepUntil([&] { return !station.car && Shown(car) && !car.inProcess(); }, Seconds{10}));
        StepSeconds(1.5f);
        EXPECT_TRUE(DrivesOn(car));
        if (round == 0) Swap();
    }

    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    Police::CarController& car = *panel->GetCar();
    const Case cases[] = {
        {"a swap runs", [&](bool on) { panel->changing = on; }},
        {"busy", [&](bool on) { car.processObserver->ForceSetProcess(on); }},
        {"the game stopped", [&](bool on) { SceneController::stoped() = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        panel->WashCar();
        c.set(false);
        Step();
        EXPECT_FALSE(station.car);
        EXPECT_TRUE(Shown(car));
        EXPECT_TRUE(DrivesOn(car));
    }
}

// The tuning garage tunes the driven car, before and after a swap; after the hand-back only it
// is shown; a refused visit leaves it driving.
TEST_F(PoliceSwapTest, TheGarageTunesTheDrivenCarAndARefusalLeavesItDriving) {
    CarTuning& garage = *Garage();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Police::CarController& car = *panel->GetCar();
        Police::CarController& other = &car == &First() ? Second() : First();
        std::size_t index = &car == &First() ? 0 : 1;
        ASSERT_TRUE(StepUntil([&] { return !car.inProcess(); }));
        panel->Tuning();
        ASSERT_TRUE(car.InGarage);
        EXPECT_FALSE(other.InGarage);
        EXPECT_EQ(garage.carObject, panel->carObjects[index]);
        EXPECT_TRUE(garage.Action);
        garage.Back();
        EXPECT_TRUE(Shown(car));
        EXPECT_FALSE(Shown(other));
        StepSeconds(1);
        EXPECT_TRUE(DrivesOn(car));

        struct Refusal {
            const char* name;
            std::function<void(bool)> set;
        };
        const Refusal refusals[] = {
            {"stopped", [](bool on) { SceneController::stoped() = on; }},
            {"busy", [&](bool on) { car.processObserver->ForceSetProcess(on); }},
            {"jumping", [&](bool on) { car.JumpBehaviour()->injumpAniamtion = on; }},
        };
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(refusal.name);
            refusal.set(true);
            panel->Tuning();
            refusal.set(false);
            EXPECT_FALSE(car.InGarage);
            EXPECT_TRUE(Shown(car));
            EXPECT_FALSE(Shown(other));
            EXPECT_TRUE(DrivesOn(car));
        }
        if (round == 0) Swap();
    }
}

// A sticker laid on one car stays on it when the other car is tuned after a swap.
TEST_F(PoliceSwapTest, AStickerStaysOnTheCarItWasLaidOn) {
    CarTuning& garage = *Garage();
    ASSERT_TRUE(garage.stickers);
    // Each car's sticker holder, as its dirt layer makes it.
    for (Police::CarController* car : {&First(), &Second()}) {
        DurtController* dirt = car->durtController();
        ASSERT_TRUE(dirt);
        if (!dirt->stikerParent)
            dirt->stikerParent = &SceneObject::Create("Stikers", car->body()).transform();
    }
    panel->Tuning();
    ASSERT_TRUE(Second().InGarage);
    Transform* holder = Second().durtController()->stikerParent.get();
    ASSERT_TRUE(holder);
    SceneObject& sticker = SceneObject::Create("Stiker", holder);
    garage.stickers->stikerDrug.push_back(std::make_unique<SimpleDrug>(sticker.transform()));
    garage.Back();
    ASSERT_EQ(sticker.transform().parent(), holder);
    StepSeconds(1);
    Swap();
    ASSERT_TRUE(StepUntil([&] { return !First().inProcess(); }));
    panel->Tuning();
    ASSERT_TRUE(First().InGarage);
    garage.Back();
    EXPECT_EQ(sticker.transform().parent(), holder);
}

} // namespace
