/*
 * Drives the ambulance through patient pick-ups, hospital stops and speed-ups, and checks the
 * state the car, its panel and its doctors reach at each stage. The fixture's set-up installs only
 * the content, and each of its tests then calls BuildScene to create the road, panel and car it
 * works on. Orders go in through the panel or straight to the road, frames are stepped until a
 * condition holds, and the outcome is read from the car, the scene objects and the log. A last
 * test loads the whole game scene and reaches the car through its puzzle instead.
 */
#include <gtest/gtest.h>

#include "content/ambulance/AmbulanceContent.h"
#include "content/scenes/Scenes.h"
#include "driving/camera/PerspectiveMove.h"
#include "kit/particles/Particle.h"
#include "kit/sound/AudioManager.h"
#include "missions/ambulance/AmbulanceControlls.h"
#include "missions/ambulance/CarController.h"
#include "platform/animation/Skeleton.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "tests/support/RoadGameFixture.h"
#include "tests/support/SoundManager.h"
#include "tests/support/VehicleRoadFixture.h"

using host::Ref;
using host::SceneObject;
using host::Transform;

namespace {

// The ambulance on an endless road with its panel on the main camera, wired as the scene
// set-up does, controls shown, a sound manager in the scene.
class AmbulanceTest : public vroomtest::VehicleRoadTest {
protected:
    void SetUp() override {
        VehicleRoadTest::SetUp();
        content::InstallAmbulance(host());
    }

    // Kept apart from SetUp so that a test can replace an installed template before the road and
    // car are made from it. The panel goes on the camera before the car is placed, because the car
    // is placed with the camera's panel as its controls.
    void BuildScene() {
        vroomtest::AddSoundManager(vroomtest::SilentEffects(5));
        BuildRoad(content::ambulance::Spec());
        panel = &content::AddVehiclePanel(*camera, content::ambulance::Panel());
        car = &PlaceVehicle<Ambulance::CarController>("Ambulance/Car", true);
        road->carManager = panel; // hands the panel the patient it has placed
        panel->ShowControlls();
        Step(1);
    }

    Ambulance::AmbulanceTakerBehaviour& taker() { return *car->taker(); }
    float CarX() const { return car->transform().position().x; }
    bool Driving() const { return car->motor(); }
    bool DoctorsOut() const { return car->doctors->object().activeSelf(); }

    // Orders a patient with the button and waits until the doctors have brought it aboard.
    Ref<Transform> PickUp() {
        // Counted relative to the patients already aboard, so the helper also works for a second
        // pick-up.
        int before = taker().Count();
        panel->AddCharecter();
        // Read straight after the order, while the panel still holds this patient. The Ref turns
        // false once the patient is destroyed, which callers use to see it delivered.
        Ref<Transform> patient(panel->item());
        // Waits for the car to be free as well as for the count, since an order given while it is
        // busy is dropped. EXPECT is used because ASSERT cannot return from a function that has a
        // result.
        EXPECT_TRUE(StepUntil([&] { return taker().Count() == before + 1 && !car->inProcess(); }));
        return patient;
    }

    // Both stay null until BuildScene runs, and the scene owns what they point to.
    Ambulance::AmbulanceControlls* panel = nullptr;
    Ambulance::CarController* car = nullptr;
};

TEST_F(AmbulanceTest, ThePatientIsReportedAtTheStopAndTheDoctorsBringItAboard) {
    BuildScene();
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam t) {
        ++reports;
        EXPECT_EQ(t.itemType, RoadItemType::charecter);
    });
    panel->AddCharecter();
    Ref<Transform> patient(panel->item());
    ASSERT_TRUE(patient);
    EXPECT_TRUE(car->inProcess());
    // The mission hears of the stop before the doctors have even left the car.
    ASSERT_TRUE(StepUntil([&] { return reports > 0; }));
    // The car must stop between 8 and 10 units short of the patient; the lower bound catches a car
    // that rolls on after the report.
    EXPECT_LE(patient->position().x - CarX(), 10.0f);
    EXPECT_GT(patient->position().x - CarX(), 8.0f);
    EXPECT_FALSE(Driving());
    EXPECT_FALSE(DoctorsOut());
    ASSERT_TRUE(StepUntil([&] { return DoctorsOut(); }, Seconds{1.5f}));
    EXPECT_EQ(car->doctors->animationName(), "runing to patient");
    EXPECT_EQ(car->_carSkeleton->animationName(), "out of car");
    // Carried: the patient rides on the doctors and plays its other animation.
    ASSERT_TRUE(StepUntil([&] { return patient->parent() == &car->doctors->transform(); }, Seconds{4}));
    EXPECT_EQ(patient->object().GetComponent<host::Skeleton>()->animationName(), "carried");
    EXPECT_TRUE(car->inProcess());
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1; }, Seconds{4}));
    EXPECT_FALSE(DoctorsOut());
    EXPECT_FALSE(patient->object().activeSelf());
    // The patient is hidden and detached from the doctors but not destroyed, as it is still needed
    // at the hospital.
    EXPECT_EQ(patient->parent(), nullptr);
    EXPECT_FALSE(car->inProcess());
    EXPECT_TRUE(Driving());
    // Carrying and boarding add no second report to the one made at the stop.
    EXPECT_EQ(reports, 1);
    // Aboard, a call mission waits; the orders do not.
    EXPECT_FALSE(panel->CanCall());
}

