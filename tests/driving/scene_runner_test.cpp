/*
 * Drives the scene code through time and checks when a game starts, stops, resumes, changes level
 * and ends. The first two fixtures build small scenes by hand around the runner and the scene
 * builder, with probe components that count or record the calls they receive. The later ones open
 * the complete test game and wait, within a time limit, for the runner's start event, a changed
 * mode list or a new scene. Much of the behaviour is delayed, so many checks sit just before and
 * just after a known delay. Objects whose start-up reads their fields stay inactive until those
 * fields are filled in.
 */
#include <gtest/gtest.h>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/IControllProvider.h"
#include "driving/modes/BarierModeCollected.h"
#include "driving/modes/CompleteGameMode.h"
#include "driving/modes/GameModeApplyer.h"
#include "driving/modes/SimpleCoinCollecting.h"
#include "driving/progress/ProgressbarController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/GameInitializer.h"
#include "driving/scene/ICarInitial.h"
#include "driving/scene/ModuleLoader.h"
#include "driving/scene/SceneController.h"
#include "driving/scene/SceneSetups.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/storage/Settings.h"
#include "progression/GameModeScene.h"
#include "progression/MapPresenter.h"
#include "tests/support/DrivingFixture.h"
#include "tests/support/ParamNames.h"
#include "tests/support/RoadGameFixture.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

using host::SceneObject;

namespace {

// A control panel that counts how often it was shown and hidden.
class PanelProbe : public host::Component, public IControlls {
public:
    // The counts begin at zero and are not reset, so a test that looks at a later call compares
    // with a value it noted earlier.
    int shown = 0, hidden = 0, ended = 0;
    host::Transform* ui() const override { return nullptr; }
    void SetCar(host::Transform*) override {}
    void SetCar(const std::vector<host::Ref<CarBaseController>>&) override {}
    void ShowControlls() override { ++shown; }
    void HideControlls() override { ++hidden; }
    void GameEnd() override { ++ended; }
};

// The panel as a mission provider too, as every vehicle panel is.
class ProviderPanel : public PanelProbe, public IControllProvider {
public:
    // The calls below do nothing. What matters is that the panel can be found as an
    // IControllProvider beside the IControlls it already is, since a level needs that second
    // interface to start.
    void Signal() override {}
    void Siren() override {}
    void Dance() override {}
    void Tuning() override {}
    void Wash() override {}
    void Jump() override {}
    void ShowJumpButton() override {}
    void HideJumpButton() override {}
    void PlaceIteam(RoadItemType) override {}
    void PlaceIteam(RoadItemType, TriggerCallback) override {}
    void Call(Action) override {}
    bool CanCall() override { return true; }
    void OnMissionComplete() override {}
    void Mission(TriggerCallback) override {}
};

// A car-initial that records the cars it was given.
class CarInitialProbe : public host::Component, public ICarInitial {
public:
    // One entry is kept for each call, in call order and with repeats, so the size counts calls
    // and not different cars. The cars belong to the scene.
    std::vector<CarBaseController*> cars;
    void InitCar(CarBaseController& car) override { cars.push_back(&car); }
};

// A mode that counts how often it was started. The other two steps are empty, so the probe does
// not end or change a level by itself.
class StartProbe : public CompleteGameMode {
public:
    int started = 0;
    void MissionStart() override {}
    void StartMode() override { ++started; }
    void MissionComplete() override {}
};

// A runner without puzzle and map: the car starts as soon as it is known.
class SceneRunnerTest : public vroomtest::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        SceneObject& main = SceneObject::Create("MainCamera");
        camera = &main.AddComponent<CameraFollowController>();
        // The camera is switched off here so that a test can see the runner switch it on at the
        // start.
        camera->SetEnabled(false);
        // The runner is not told about this panel, yet the tests expect calls on it, so the runner
        // has to find it by itself.
        panel = &main.AddComponent<ProviderPanel>();
        runner = &main.AddComponent<SceneController>();
        runner->cameraFollower = camera;
        SceneObject& roadObject = SceneObject::Create("Road");
        road = &roadObject.AddComponent<IndefeniteController>();
        road->SetEnabled(false);
        SceneObject& loaderObject = SceneObject::Create("Loader");
        // The loader is added while its object is inactive, so its start-up happens at
        // SetActive(true), when the list of loaded objects has been filled.
        loaderObject.SetActive(false);
        loader = &loaderObject.AddComponent<ModuleLoader>();
        loader->loadedSceneData = {main, roadObject};
        loaderObject.SetActive(true);
        runner->moduleLoader = loader;
        // Subscribed before the first step, so that no start can be missed.
        runner->GameStart.Add([this] { ++gameStarts; });
    }

    CameraFollowController* camera = nullptr;
    PanelProbe* panel = nullptr;
    SceneController* runner = nullptr;
    IndefeniteController* road = nullptr;
    ModuleLoader* loader = nullptr;
    int gameStarts = 0;
};

