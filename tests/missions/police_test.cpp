/*
 * Runs the police mission in stepped time and checks the car after each stage. A press on
 * AddCharecter orders a runaway, or a prison once four prisoners are aboard; the road places it,
 * the car stops, the trigger callback reports it, and the catch or release then plays out. Two
 * separate signals are followed throughout: motor says whether the car drives, inProcess whether
 * it is still busy with an order. The panel test wires two cars by hand, and the last test plays
 * the same catch through a loaded scene.
 */
#include <gtest/gtest.h>

#include "content/police/PoliceContent.h"
#include "content/scenes/Scenes.h"
#include "driving/camera/PerspectiveMove.h"
#include "missions/police/CarController.h"
#include "missions/police/CharecterMoveingBehaviur.h"
#include "missions/police/PoliceGameManager.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "tests/support/VehicleRoadFixture.h"

using host::Ref;
using host::SceneObject;
using host::Transform;

namespace {

// A police car on an endless road of runaways and prisons, wired as the scene set-up does.
class PoliceTest : public vroomtest::VehicleRoadTest {
protected:
    // The police content goes into the host that the base set-up provides, so the base call comes
    // first.
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallPolice(host());
    }

    // Left out of SetUp on purpose of order: a test can replace a template before the scene is
    // built, or wire a different scene itself.
    void BuildScene() {
        BuildRoad(content::police::Spec());
        car = &PlaceVehicle<Police::CarController>("Police/Car", false);
        Step(1);
    }

    bool Driving() const { return car->motor(); }
    Transform* Seat(const std::string& name) const {
        return car->body()->FindChild("Charecter")->FindChild(name);
    }
    // Needs an idle car, since a press during a catch is refused. The ASSERT returns from this
    // helper alone, so after a failure the calling test runs on.
    void Catch() {
        std::size_t before = car->prisners.size();
        car->AddCharecter();
        // Waiting for the idle state as well as the new prisoner means the next press can follow
        // at once.
        ASSERT_TRUE(StepUntil([&] { return car->prisners.size() == before + 1 && !car->inProcess(); }));
    }

    Police::CarController* car = nullptr;
};

TEST_F(PoliceTest, TheCarCatchesUpStopsBehindTheRunawayAndSeatsHim) {
    BuildScene();
    Transform* runaway = nullptr;
    // The runaway is ordered from the road directly with the car's takeBehaviour, so this covers
    // the approach without the car's own AddCharecter.
    road->AddCharecter(0, car->takeBehaviour, [&] {});
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam t) {
        ++reports;
        runaway = t.transform.get();
    });
    ASSERT_TRUE(StepUntil([&] { return reports == 1; }));
    ASSERT_TRUE(runaway);
    // The Ref tests false once its object is destroyed, so the name check after the catch can fall
    // back on "Thief" where the raw pointer would dangle.
    Ref<Transform> caught(runaway);
    // The gap along x is at most 5 units at the moment of the report, when the motor is already
    // off and the catch has just begun.
    EXPECT_LE(runaway->position().x - car->transform().position().x, 5.0f);
    EXPECT_FALSE(Driving());
    EXPECT_TRUE(car->inProcess());
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }, Seconds{10}));
    EXPECT_TRUE(Logged(caught ? caught->object().name : std::string("Thief")));
    ASSERT_EQ(car->prisners.size(), 1u);
    EXPECT_TRUE(car->prisners.front()->object().activeSelf());
    EXPECT_TRUE(Driving());
}