TEST_F(AmbulanceTest, AtTheHospitalTheDoctorsCarryEveryPatientInInPickUpOrderThenOneSuccess) {
    BuildScene();
    Ref<Transform> first = PickUp();
    Ref<Transform> second = PickUp();
    ASSERT_TRUE(first && second);
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam t) {
        ++reports;
        EXPECT_EQ(t.itemType, RoadItemType::place);
    });
    Transform* placed = nullptr;
    road->AddPlace(car->takeBehaviour, [&](Transform* p) { placed = p; });
    ASSERT_TRUE(StepUntil([&] { return reports > 0; }));
    Ref<Transform> hospital(placed);
    EXPECT_FALSE(Driving());
    EXPECT_TRUE(Logged("CharecterHospital"));
    // The two waits bracket the pause: nobody is out at 0.9 s, and the doctors must be out by 0.9
    // + 0.3 = 1.2 s.
    StepSeconds(0.9f);
    EXPECT_FALSE(DoctorsOut()); // a second's pause first
    ASSERT_TRUE(StepUntil([&] { return DoctorsOut(); }, Seconds{0.3f}));
    EXPECT_EQ(first->parent(), &car->doctors->transform());
    // A false Ref means the patient was destroyed, which is how a finished delivery shows.
    ASSERT_TRUE(StepUntil([&] { return !first; }, Seconds{10}));
    EXPECT_TRUE(second); // still waiting its turn
    // The success sound is recognised by its log line; none after the first delivery shows that it
    // is not played per patient.
    EXPECT_EQ(CountLogged("PlayByIndex : 3"), 0);
    ASSERT_TRUE(StepUntil([&] { return !second; }, Seconds{10}));
    ASSERT_TRUE(StepUntil([&] { return Driving(); }, Seconds{10}));
    EXPECT_EQ(CountLogged("PlayByIndex : 3"), 1);
    EXPECT_EQ(taker().Count(), 0);
    EXPECT_FALSE(car->inProcess());
    EXPECT_FALSE(DoctorsOut());
    EXPECT_TRUE(car->_carCharecters.front()->object().activeSelf());
    auto* particle = hospital->GetChild(1)->object().GetComponent<Particle>();
    EXPECT_TRUE(particle->simulate());
    // The hospital's particles run when the car leaves and must have stopped 1.1 s later.
    StepSeconds(1.1f);
    EXPECT_FALSE(particle->simulate());
    // With nobody aboard any more, a call mission is allowed again.
    EXPECT_TRUE(panel->CanCall());
}

TEST_F(AmbulanceTest, AHospitalWithNobodyAboardLetsTheCarDriveOnAtOnce) {
    BuildScene();
    int reports = 0;
    car->AddTriggerCallBack([&](TakeIteam) { ++reports; });
    Transform* hospital = nullptr;
    road->AddPlace(car->takeBehaviour, [&](Transform* p) { hospital = p; });
    ASSERT_TRUE(StepUntil([&] { return reports == 1; }));
    EXPECT_LE(hospital->position().x - CarX(), 8.0f);
    Step(2);
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(car->inProcess());
    EXPECT_FALSE(DoctorsOut());
    EXPECT_EQ(CountLogged("PlayByIndex : 3"), 0);
}

TEST_F(AmbulanceTest, OrdersWhileBusyAreDropped) {
    BuildScene();
    panel->AddCharecter();
    // The car has now stopped for the first patient, so the two orders below reach it while it is
    // busy.
    ASSERT_TRUE(StepUntil([&] { return !Driving(); }));
    std::size_t pieces = host().ObjectCount();
    panel->AddCharecter();
    panel->AddToHospital();
    EXPECT_FALSE(road->inPlaceCreate || road->inCharecterCreate);
    // An unchanged object count shows that neither order put anything on the road.
    EXPECT_EQ(host().ObjectCount(), pieces);
    // The dropped orders must not disturb the first one, which still runs to its end.
    ASSERT_TRUE(StepUntil([&] { return taker().Count() == 1 && !car->inProcess(); }));
}

