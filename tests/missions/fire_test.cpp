// The fire engine: firemen called onto its seats, the burning house it stops at, its panel,
// and the fire scene's scenery.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireScenery.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "tests/missions/FireFixture.h"
#include "tests/support/HostFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

using host::Ref;
using host::SceneObject;
using host::Transform;

namespace {

// --- the truck and its firemen ------------------------------------------------------------

class FireTruckTest : public missiontest::FireTest {
protected:
    Transform* Friends() const { return truck->friendsTransform.get(); }
    std::vector<Ref<Transform>>& Aboard() const { return *truck->firemanBehaviour->friendCharecter; }
    bool Driving() const { return truck->motor(); }
    // The fireman button pressed and the truck left to take him aboard.
    void Board() {
        // The fireman is counted as soon as the button is pressed, before he sits down. The size
        // check therefore proves the call was accepted, and the wait on inProcess proves the
        // boarding ended.
        std::size_t before = Aboard().size();
        panel->GetFreind();
        ASSERT_EQ(Aboard().size(), before + 1);
        ASSERT_TRUE(StepUntil([&] { return !truck->inProcess(); }, Seconds{15}));
    }
};

// Follows the three templates from first press to last. Each press uses up one entry of friend_
// and replaces one seat object under friendsTransform; once friend_ is empty, the same button
// starts the switch-over.
TEST_F(FireTruckTest, ThreeFiremanPressesFillSeatsTwoOneZeroAndTheFourthSwitchesOverInstead) {
    MakeTruck();
    Step(10);
    struct Row {
        const char* seat;
        float x; // the seat's place on the running board
    };
    // Seats lie 0.8 apart and fill from x 0 backwards: "2" at 0, "1" at -0.8, "0" at -1.6.
    const Row rows[] = {{"2", 0}, {"1", -0.8f}, {"0", -1.6f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seat);
        ASSERT_TRUE(Friends()->FindChild(row.seat));
        Board();
        Transform* man = Aboard().back().get();
        ASSERT_TRUE(man);
        EXPECT_EQ(man->parent(), Friends());
        EXPECT_NEAR(man->localPosition().x, row.x, 1e-3);
        EXPECT_NEAR(man->localPosition().y, 0, 1e-3);
        EXPECT_GT(man->localScale().x, 0); // facing forward again
        // One more frame passes before the seat is looked up, so that the replaced seat object has
        // left the child list.
        Step(1);
        EXPECT_FALSE(Friends()->FindChild(row.seat)); // the fireman took its place
        EXPECT_TRUE(Driving());
    }
    EXPECT_TRUE(truck->friend_.empty());
    EXPECT_EQ(panel->frClone.size(), 3u);

    // With no template left, the press must change only carSwitching: the list stays at three and
    // no boarding begins.
    panel->GetFreind();
    EXPECT_TRUE(panel->carSwitching);
    EXPECT_EQ(Aboard().size(), 3u);
    EXPECT_FALSE(truck->firemanBehaviour->taking);
}

// Checks the boarding phase by phase: the fireman appears ahead, the truck closes the gap, the
// motor stops, and one second later he is on the seat and the motor runs again.
TEST_F(FireTruckTest, TheTruckStopsBesideTheFiremanAndHeBoardsOneRealSecondLater) {
    MakeTruck();
    Step(10);
    Transform* seat = Friends()->FindChild("2");
    // The seat's place is copied now, because the seat object is replaced when the fireman boards
    // and can't be asked afterwards.
    host::Vector3 seatAt = seat->localPosition();
    panel->GetFreind();
    ASSERT_EQ(Aboard().size(), 1u);
    Ref<Transform> man = Aboard().front();
    EXPECT_EQ(man->object().name, "Fireman");
    EXPECT_LT(man->localScale().x, 0); // faces the arriving truck
    // He must appear more than 3 units ahead, since 3 is the gap within which the truck stops for
    // him below.
    EXPECT_GT(man->position().x - truck->transform().position().x, 3);
    EXPECT_TRUE(truck->inProcess());
    // Other work waits for him.
    panel->AddCharecter();
    // Both requests come while inProcess is true, so the list must still hold only the first
    // fireman.
    panel->GetFreind();
    EXPECT_EQ(Aboard().size(), 1u);

    ASSERT_TRUE(StepUntil([&] { return !Driving(); }, Seconds{10}));
    EXPECT_LE(man->position().x - truck->transform().position().x, 3.0f);
    // At half speed, 1.1 real seconds are only 0.55 s of game time. He is still waiting after 0.9
    // s and seated after 1.1 s, which a one-second wait in game time would not give.
    host::Time::SetTimeScale(0.5f); // the boarding keeps real time
    StepSeconds(0.9f);
    EXPECT_EQ(man->parent(), nullptr);
    EXPECT_NE(man->object().GetComponent<host::Skeleton>()->animationName(), "driving normal");
    EXPECT_FALSE(Driving());
    StepSeconds(0.2f);
    EXPECT_EQ(man->object().GetComponent<host::Skeleton>()->animationName(), "driving normal");
    EXPECT_EQ(man->parent(), Friends());
    EXPECT_NEAR((man->localPosition() - seatAt).Magnitude(), 0, 1e-3);
    EXPECT_GT(man->localScale().x, 0);
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(truck->inProcess());
    EXPECT_EQ(truck->friend_.size(), 2u);
    // The time scale is set through a static call and belongs to no single object, so it is put
    // back to 1.
    host::Time::SetTimeScale(1);
}

// A truck standing still never closes the gap: the fireman must board anyway, and a motor
// that was off stays off.
TEST_F(FireTruckTest, AFiremanCalledWhileTheTruckStandsOrStopsBoards) {
    struct Row {
        const char* name;
        bool offBeforeTheCall;
        bool drivingAfter;
    };
    // In the first row the motor is off before the call and must stay off. In the second it is
    // running at the call and is cut during the wait, so boarding must start it again.
    for (const Row& row : {Row{"standing", true, false}, Row{"stopped during the wait", false, true}}) {
        SCOPED_TRACE(row.name);
        // Both rows share one truck, so the second starts with one fireman aboard; that is why
        // sizes are compared with before and not with fixed numbers.
        if (!truck) MakeTruck();
        Step(10);
        if (row.offBeforeTheCall) truck->engineControlls->TurnOff();
        std::size_t before = Aboard().size();
        panel->GetFreind();
        ASSERT_EQ(Aboard().size(), before + 1);
        Ref<Transform> man = Aboard().back();
        // Two frames let the wait for the fireman begin, so that the motor is cut in the middle of
        // it.
        Step(2);
        if (!row.offBeforeTheCall) {
            EXPECT_TRUE(Driving());
            truck->engineControlls->TurnOff();
        }
        // Three seconds are enough here, against 15 in Board, because the truck has no distance to
        // cover.
        ASSERT_TRUE(StepUntil([&] { return !truck->inProcess(); }, Seconds{3}));
        EXPECT_EQ(man->parent(), Friends());
        EXPECT_EQ(Driving(), row.drivingAfter);
        // The first row leaves the motor off; the second needs it running when the call is made.
        truck->engineControlls->TurnOn();
    }
}

TEST_F(FireTruckTest, AFiremanWithoutASeatIsStillCountedAndLeftWhereHeStands) {
    MakeTruck();
    // The extra template makes four for three seats. The seat name follows the number of templates
    // left after the call: 4 leaves 3, so seat "3" is sought and not found, then "2", "1" and "0"
    // are filled.
    truck->friend_.push_back(truck->friend_.front());
    Step(10);
    for (int i = 0; i < 4; ++i)
        Board();
    EXPECT_TRUE(truck->friend_.empty());
    ASSERT_EQ(Aboard().size(), 4u);
    // The first fireman found no seat "3"; the other three took theirs.
    EXPECT_EQ(Aboard()[0]->parent(), nullptr);
    // The man without a seat keeps index 0 in the list, so the seated ones are at 1 to 3.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Aboard()[std::size_t(i)]->parent(), Friends());
    EXPECT_TRUE(Driving());
}

// Follows a call mission from the order to its report. The truck stays in process from the house's
// arrival until OnDone runs, and that call is what frees the truck, restarts the motor and sends
// the report.
TEST_F(FireTruckTest, ABurningHouseOpensTheCloseUpWithTheFiremenAboardAndItsEndReportsOnce) {
    MakeTruck();
    Step(10);
    Board();
    Reports reports;
    panel->Mission(reports.Callback()); // a call mission: the house button, then the callback
    FirePutOutBehavior& closeUp = *truck->firePutOutBehavior;
    // The house is handed to the close-up only after the truck has driven up to it, hence the long
    // limit.
    ASSERT_TRUE(StepUntil([&] { return bool(closeUp.fireHomeTransform); }, Seconds{20}));
    Transform* house = closeUp.fireHomeTransform.get();
    EXPECT_TRUE(house->object().GetComponent<FireSetting>());
    EXPECT_LE(house->position().x - truck->transform().position().x, 2.0f);
    // The pointers are compared, not the contents: the close-up must use the very list that the
    // boarding fills, so a fireman who boards is seen by both.
    EXPECT_EQ(closeUp.friendCharecter.get(), truck->firemanBehaviour->friendCharecter.get());
    EXPECT_EQ(closeUp.friendCharecter->size(), 1u);
    EXPECT_TRUE(truck->inProcess());
    StepSeconds(1);
    EXPECT_FALSE(Driving());
    EXPECT_TRUE(reports.items.empty());
    // No other work while the fire burns.
    panel->GetFreind();
    EXPECT_EQ(Aboard().size(), 1u);

    // OnDone is waited for separately, as it may be set later than the house. Calling it by hand
    // stands in for the fire going out.
    ASSERT_TRUE(StepUntil([&] { return bool(closeUp.OnDone); }, Seconds{5}));
    closeUp.OnDone();
    ASSERT_EQ(reports.items.size(), 1u);
    EXPECT_EQ(reports.items[0].itemType, RoadItemType::charecter);
    // The report carries an item type but no transform, so a receiver must not count on finding an
    // object in it.
    EXPECT_FALSE(reports.items[0].transform);
    EXPECT_FALSE(truck->inProcess());
    EXPECT_TRUE(Driving());
    float x = truck->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(truck->transform().position().x, x + 1);
    EXPECT_EQ(reports.items.size(), 1u);
}

// Presses each button up to three times: while switching, while busy if that should block it, and
// when free. The last press proves that the earlier refusals came from the state and not from a
// button that does nothing.
TEST_F(FireTruckTest, ThePanelRefusesItsButtonsWhileSwitchingOrBusy) {
    MakeTruck();
    // The washing and tuning parts are added by hand so that the Wash and Tuning rows have
    // something to act on.
    camera->AddComponent<WashingController>();
    truck->object().AddComponent<CarTuningRuntime>();
    truck->carTuningRuntime = truck->object().GetComponent<CarTuningRuntime>();
    Step(10);
    // This child of the flasher shows whether the Light row acted: its reset switches the child
    // off, and the press must switch it on.
    host::SceneObject& blue = truck->flasher()->transform().GetChild(0)->object();
    struct Button {
        const char* name;
        std::function<void(FireControlls&)> press;
        std::function<bool()> acted; // since the last reset
        std::function<void()> reset;
        bool refusedWhileBusy;
    };
    // The log only grows over the test, so these hold the counts at the last reset, and a button
    // has acted once the count exceeds its own.
    int washes = 0, tunings = 0;
    const std::vector<Button> buttons = {
        {"Speed", [](FireControlls& p) { p.MotorTurn(true); }, [&] { return truck->nitro(); },
         [&] { truck->engineControlls->NitroOff(); }, false},
        {"Light", [](FireControlls& p) { p.LightOff(); }, [&] { return blue.activeSelf(); },
         [&] { blue.SetActive(false); }, false},
        {"House", [](FireControlls& p) { p.AddCharecter(); }, [&] { return truck->takeBehaviour->isTaking; },
         [] {}, true},
        {"Fireman", [](FireControlls& p) { p.GetFreind(); }, [&] { return truck->firemanBehaviour->taking; },
         [] {}, true},
        {"Tuning", [](FireControlls& p) { p.Tuning(); },
         [&] {
             return CountLogged("CarTuningRuntime: no tuning garage in this scene; the car drives on") >
                    tunings;
         },
         [&] {
             tunings = CountLogged("CarTuningRuntime: no tuning garage in this scene; the car drives on");
         },
         true},
        {"Wash", [](FireControlls& p) { p.Wash(); }, [&] { return CountLogged("inProcess :False") > washes; },
         [&] { washes = CountLogged("inProcess :False"); }, false},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        b.reset();
        panel->carSwitching = true;
        b.press(*panel);
        EXPECT_FALSE(b.acted()) << "while switching";
        panel->carSwitching = false;
        // Speed, Light and Wash are left out of the busy check because they are not expected to
        // refuse then.
        if (b.refusedWhileBusy) {
            truck->processObserver->ForceSetProcess(true);
            b.press(*panel);
            EXPECT_FALSE(b.acted()) << "while busy";
            truck->processObserver->ForceSetProcess(false);
        }
        b.press(*panel);
        EXPECT_TRUE(b.acted()) << "when free";
        // The house's close-up here only keeps its end: end it as the fire would.
        FirePutOutBehavior& closeUp = *truck->firePutOutBehavior;
        // The exchange empties OnDone before calling it, so that a later poll doesn't run the same
        // callback again. This frees the truck before the next row, which needs it idle.
        auto free = [&] {
            if (closeUp.OnDone) std::exchange(closeUp.OnDone, nullptr)();
            return !truck->inProcess();
        };
        ASSERT_TRUE(StepUntil(free, Seconds{20}));
        b.reset();
    }
}

TEST_F(FireTruckTest, ThePanelsOtherOperations) {
    MakeTruck();
    Step(2);
    EXPECT_THROW(panel->Signal(), NotImplementedOperation);
    EXPECT_THROW(panel->Dance(), NotImplementedOperation);
    host::SceneObject& blue = truck->flasher()->transform().GetChild(0)->object();
    // The light's state is read first, so the check holds whether the siren starts lit or dark;
    // only the change matters.
    bool lit = blue.activeSelf();
    panel->Siren();
    EXPECT_NE(blue.activeSelf(), lit);

    // The templates are saved once, as first set up; a level reset keeps them.
    ASSERT_EQ(panel->frClone.size(), 3u);
    std::vector<Ref<Transform>> saved = panel->frClone;
    // One template is removed and the truck saved and set up again. frClone must still hold the
    // first three, as a switch-over refills friend_ from them.
    truck->friend_.pop_back();
    panel->SaveCar();
    SceneData data;
    data.controllsGameObject = camera;
    data.InitControlls();
    data.indefeniteController = road;
    truck->InitScene(data, {});
    EXPECT_EQ(panel->frClone, saved);

    // A game mode's item reports through the panel.
    panel->PlaceIteam(RoadItemType::gift);
    truck->OnTriggerCall(TakeIteam());
    EXPECT_EQ(CountLogged("OnTriggerActionDone"), 1);
}

// --- scenery ------------------------------------------------------------------------------

class FireSceneryTest : public vroomtest::HostTest {
protected:
    // A bare truck standing at x 0 (its parts not ticked): only its nitro matters here.
    CarController& Truck() {
        auto& truck = SceneObject::Create("Truck").AddComponent<CarController>();
        truck._update = false;
        return truck;
    }
    Transform& At(const std::string& name, float x, float y = 0) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({x, y, 0});
        return o.transform();
    }
    int Count(const std::string& name) {
        int n = 0;
        host::Host::Current().ForEachObject(
            [&](SceneObject& o) {
                // The comparison adds 1 or 0, and returning false keeps the walk going, so that
                // several objects of one name are all counted.
                n += o.name == name;
                return false;
            },
            true);
        return n;
    }
};