TEST_F(SceneRunnerTest, WithoutAPuzzleTheCarStartsOnceKnownAndDrivesAsADynamicBody) {
    Step();
    EXPECT_EQ(panel->hidden, 1); // hidden when the scene begins
    // There is no map here, so no mode can be found. Any one of these messages will do; what
    // counts is that the missing mode is reported and the car can still start.
    EXPECT_TRUE(Logged("no map or module loader") || Logged("no game mode") || Logged("No map route") ||
                Logged("gave no game mode"));
    CarBaseController& car = SpawnCar({0, 3, 0});
    // Made kinematic on purpose, so that the dynamic type seen later must come from the start of
    // the game.
    car.rigidbody()->SetType(host::BodyType::Kinematic);
    Step(5);
    // The car has been in the scene for five steps without being handed over. Its presence alone
    // must not start anything.
    EXPECT_EQ(gameStarts, 0);
    runner->InitCar(car);
    Step(2);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_TRUE(runner->gameStarted());
    EXPECT_TRUE(Logged("OnGameStart"));
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(car.rigidbody()->type(), host::BodyType::Dynamic);
    StepSeconds(0.15f);
    EXPECT_EQ(panel->shown, 1); // 0.1 s after the start
}

TEST_F(SceneRunnerTest, StopAndResumeTwiceReturnsToTheRunningStateControlsOneSecondLater) {
    CarBaseController& car = SpawnCar({0, 3, 0});
    runner->InitCar(car);
    StepSeconds(0.5f);
    // The start has already shown the controls, so later counts are compared with this value and
    // not with zero.
    int shown = panel->shown;
    // The same call both stops and resumes, depending on the current state. This first one halts
    // the car and both camera updates at once.
    runner->StopAndResumeGame();
    EXPECT_TRUE(SceneController::stoped());
    EXPECT_FALSE(car._update);
    EXPECT_FALSE(camera->update);
    EXPECT_FALSE(camera->updateZoom);
    runner->StopAndResumeGame();
    // The second call resumes after a delay of 1 s: 0.9 s is still short of it, and the further
    // 0.2 s makes 1.1 s, just past it.
    StepSeconds(0.9f);
    EXPECT_TRUE(SceneController::stoped());
    EXPECT_EQ(panel->shown, shown);
    StepSeconds(0.2f);
    EXPECT_FALSE(SceneController::stoped());
    EXPECT_TRUE(car._update);
    EXPECT_EQ(panel->shown, shown + 1);

    // Stop keeps the controls; resume lifts it at once.
    int hidden = panel->hidden;
    runner->StopGame();
    EXPECT_TRUE(SceneController::stoped());
    EXPECT_EQ(panel->hidden, hidden);
    // Unlike the toggle above, this has no delay, which is why no step is taken before the checks.
    runner->ResumeGame();
    EXPECT_FALSE(SceneController::stoped());
    EXPECT_TRUE(car._update);
    EXPECT_TRUE(camera->updateZoom);
}

TEST_F(SceneRunnerTest, EveryRoadGameCountsItsEndUnderTaxi) {
    runner->SaveProgress();
    EXPECT_EQ(host::settings().GetInt("TaxiProgress", 0), 1);
    // GameEnd saves the progress too, so the count goes from 1 to 2. Calling both for one game
    // would count it twice.
    runner->GameEnd();
    EXPECT_EQ(host::settings().GetInt("TaxiProgress", 0), 2);
    EXPECT_EQ(panel->ended, 1);
    EXPECT_FALSE(camera->updateZoom);
}