TEST_F(PoliceTest, TheFifthPressOrdersThePrisonWhichShowsThePrisonersAndReleasesTheCarAfterThreeSeconds) {
    BuildScene();
    // Four catches fill the car. With four aboard, the same call that ordered runaways orders a
    // place instead.
    for (int i = 0; i < 4; ++i)
        Catch();
    Transform* prison = nullptr;
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam t) {
        ++reports;
        EXPECT_EQ(t.itemType, RoadItemType::place);
        prison = t.transform.get();
    });
    // Called directly because Catch would wait for a fifth prisoner, who never comes.
    car->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return reports == 1; }));
    ASSERT_TRUE(prison);
    EXPECT_FALSE(Driving());
    // Times count from the report: at 1.05 s the prisoners have changed over to the prison, at
    // 1.05 + 1.9 = 2.95 s the car still stands, and at 3.05 s it drives. The two last checks
    // bracket the three-second stop.
    StepSeconds(1.05f);
    Transform* inside = prison->GetChild(0);
    EXPECT_TRUE(inside->object().activeSelf());
    for (const char* name : {"Thief", "Robber", "Pirate"})
        EXPECT_TRUE(inside->FindChild(name)->object().activeSelf()) << name;
    EXPECT_TRUE(car->prisners.empty());
    // The figure in the car is hidden again, so a prisoner does not show in both places.
    EXPECT_FALSE(Seat("Thief")->object().activeSelf());
    EXPECT_FALSE(Driving());
    StepSeconds(1.9f);
    EXPECT_FALSE(Driving());
    StepSeconds(0.1f);
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(car->inProcess());
}

// A runaway without a seat, or one gone before he is caught, must not leave the car
// stopped and busy.
TEST_F(PoliceTest, ARunawayWithoutASeatOrGoneMeanwhileLetsTheCarDriveOn) {
    // The road loads this template under the path for Thief, but the object calls itself
    // "Stranger", a name the car has no seat for.
    host().assets().RegisterTemplate("Chaercters/Police/Thief", [](SceneObject& root) {
        root.name = "Stranger";
        root.AddComponent<CharecterMoveingBehaviur>();
    });
    BuildScene();
    // With one name to choose from, both orders in this test use the replaced template.
    road->charecreNames = {"Thief"};
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam) { ++reports; });
    car->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return reports == 1; }));
    // The report has come and the car has stopped, so it must find its own way back to idle and
    // driving although nobody was seated.
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess() && Driving(); }, Seconds{3}));
    EXPECT_TRUE(Logged("noPrisner"));
    EXPECT_TRUE(car->prisners.empty());

    Transform* runaway = nullptr;
    car->AddTriggerCallBack([&](TakeIteam t) { runaway = t.transform.get(); });
    car->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return runaway != nullptr; }));
    // Destroyed after the report but before the catch ends: the pending catch has to cope with a
    // runaway that no longer exists and still release the car.
    host::Destroy(runaway->object());
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess() && Driving(); }, Seconds{3}));
}

// A caught runaway walks through the car to his seat: he leaves every contact behind.
TEST_F(PoliceTest, ACaughtRunawayMovesToALayerThatTouchesNeitherTheCarNorTheRoad) {
    BuildScene();
    Ref<Transform> runaway;
    car->AddTriggerCallBack([&](TakeIteam t) { runaway = t.transform; });
    car->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return bool(runaway); }));
    const int ghost = host::Layers::NameToLayer("IgnoreAllPhisics");
    // An unknown layer name would give a negative number and make the layer checks below
    // meaningless, so the test stops here.
    ASSERT_GE(ghost, 0);
    EXPECT_EQ(runaway->object().layer, ghost);
    // Colliders under the car can sit on different layers, so each one is checked against the
    // runaway's layer.
    for (const host::Collider* c : car->object().GetComponentsInChildren<host::Collider>(true))
        EXPECT_FALSE(host::Layers::Collide(ghost, c->object().layer)) << c->object().name;
    EXPECT_FALSE(host::Layers::Collide(ghost, host::Layers::NameToLayer("Road")));
    // Losing his contacts must not keep the runaway from reaching his seat.
    ASSERT_TRUE(StepUntil([&] { return car->prisners.size() == 1 && !car->inProcess(); }, Seconds{10}));
}

TEST_F(PoliceTest, TheRunawayWalksRightByHimselfUntilAMoveTakesOver) {
    SceneObject& man = SceneObject::Create("Walker");
    auto& walker = man.AddComponent<CharecterMoveingBehaviur>();
    // One step lets the new component start before the first position is read.
    Step(1);
    float x = man.transform().position().x;
    StepSeconds(1);
    // Unprompted, he covers about 5 units along x in one second.
    EXPECT_NEAR(man.transform().position().x - x, 5, 0.2f);
    bool done = false;
    walker.MoveTo({x, 3, 0}, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }, Seconds{3}));
    // The flag stays set after the move has reported its end, and half a second later he is still
    // at the height of 3 he was sent to.
    EXPECT_TRUE(walker.isMoving);
    StepSeconds(0.5f);
    EXPECT_NEAR(man.transform().position().y, 3, 1e-3);
}