// Compares the names each copy stores in fires with what its skeletons really play, then gathers
// them over all copies to check the whole range of the draw.
TEST_F(FireSceneryTest, FireSettingGivesEachAnimatedChildABurningAnimationAtAThirdOfTheSpeed) {
    SceneObject& house = SceneObject::Create("House");
    // The template stays inactive and each copy is switched on in the loop, so that every copy
    // makes its own draw.
    house.SetActive(false);
    for (int i = 0; i < 4; ++i) {
        SceneObject& flame = SceneObject::Create("Flame");
        flame.transform().SetParent(&house.transform());
        flame.AddComponent<host::Skeleton>();
    }
    // Smoke is added last, so the flames keep child indices 0 to 3, matching the indices in fires.
    SceneObject::Create("Smoke").transform().SetParent(&house.transform());
    house.AddComponent<FireSetting>();
    std::set<std::string> drawn;
    // Ten copies of four flames give 40 draws for five names, enough for each to turn up. The
    // final comparison is exact, so a missing name and an unexpected one both fail.
    for (int run = 0; run < 10; ++run) {
        SceneObject& copy = host::Instantiate(house);
        copy.SetActive(true);
        auto& fires = copy.GetComponent<FireSetting>()->fires;
        ASSERT_EQ(fires.size(), 4u); // the smoke has no skeleton
        for (int i = 0; i < 4; ++i) {
            auto* skeleton = copy.transform().GetChild(i)->object().GetComponent<host::Skeleton>();
            EXPECT_EQ(skeleton->animationName(), fires[std::size_t(i)]);
            EXPECT_FLOAT_EQ(skeleton->timeScale, 0.3f);
            drawn.insert(fires[std::size_t(i)]);
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Fire 0", "Fire 1", "Fire 2", "Fire 3", "Fire 4"}));
}

TEST_F(FireSceneryTest, FiremenWalkForwardAndBackAndStandIdle) {
    SceneObject& o = SceneObject::Create("Fireman");
    auto& skeleton = o.AddComponent<host::Skeleton>();
    auto& firemen = o.AddComponent<Firemen>();
    firemen.skeleton = skeleton;
    EXPECT_EQ(firemen.animations,
              (std::map<std::string, std::string>{{"idle", "Firefighting 1"},
                                                  {"forword", "Firefighting going backward"},
                                                  {"back", "Firefighting going forward"}}));
    // The clip names run against the table's keys: a negative x plays the "back" entry, whose clip
    // is "going forward", and a positive x plays "forword", whose clip is "going backward".
    firemen.Move({-1, 0, 0});
    EXPECT_EQ(skeleton.animationName(), "Firefighting going forward");
    EXPECT_TRUE(skeleton.loop);
    firemen.Move({1, 0, 0});
    EXPECT_EQ(skeleton.animationName(), "Firefighting going backward");
    firemen.Stop();
    EXPECT_EQ(skeleton.animationName(), "Firefighting 1");
}

// The house stands 5 ahead, nearer than the 24 at which the next test sees one dropped, and nitro
// runs 5 s, longer than the 3 s that place a location there. Only the house count differs, so a
// lone house must block both.
TEST_F(FireSceneryTest, ASingleHouseNeverDropsOrPlacesAnything) {
    CarController& truck = Truck();
    auto& control = SceneObject::Create("FireGameControll").AddComponent<FireGameControll>();
    control.car = truck;
    control.homes = {&At("Home", 5)};
    control.locations = {&At("Location", -100, -2)};
    Step(1);
    truck.engineControlls->NitroOn();
    StepSeconds(5);
    EXPECT_EQ(control.homes.size(), 1u);
    EXPECT_EQ(Count("Location(Clone)"), 0);
}

TEST_F(FireSceneryTest, AHouseCloseAheadIsDroppedAndNitroPlacesALocationThenCountsDown) {
    CarController& truck = Truck();
    auto& control = SceneObject::Create("FireGameControll").AddComponent<FireGameControll>();
    control.car = truck;
    // Of the houses at 24, 100 and 300, only the first is close enough to be dropped in the first
    // frame. The one at 300 later sets where locations are placed.
    Transform& near = At("Home", 24);
    Transform& last = At("Home", 300);
    control.homes = {&near, &At("Home", 100), &last};
    control.locations = {&At("Location", -100, -2)};
    Step(1);
    ASSERT_EQ(control.homes.size(), 2u);
    EXPECT_TRUE(control.fullTimenulling);
    EXPECT_NE(control.homes.front().get(), &near);

    // Without nitro nothing is counted.
    control.fullTimenulling = false;
    // Clearing the flag and the count by hand starts the counting from zero, so the times below
    // can be reckoned from the moment nitro goes on.
    control.fullTime = 0;
    StepSeconds(4);
    EXPECT_EQ(Count("Location(Clone)"), 0);

    truck.engineControlls->NitroOn();
    StepSeconds(3);
    ASSERT_EQ(Count("Location(Clone)"), 1);
    SceneObject* placed = host::FindObject("Location(Clone)");
    ASSERT_TRUE(placed);
    // The copy takes its x from the last house, 300 - 8 = 292, and its y from the location
    // template, -2, not from the house's 0.
    EXPECT_FLOAT_EQ(placed->transform().position().x, 300 - 8);
    EXPECT_FLOAT_EQ(placed->transform().position().y, -2);
    // Past 3 s of counting, the count runs back down before nitro counts again.
    StepSeconds(5);
    EXPECT_EQ(Count("Location(Clone)"), 1);
    // Nitro has now run 3 + 5 + 1.5 = 9.5 s. The second copy must therefore come between 8 s and
    // 9.5 s, after the count has gone down and risen again.
    StepSeconds(1.5f);
    EXPECT_EQ(Count("Location(Clone)"), 2);
    // Placing locations uses up no houses: the two left after the first drop are still there.
    EXPECT_EQ(control.homes.size(), 2u);
}

} // namespace