// Makes a map entry with a mode of its own: a template with the applyer on the root and a
// StartProbe on a child. The entry belongs to the scene, and the host must be the one whose loader
// will use it.
GameModeScene& ProbeEntry(host::Host& h) {
    h.assets().RegisterTemplate("Test/Late", [](SceneObject& root) {
        auto& applyer = root.AddComponent<GameModeApplyer>();
        SceneObject& mode = SceneObject::Create("Mode", &root.transform());
        mode.AddComponent<StartProbe>();
        // The applyer gets its mode through this list, so a mode that is merely a child would not
        // be enough to describe it here.
        applyer.initableComponents.emplace_back(mode);
    });
    SceneObject& entryObject = SceneObject::Create("Late");
    auto& entry = entryObject.AddComponent<GameModeScene>();
    // The entry points at the applyer of the template, not at a placed copy. The running mode is
    // therefore looked up in the loader's gameModes.
    entry.gameMode = h.assets().LoadTemplate("Test/Late")->GetComponent<GameModeApplyer>();
    return entry;
}

TEST_F(SceneRunnerTest, AModeLoadedAfterGameStartStartsAtOnce) {
    CarBaseController& car = SpawnCar({0, 3, 0});
    runner->InitCar(car);
    Step(2);
    // The start must already be over at this point, otherwise the mode could simply have received
    // the event like any other.
    ASSERT_EQ(gameStarts, 1);
    loader->AddGameMode(&ProbeEntry(host()));
    // A requested mode takes 1 s to appear, so 1.1 s is just enough for it to exist and start.
    StepSeconds(1.1f);
    ASSERT_EQ(loader->gameModes.size(), 1u);
    auto* mode = loader->gameModes[0]->object().GetComponentInChildren<StartProbe>();
    ASSERT_NE(mode, nullptr);
    // The event came before this mode existed, so the loader's side has to start it, and exactly
    // once.
    EXPECT_EQ(mode->started, 1);
}

TEST_F(SceneRunnerTest, APanelThatIsNoMissionProviderKeepsTheLevelFromStarting) {
    // The first step comes before the panel is swapped, so the runner has begun with its usual
    // panel and the new level then meets the plain one.
    Step();
    SceneObject& other = SceneObject::Create("PlainPanel");
    runner->controlls = &other.AddComponent<PanelProbe>();
    loader->AddGameMode(&ProbeEntry(host()));
    StepSeconds(1.1f);
    EXPECT_TRUE(loader->gameModes.empty());
    EXPECT_TRUE(Logged("no IControllProvider"));
    // No expectation follows these two calls. It is enough that a start with no mode loaded runs
    // through.
    runner->GameStart.Raise();
    Step();
}

// --- the scene builder ----------------------------------------------------------------------