TEST_F(AmbulanceTest, TheSpeedTimerEndsTheSpeedUpOnceALittleOverASecondAfterTheLastPress) {
    BuildScene();
    panel->MotorTurn(true);
    panel->TimerStart();
    ASSERT_TRUE(car->nitro());
    StepSeconds(0.6f);
    panel->TimerStart(); // restarts the count
    // This is 1.5 s after the first press but 0.9 s after the second, so the speed-up survives
    // only if the second press restarted the count. The next 0.2 s brings it to 1.1 s, past the
    // limit.
    StepSeconds(0.9f);
    EXPECT_TRUE(car->nitro());
    EXPECT_TRUE(panel->timerOn);
    StepSeconds(0.2f);
    EXPECT_FALSE(car->nitro());
    EXPECT_FALSE(panel->timerOn);
    EXPECT_EQ(panel->timer, 0);
    // A reset timer never ends a later speed-up.
    panel->MotorTurn(true);
    panel->TimerStart();
    panel->TimerReset();
    // Longer than the 1.1 s by which a running timer has ended the speed-up above.
    StepSeconds(1.5f);
    EXPECT_TRUE(car->nitro());
}

TEST_F(AmbulanceTest, TheSirenButtonTogglesTheLightAndTheMissingOperationsRaise) {
    BuildScene();
    host::SceneObject& light = *car->sirenBehaviour->light.get();
    // Compared with the starting state, so the test does not depend on whether the light begins on
    // or off. Both calls flip the same light.
    bool before = light.activeSelf();
    panel->Siren();
    EXPECT_NE(light.activeSelf(), before);
    panel->LightTurnOn();
    EXPECT_EQ(light.activeSelf(), before);
    EXPECT_THROW(panel->Signal(), NotImplementedOperation);
    EXPECT_THROW(panel->Dance(), NotImplementedOperation);
    EXPECT_THROW(panel->Wash(), NotImplementedOperation);
}

// Authored data the doctors cannot use must not leave the car stopped and busy.
TEST_F(AmbulanceTest, APatientWithoutASkeletonAndAHospitalWithoutChildrenStillLetTheCarDriveOn) {
    // Registered after SetUp has installed the shipped templates and before BuildScene, so these
    // bare ones take over their paths.
    host().assets().RegisterTemplate("Ambulance/Hospital", [](SceneObject& root) { root.name = "Bare"; });
    host().assets().RegisterTemplate("Chaercters/Ambulance/Boy",
                                     [](SceneObject& root) { root.name = "Boy"; });
    BuildScene();
    ASSERT_TRUE(PickUp());
    panel->AddToHospital();
    ASSERT_TRUE(
        StepUntil([&] { return taker().Count() == 0 && !car->inProcess() && Driving(); }, Seconds{20}));
    // The success still sounds once, although this hospital has no children to work with.
    EXPECT_EQ(CountLogged("PlayByIndex : 3"), 1);
}

// Scene 2 is the ambulance game: the puzzle hands over the ambulance, which then fetches a
// patient with its panel.
class AmbulanceSceneTest : public vroomtest::RoadGameTest {};

TEST_F(AmbulanceSceneTest, SceneTwoPlaysTheAmbulanceGame) {
    content::InstallRoad(host());
    content::InstallAmbulance(host());
    content::scenes::Install(host().scenes(), 2);
    host().scenes().Load(2);
    Step();
    ASSERT_TRUE(SolvePuzzle());
    auto* panel = host::FindComponent<Ambulance::AmbulanceControlls>();
    ASSERT_TRUE(panel);
    // The cast sits inside the wait because the car may not be there yet; a null result ends the
    // test before motor() is called.
    ASSERT_TRUE(StepUntil([&] { return dynamic_cast<Ambulance::CarController*>(Car()) && Car()->motor(); }));
    auto* car = dynamic_cast<Ambulance::CarController*>(Car());
    // Ordering before the panel is ready could lose the order, and the wait for a patient would
    // then fail.
    ASSERT_TRUE(StepUntil([&] { return panel->CanCall(); }));
    panel->AddCharecter();
    ASSERT_TRUE(StepUntil([&] { return car->taker()->Count() == 1; }));
}

} // namespace