TEST_F(PoliceTest, ThePanelMakesTheSecondCarActiveAndRefusesTheCatchWhileACarIsBusy) {
    SceneObject& cam = SceneObject::Create("MainCamera");
    follow = &content::AddFollowCamera(cam);
    SceneObject& roadObject = SceneObject::Create("Road");
    road = &content::AddVehicleRoad(roadObject, content::police::Spec());
    // The road needs a step before its height can be asked for; the cars are then set 0.3 above
    // it, or above 0 if there is no road at x = 0.
    Step(1);
    float y = RoadY(0).value_or(0);
    SceneObject& parent = SceneObject::Create("Cars");
    Police::CarController* cars[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& o = host::Instantiate(*host().assets().LoadTemplate("Police/Car"), {0, y + 0.3f, 0},
                                           host::Quaternion::Identity(), &parent.transform());
        o.name = "Police " + std::to_string(i);
        cars[i] = o.GetComponent<Police::CarController>();
        SceneData data;
        data.CameraFollower = follow;
        data.controllsGameObject = &cam;
        data.indefeniteController = road;
        cars[i]->InitScene(data, {});
    }
    // Both cars stand on the same spot, so the first is switched off before the next step can make
    // them collide.
    cars[0]->object().SetActive(false);
    auto& panel = cam.AddComponent<Police::PoliceGameManager>();
    Step(1);
    // The panel is handed the first car, yet the second one becomes current, as both the log and
    // GetCar show.
    panel.SetCar(&cars[0]->transform());
    StepSeconds(0.2f);
    EXPECT_TRUE(Logged("SetCar : Police 1"));
    EXPECT_EQ(panel.GetCar(), cars[1]);
    EXPECT_EQ(panel._carController.get(), cars[1]);

    panel.AddCharecter();
    ASSERT_TRUE(cars[1]->inProcess());
    // Counted after the accepted press. The refused one must leave this number unchanged and no
    // order pending on the road.
    std::size_t pieces = host().ObjectCount();
    panel.AddCharecter();
    EXPECT_FALSE(road->inPlaceCreate || road->inCharecterCreate);
    EXPECT_EQ(host().ObjectCount(), pieces);
    EXPECT_THROW(panel.Siren(), NotImplementedOperation);
    EXPECT_THROW(panel.Dance(), NotImplementedOperation);
    EXPECT_THROW(panel.Wash(), NotImplementedOperation);
    car = cars[1];
    ASSERT_TRUE(StepUntil([&] { return car->prisners.size() == 1 && !car->inProcess(); }));
}

} // namespace

#include "tests/support/RoadGameFixture.h"

namespace {

// Scene 8 is the police game: after the puzzle the second car drives and catches.
class PoliceSceneTest : public vroomtest::RoadGameTest {};

TEST_F(PoliceSceneTest, SceneEightPlaysThePoliceGame) {
    content::InstallRoad(host());
    content::InstallPolice(host());
    content::scenes::Install(host().scenes(), 8);
    host().scenes().Load(8);
    Step();
    ASSERT_TRUE(SolvePuzzle());
    auto* panel = host::FindComponent<Police::PoliceGameManager>();
    ASSERT_TRUE(panel);
    // The null checks come before each use because the second car and the driving car may not
    // exist yet while the scene goes from puzzle to drive.
    ASSERT_TRUE(StepUntil([&] {
        return panel->cars[1] && panel->GetCar() == panel->cars[1].get() && Car() && Car()->motor();
    }));
    auto* car = panel->cars[1].get();
    // A busy car refuses the press, so the test waits for it to be idle.
    ASSERT_TRUE(StepUntil([&] { return !car->inProcess(); }));
    panel->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return car->prisners.size() == 1; }));
}

} // namespace