class GameInitializerTest : public vroomtest::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        host().assets().RegisterTemplate("ScenesPrefabs/CarTuning",
                                         [](SceneObject& root) { root.AddComponent<CarTuning>(); });
        host().assets().RegisterTemplate("ScenesPrefabs/Washing",
                                         [](SceneObject& root) { root.AddComponent<SpreyController>(); });
        // A vehicle template with several cars under one parent, 10 units apart so that they do
        // not overlap.
        host().assets().RegisterTemplate("Vehicles/Three", [this](SceneObject& root) {
            root.AddComponent<SceneSetups>();
            SceneObject& cars = SceneObject::Create("Cars", &root.transform());
            for (int i = 0; i < 3; ++i)
                host::Instantiate(*host().assets().LoadTemplate("Driving/Car"), {float(i) * 10, 3, 0},
                                  host::Quaternion::Identity(), &cars.transform());
        });
        SceneObject& main = SceneObject::Create("MainCamera");
        camera = &main.AddComponent<CameraFollowController>();
        camera->SetEnabled(false);
        runner = &main.AddComponent<SceneController>();
        // The runner is disabled but is still handed the cars, and the test reads from it which
        // one it kept.
        runner->SetEnabled(false);
        SceneObject& roadObject = SceneObject::Create("Road");
        road = &roadObject.AddComponent<IndefeniteController>();
        // The road starts switched off, so finding it enabled later shows that the builder did it.
        road->SetEnabled(false);
        SceneObject& initialObject = SceneObject::Create("Initial");
        initial = &initialObject.AddComponent<CarInitialProbe>();
        SceneObject& washObject = SceneObject::Create("Wash");
        wash = &washObject.AddComponent<WashingController>();
        SceneObject& builder = SceneObject::Create("Initializer");
        // Activating this object is what begins the building, so it stays inactive while the scene
        // data below is filled in.
        builder.SetActive(false);
        initializer = &builder.AddComponent<GameInitializer>();
        initializer->sceneData.CameraFollower = camera;
        initializer->sceneData.sceneController = runner;
        initializer->sceneData.indefeniteController = road;
        initializer->sceneData.washingController = wash;
        initializer->sceneData.carInitialsObject = {initialObject};
    }
    // Begins the building. The vehicle path has to be set before the object becomes active,
    // because the start-up reads it.
    void Start(const std::string& vehicle) {
        initializer->sceneResurce = vehicle;
        initializer->object().SetActive(true);
    }

    CameraFollowController* camera = nullptr;
    SceneController* runner = nullptr;
    IndefeniteController* road = nullptr;
    CarInitialProbe* initial = nullptr;
    WashingController* wash = nullptr;
    GameInitializer* initializer = nullptr;
};

TEST_F(GameInitializerTest, ThreeCarsUnderCarsAreWiredEachWithTheLastCarForTheCarInitials) {
    Start("Vehicles/Three");
    // The vehicle appears some steps later, so this waits for the first car to be passed on, but
    // for 30 steps at most, so that a failure cannot hang the test.
    for (int i = 0; i < 30 && initial->cars.empty(); ++i)
        Step();
    ASSERT_EQ(initializer->carBase.size(), 3u);
    CarBaseController* last = initializer->carBase.back().get();
    // The probe is called once for each of the three cars, but gets the last car each time.
    ASSERT_EQ(initial->cars.size(), 3u);
    for (auto* c : initial->cars)
        EXPECT_EQ(c, last);
    for (auto& c : initializer->carBase) {
        EXPECT_TRUE(c->isSceneInited);
        // The motors are switched off here so that finding them running later can be put down to
        // the delayed switching on.
        c->engineControlls->TurnOff();
    }
    EXPECT_TRUE(road->enabled());
    EXPECT_FALSE(camera->enabled()); // not the first time only
    EXPECT_EQ(initializer->sceneData.cars.size(), 3u);
    EXPECT_EQ(runner->carController(), last); // each car sets itself; the last one stays
    EXPECT_TRUE(initializer->sceneData.spreyController);
    EXPECT_TRUE(initializer->sceneData.carTuning);
    // The tuning and washing scenes are set aside at x -100 and -200, away from the cars at 0, 10
    // and 20.
    EXPECT_EQ(initializer->carTuning->object().transform().position().x, -100);
    EXPECT_EQ(initializer->spreyController->object().transform().position().x, -200);
    Step(2);
    // The wash holds the first car while the runner and the car initials hold the last, so do not
    // assume that they share one.
    EXPECT_EQ(wash->car.get(), initializer->carBase.front().get());
    StepSeconds(1.05f);
    for (auto& c : initializer->carBase)
        EXPECT_TRUE(c->motor()); // each switched on 1 s after its wiring

    // A reset wires again, now with the camera follower.
    initializer->Reset();
    for (int i = 0; i < 30 && initial->cars.size() < 6; ++i)
        Step();
    // The probe keeps the three entries from the first wiring, so three more make six.
    EXPECT_EQ(initial->cars.size(), 6u);
    EXPECT_TRUE(camera->enabled());
}

