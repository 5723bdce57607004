/*
 * Plays the two-truck swap through panel->ChangeCar() and checks what must move from the truck
 * leaving the road to the one taking its place. Each test takes its references from Driven() and
 * Parked() before the press, because the two calls trade answers once the swap is done. The checks
 * then compare both trucks, so that something left behind on the old truck fails as surely as
 * something missing on the new one. Between them the tests cover place and light, the objects that
 * point at the current truck, the body type, and a swap in the middle of a jump.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driving/camera/GameEffector.h"
#include "driving/taking/TakeBehaviour.h"
#include "driving/taking/TakeIteam.h"
#include "tests/missions/MonsterFixture.h"

namespace {

using vroomtest::MonsterTest;

// Both hooks do nothing, so a taker here serves as an identity to compare with the one the road
// holds.
struct TestTaker : TakeBehaviour {
    using TakeBehaviour::TakeBehaviour;
    void OnPlace(host::Transform*) override {}
    void OnCharecter(host::Transform*) override {}
};

class MonsterSwapTest : public MonsterTest {
protected:
    static bool Shown(const MonsterTruck& truck) { return truck.object().activeSelf(); }
    host::Sprite Face() const { return panel->carChangeButton->object().GetComponent<host::Image>()->sprite; }
    // One wheel above 50 is enough, and the sign counts: a wheel spinning backwards does not pass.
    static bool WheelsTurn(const MonsterTruck& truck) {
        for (auto& joint : truck.wheelColliders)
            if (joint->jointSpeed() > 50) return true;
        return false;
    }
};

TEST_F(MonsterSwapTest, TwoQuickPressesSwapInPlaceAndBack) {
    MonsterTruck* first = &Driven();
    MonsterTruck* second = &Parked();
    StepSeconds(1);
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        MonsterTruck& old = Driven();
        MonsterTruck& incoming = Parked();
        // Place and rotation are copied before the press, so the comparison is with where the old
        // truck stood and not with anything the swap does to it.
        const host::Vector3 at = old.transform().position();
        const host::Quaternion turned = old.transform().rotation();
        panel->ChangeCar();
        EXPECT_FALSE(Shown(old));
        EXPECT_TRUE(Shown(incoming));
        EXPECT_EQ(&Driven(), &incoming);
        EXPECT_EQ(incoming.transform().position(), at);
        EXPECT_EQ(incoming.transform().rotation(), turned);
        // The button's picture follows the shown truck: the first press gives buttons[1], the
        // second gives buttons[0] again.
        EXPECT_EQ(Face(), panel->buttons[press == 0 ? 1 : 0]);
        Step(1);
    }
    EXPECT_EQ(&Driven(), first);
    EXPECT_EQ(&Parked(), second);
}

TEST_F(MonsterSwapTest, TheLightStateMovesToTheShownTruck) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        MonsterTruck& old = Driven();
        MonsterTruck& incoming = Parked();
        old.light->object().SetActive(night);
        // The incoming light starts opposite to the old one, so a swap that left the lights alone
        // would fail in both rounds.
        incoming.light->object().SetActive(!night);
        panel->ChangeCar();
        EXPECT_EQ(incoming.light->object().activeSelf(), night);
        EXPECT_FALSE(old.light->object().activeSelf());
        Step(1);
    }
}

TEST_F(MonsterSwapTest, AfterASwapTheRunnerRoadCameraControlsAndWashActOnTheNewTruck) {
    MonsterTruck& old = Driven();
    MonsterTruck& truck = Parked();
    bool reported = false;
    old.AddTriggerCallBack([&](TakeIteam) { reported = true; });
    auto& bounce = camera->AddComponent<CameraEffectsController>();
    bounce.InitCar(old);
    // Each truck gets a taker of its own; with a shared one the road's taker check could not tell
    // the trucks apart.
    for (MonsterTruck* t : {&old, &truck}) {
        auto taker = std::make_shared<TestTaker>(*t, t->transform(), t->engineControlls, t->_jumpbehavior,
                                                 t->clutch, true);
        taker->carBaseController = *t;
        t->takeBehaviour = taker;
    }
    panel->ShowControlls();
    // Pins the road to the old truck's taker before the press, so the later check proves a change.
    ASSERT_EQ(road->takeBehaviour.lock(), old.takeBehaviour);
    panel->ChangeCar();
    Step(1);

    struct Check {
        const char* name;
        std::function<bool()> holds;
    };
    // The entries run in this order after the swap. The later ones press buttons and alter state,
    // so a new entry should leave the truck as the following ones expect it.
    const Check checks[] = {
        {"the runner's car", [&] { return runner->carController() == &truck; }},
        {"the road's car", [&] { return road->Car() == &truck.transform(); }},
        {"the camera's target", [&] { return follow->mainTarget.get() == &truck.transform(); }},
        {"the panel's car", [&] { return panel->currentCar() == &truck; }},
        {"the wash entry's car", [&] { return entry->car.get() == &truck; }},
        {"the landing effects' car", [&] { return bounce._car.get() == &truck; }},
        {"the road items' taker", [&] { return road->takeBehaviour.lock() == truck.takeBehaviour; }},
        {"stop and resume",
         [&] {
             runner->StopGame();
             bool stopped = !truck._update && old._update;
             runner->ResumeGame();
             return stopped && truck._update;
         }},
        {"the armed take callback",
         [&] {
             // The callback was armed on the old truck. It has to fire from the new one and be
             // gone from the old.
             truck.OnTriggerCall();
             return reported && !old.triggerCallBack();
         }},
        {"colour",
         [&] {
             panel->ChangeCarColor();
             return truck.currnetColor == 1 && old.currnetColor == 0;
         }},
        {"nitro hold",
         [&] {
             panel->CarNitroTurn(true);
             bool on = truck.nitro() && !old.nitro();
             panel->CarNitroTurn(false);
             return on && !truck.nitro();
         }},
        {"nitro push",
         [&] {
             const float vx = truck.rigidbody()->velocity().x;
             panel->Nitro();
             return truck.rigidbody()->velocity().x > vx + 5;
         }},
    };
    for (const Check& c : checks)
        EXPECT_TRUE(c.holds()) << c.name;

    // The wash comes last because it takes the truck off the road, where the driving checks above
    // need it.
    panel->WashGame();
    EXPECT_EQ(station->car.get(), &truck.transform());
    EXPECT_TRUE(truck.InGarage);
    EXPECT_FALSE(old.InGarage);
}

TEST_F(MonsterSwapTest, TheIncomingTruckWasParkedKinematicAndDrivesAtOnce) {
    MonsterTruck& truck = Parked();
    ASSERT_EQ(truck.rigidbody()->type(), host::BodyType::Kinematic);
    StepSeconds(1);
    panel->ChangeCar();
    // Read with no step after the press, so the swap itself has to make the body dynamic.
    EXPECT_EQ(truck.rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_TRUE(DrivesOn(truck, 1));
    EXPECT_TRUE(WheelsTurn(truck));
}

TEST_F(MonsterSwapTest, ATruckSwappedOutMidJumpIsFreeWhenItComesBack) {
    MonsterTruck& jumper = Driven();
    StepSeconds(1);
    jumper.Jump();
    StepSeconds(0.3f);
    // Both asserts confirm that 0.3 seconds lands inside the jump; without them the test could
    // pass with no jump to interrupt.
    ASSERT_TRUE(jumper.inProcess());
    ASSERT_EQ(jumper.rigidbody()->type(), host::BodyType::Kinematic);
    panel->ChangeCar();
    StepSeconds(1);
    panel->ChangeCar();
    ASSERT_EQ(&Driven(), &jumper);
    // These flags are read straight after the second press, so the jump must already be cleared
    // when the truck returns, not some steps later.
    EXPECT_FALSE(jumper.inProcess());
    EXPECT_FALSE(jumper.JumpBehaviour()->injumpAniamtion);
    EXPECT_EQ(jumper.rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_TRUE(DrivesOn(jumper));
    EXPECT_TRUE(WheelsTurn(jumper));
    EXPECT_TRUE(panel->CanCall());
}

} // namespace