TEST_F(GameInitializerTest, AMissingVehicleTemplateIsReportedInsteadOfAWaitInSilence) {
    Start("Vehicles/Nothing");
    // The warning has its own delay, and the test waits half a second beyond it. It uses the
    // constant, so changing the delay does not break it.
    StepSeconds(GameInitializer::kMissingTemplateWarning + 0.5f);
    EXPECT_TRUE(Logged("no vehicle template Vehicles/Nothing"));
    EXPECT_TRUE(Logged("still waiting for the car"));
    // With no vehicle the builder goes on waiting, and the car initials must not be called with a
    // car that does not exist.
    EXPECT_TRUE(initial->cars.empty());
}

// --- the test road game end to end ----------------------------------------------------------

class RoadGameRunTest : public vroomtest::RoadGameTest {
protected:
    // Raised GameStarts and the real time of the latest.
    void CountStarts() {
        // Needs an opened game, since the runner has to exist, and must be called before the start
        // it should count.
        Runner()->GameStart.Add([this] {
            ++starts;
            // Real time is used here and for the moment of the reset, so the two can be
            // subtracted.
            startAt = host::Time::realtimeSinceStartup();
        });
    }
    int starts = 0;
    float startAt = -1;
};

TEST_F(RoadGameRunTest, TwoLevelsRunEndToEndAndTheMenuFollows) {
    OpenGame();
    ASSERT_NE(Runner(), nullptr);
    CountStarts();
    // The first mode is asked for when the scene begins and is there 1 s later.
    EXPECT_TRUE(Logged(" GameMode"));
    StepSeconds(0.9f);
    EXPECT_TRUE(Loader()->gameModes.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(Loader()->gameModes.size(), 1u);
    EXPECT_TRUE(Loader()->gameModes[0]->object().GetComponentInChildren<SimpleCoinCollecting>());

    ASSERT_TRUE(SolvePuzzle());
    EXPECT_EQ(starts, 0); // not before the puzzle has closed and the car is centred
    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, Seconds{5}));
    CarBaseController* car = Car();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->object().activeInHierarchy());
    EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Dynamic);
    const auto* created = FindEvent("car_created_test");
    // A solved puzzle reports the created car. The pointer is checked before its properties are
    // read.
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(created->properties.size(), 1u);
    EXPECT_EQ(created->properties[0].first, "duration");
    // Noted after the first wiring, to show that the second level does not add another landing
    // handler to the same car.
    std::size_t landingHandlers = car->OnFallToGround.Count();

    // Level 1: 18 near coins 9 units apart, then the finish 4.2 units on; its collection
    // shows the map progress and resets the level.
    float x0 = car->transform().position().x;
    // The mode list becomes empty when the level is reset, which makes it the sign that level 1
    // has ended.
    ASSERT_TRUE(StepUntil([&] { return Loader()->gameModes.empty(); }, Seconds{60}));
    float resetAt = host::Time::realtimeSinceStartup();
    EXPECT_TRUE(Logged("SimpleCoinCollecting OnDestroy"));
    // The car must have covered at least 18 x 9 = 162 units since the start, so the level cannot
    // have ended early.
    EXPECT_GT(car->transform().position().x - x0, 18 * 9.0f);
    EXPECT_GT(TheWallet()->CoinsCount(), 0);
    // The default of -1 cannot equal a wallet count, so a value that was not saved fails here.
    EXPECT_EQ(TheWallet()->CoinsCount(), host::settings().GetInt("LastCoinData", -1));

    // Level 2 in the same scene: its mode 1 s after the request, GameStart 2.1 s after the reset.
    ASSERT_TRUE(StepUntil([&] { return starts == 2; }, Seconds{5}));
    EXPECT_NEAR(startAt - resetAt, 2.1f, 0.05f);
    ASSERT_EQ(Loader()->gameModes.size(), 1u);
    EXPECT_TRUE(Loader()->gameModes[0]->object().GetComponentInChildren<ProgressbarController>());
    // The second level goes on with the same car object, so anything attached to it in the first
    // level is still there.
    EXPECT_EQ(Car(), car);
    EXPECT_EQ(car->OnFallToGround.Count(), landingHandlers); // the rewiring adds no second handler

    // The final gift ends the game: the car drives out, the map plays, the menu is loaded.
    int stars = 0;
    ASSERT_TRUE(StepUntil([&] { return host::FindComponent<GiftsManager>() != nullptr; }, Seconds{120}));
    // The stars are read while the gift is still open. This is the number that the closing event
    // has to report.
    stars = TheWallet()->CoinsCount();
    ASSERT_TRUE(CloseGift());
    // Two levels were played but the count is 1: it is the end of the game that counts, not the
    // end of a level.
    EXPECT_EQ(host::settings().GetInt("TaxiProgress", 0), 1);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == 1; }, Seconds{20}));
    // The stopped flag is static, so it can still be read after the game scene has given way to
    // the menu.
    EXPECT_TRUE(SceneController::stoped());
    const auto* finished = FindEvent("game_test_completed");
    ASSERT_NE(finished, nullptr);
    ASSERT_EQ(finished->properties.size(), 2u);
    EXPECT_EQ(finished->properties[0].first, "duration");
    EXPECT_EQ(finished->properties[1].first, "number_stars");
    EXPECT_EQ(host::ToText(finished->properties[1].second), std::to_string(stars));
    // The second sink gets the same events.
    bool platformGot = false;
    // A plain search is enough here, because the second sink need only contain the event, at
    // whatever position.
    for (auto& e : platformAnalytics->events)
        platformGot |= e.name == "game_test_completed";
    EXPECT_TRUE(platformGot);
}

TEST_F(RoadGameRunTest, APuzzleSolvedBeforeStillStartsTheCarAsADynamicBody) {
    OpenGame(true);
    CountStarts();
    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, Seconds{10}));
    CarBaseController* car = Car();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_EQ(FindEvent("car_created_test"), nullptr); // only a newly solved puzzle reports it
    // It drives on the road, not through it.
    StepSeconds(5);
    auto roadY = RoadY(car->transform().position().x);
    ASSERT_TRUE(roadY.has_value());
    // The car's origin sits somewhat above the surface, hence the margin of 3. A car that fell
    // through would be much further away after 5 s.
    EXPECT_NEAR(car->transform().position().y, *roadY, 3);
    EXPECT_GT(car->transform().position().x, 20);
}

// Each standard mode, as the first level of the test game, ends its level with a finish.
class StandardModeTest : public RoadGameRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StandardModeTest, TheModeEndsItsLevel) {
    std::string mode = GetParam();
    // The route must be set before the game opens. It puts the mode being tested first and the
    // final mode last.
    UseRoute({{"Modules/" + mode}, "", content::roadgame::kFinalMode});
    OpenGame(true);
    CountStarts();
    ASSERT_TRUE(StepUntil([&] { return starts == 1; }, Seconds{10}));
    ASSERT_EQ(Loader()->gameModes.size(), 1u);
    // The lookup gives null for the other modes, which skip this block and are judged by the
    // second start alone.
    if (auto* barriers = Loader()->gameModes[0]->object().GetComponentInChildren<BarierModeCollected>()) {
        // On the first level the 7th barrier completes it (6.0 is less than 7).
        ASSERT_TRUE(StepUntil([&] { return barriers->spawningFinish; }, Seconds{150}));
        // The wait ends in the step where the finish is requested, so the count is read before it
        // could change any further.
        EXPECT_EQ(barriers->count, 7);
    }
    // The second start comes after the first level's reset, so it proves that the finish was
    // placed and reached.
    ASSERT_TRUE(StepUntil([&] { return starts == 2; }, Seconds{150}))
        << mode << " never placed or never reached its finish";
    EXPECT_TRUE(Logged(mode + " OnDestroy"));
    // The barrier mode is not required to earn coins.
    if (mode != "BarierModeCollected") {
        EXPECT_GT(TheWallet()->CoinsCount(), 0);
    }
}

// Each string is the last part of a template path, the beginning of the expected OnDestroy message
// and the name of the test, so a new mode has to carry one name in all three places.
INSTANTIATE_TEST_SUITE_P(Modes, StandardModeTest,
                         ::testing::Values("SimpleCoinCollecting", "CoinCollectingMode", "BonusModeComplier",
                                           "BarierModeCollected"),
                         vroomtest::NameEach([](const char* mode) { return mode; }));

} // namespace
